#include "shell/mode_links.h"

#include "platform/ui/scroll_view.h"

namespace pb {

bool ModeLinks::pending = false;
int32_t ModeLinks::pendingMenu = -1;
int32_t ModeLinks::pendingVariant = -1;
std::string ModeLinks::pendingScene;

PB_CLASS(ModeLinks) { return b.PB_OPS(Open).PB_FIELDS(hub).PB_STATICS(pending, pendingMenu, pendingVariant, pendingScene); }

void ModeLinks::Open() {
  if (!pending) return;
  pending = false;
  if (!pendingScene.empty()) {
    engine().loadScene(std::exchange(pendingScene, {}));
    return;
  }
  SelectionManager* sm = hub.get();
  if (!sm) {
    engine().logError("ModeLinks: no mode selection screen to open a link on");
    return;
  }
  int menu = pendingMenu, variant = pendingVariant;
  if (menu < 0) {
    // The mode list: as the back control does, if a sub-menu is open.
    if (const Object* list = sm->modes.get(); list && !list->activeSelf()) sm->BackClick();
    return;
  }
  sm->SelectModeType(menu);
  if (variant < 0) return;
  if (menu >= static_cast<int>(variants.size()) || variant >= static_cast<int>(variants[menu].size())) {
    engine().logError("ModeLinks: no button for variant " + std::to_string(variant) + " of sub-menu " +
                      std::to_string(menu));
    return;
  }
  Button* b = variants[menu][variant].get();
  if (!b) return;
  // A variant further down a long list scrolls into view first, as a finger would.
  for (Object* o = b->object().parent(); o; o = o->parent())
    if (auto* list = o->getComponent<ScrollView>()) list->reveal(b->object());
  b->click();
}

}  // namespace pb
