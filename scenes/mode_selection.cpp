// The hub: the top-level list of modes, one sub-menu per mode with its
// variants, the back control and the loading overlay.
#include "menufx/decorations.h"
#include "menufx/loading_effects.h"
#include "platform/engine/bind.h"
#include "platform/ui/scroll_view.h"
#include "scenes/app.h"
#include "scenes/catalog.h"
#include "scenes/gun_table.h"
#include "scenes/hub_decorations.h"
#include "scenes/ui_kit.h"
#include "scenes/unlock_overlay.h"
#include "shell/mode_links.h"
#include "shell/scene_link.h"
#include "shell/selection_manager.h"
#include "shell/startup.h"

namespace pb {

namespace {

constexpr float kAllGunsY = -620;  // the gun sub-menus' "All guns" control, 160 high

// A variant's button: records the choice the way the mode's own operation
// does and loads the mode's scene. A gun also records its category, in the
// same click that loads the shooting screen.
void addChoice(Button& b, SelectionManager& sm, const catalog::Mode& m, int variant) {
  if (m.guns()) b.onClick.push_back(bind(sm, &SelectionManager::SelectGunType, m.gunCategory));
  b.onClick.push_back([ref = Ref<SelectionManager>(&sm), &m, variant] {
    if (SelectionManager* s = ref.get()) s->selectVariant(variant, m.mode, m.scene);
  });
}

// A scrolling list of `name` between `top` and `bottom` (reference pixels
// from the screen's centre), with its sign of more below at its foot.
Object& listBetween(Object& parent, const std::string& name, float top, float bottom) {
  Object& content = kit::scrollList(parent, name, {0, (top + bottom) / 2}, {kit::kReference.x, top - bottom});
  Object& more = addMoreBelowArrow(parent, {0, bottom + 90});  // clear of the bottom edge as it bobs
  more.setActive(false);
  content.parent()->getComponent<ScrollView>()->moreBelow = Ref<Object>(&more);
  return content;
}

// The variants, one under another from just below the title, down to the
// "All guns" control where the mode has one.
void addVariants(Object& menu, SelectionManager& sm, const catalog::Mode& m, std::vector<Ref<Button>>& buttons) {
  const float top = 500, bottom = m.guns() ? kAllGunsY + 80 + 10 : -kit::kReference.y / 2;
  const float centre = (top + bottom) / 2;
  Object& list = listBetween(menu, std::string(m.mode) + "_Variants", top, bottom);
  for (int i = 0; i < m.variantCount(); ++i) {
    const catalog::Variant v = m.variant(i);
    float y = 380 - i * 250.0f - centre;
    Button& b = kit::button(list, std::string(m.mode) + "_" + std::to_string(i), "button", {0, y}, {820, 220}, nullptr);
    addChoice(b, sm, m, i);
    buttons.push_back(Ref<Button>(&b));
    kit::image(b.object(), "Thumb", v.sprite, {-280, 0}, {180, 180});
    Text& label = kit::label(b.object(), "Label", v.name, {90, 0}, {560, 120}, 56);
    // A gun that a rewarded video unlocks, here as in the gun catalogue; the
    // overlay's caption names it in place of the row's label.
    if (const guns::Gun* g = m.guns() ? guns::find(m.gunCategory, i) : nullptr; g && g->locked)
      addUnlockOverlay(b, g->name, std::string(g->name) + "\nWatch a video to unlock", &label.object());
  }
}

Object& subMenu(Object& parent, SelectionManager& sm, const catalog::Mode& m, std::vector<Ref<Button>>& buttons) {
  const char* name = m.mode;
  Object& menu = kit::fill(parent, name);
  menu.addComponent<Announce>().text = m.title;
  addSubMenuRays(menu);
  kit::label(menu, "Title", m.title, {0, 640}, {900, 120}, 72).bold = true;
  addSubMenuArrow(menu);
  addVariants(menu, sm, m, buttons);
  if (m.guns()) {
    auto& link = menu.addComponent<SceneLink>();
    link.sceneName = scenes::GunCatalogue;
    kit::button(menu, std::string(name) + "_AllGuns", "button", {0, kAllGunsY}, {600, 160},
                bind(link, &SceneLink::Load), "All guns");
  }
  menu.setActive(false);
  return menu;
}

// The top-level list: tiles three to a row, under the gun range's banner,
// as many rows as the modes take.
void addTiles(Object& modes, SelectionManager& sm) {
  const float top = 600, bottom = -kit::kReference.y / 2, centre = (top + bottom) / 2;
  Object& list = listBetween(modes, "Tiles", top, bottom);
  auto all = catalog::modes();
  for (size_t i = 0; i < all.size(); ++i) {
    const catalog::Mode& m = all[i];
    float x = (static_cast<int>(i % 3) - 1) * 330.0f, y = 420 - static_cast<int>(i / 3) * 420.0f - centre;
    Button& tile = kit::button(list, std::string("Mode_") + m.mode, m.tile, {x, y}, {300, 300},
                               bind(sm, &SelectionManager::SelectModeType, m.menu));
    kit::label(tile.object(), "Label", m.title, {0, -190}, {320, 70}, 40);
  }
}

}  // namespace

void buildModeSelection(Scene& s) {
  Object& ui = kit::canvas(s);
  kit::background(ui, "bg_menu");
  // The header bar along the top, just below the banner.
  Object& header = kit::edge(ui, "Header", kit::Edge::Top, 0, {0, 200});
  header.addComponent<Image>().sprite = kit::sprite(s.engine(), "header_bar");
  // The title keeps clear of the corner controls at either end (the back control).
  const float titleWidth = kit::kReference.x - 2 * (kit::kCornerMargin + kit::kCornerSize + kit::kCornerGap / 2);
  kit::label(header, "HeaderTitle", "Choose your prank", {0, 0}, {titleWidth, 120}, 60).bold = true;
  kit::placeInWorld(ui, kit::kReference.y / 10);  // the decorations move in world units: 10 to the height
  auto& sm = ui.addComponent<SelectionManager>();
  sm.gunMenu = [](int category) { return catalog::gunMenu(category); };
  // Links open the sub-menus and variants once the screen has set itself up.
  auto& links = ui.addComponent<ModeLinks>();
  links.hub = Ref<SelectionManager>(&sm);
  ui.addComponent<_ScreenOrientation>().isPortrait = true;

  Object& modes = kit::fill(ui, "Modes");
  modes.addComponent<Announce>().text = "Choose your prank";
  sm.modes = Ref<Object>(&modes);
  addGunRangeBanner(modes);
  addTiles(modes, sm);

  // The sub-menus, indexed as SelectionManager::modeType.
  Object& menus = kit::fill(ui, "SubMenus");
  sm.modeType.resize(catalog::menuCount());
  links.variants.resize(catalog::menuCount());
  for (const catalog::Mode& m : catalog::modes())
    sm.modeType[m.menu] = Ref<Object>(&subMenu(menus, sm, m, links.variants[m.menu]));

  Button& back = kit::backButton(ui, bind(sm, &SelectionManager::BackClick));
  sm.backUI = kit::ref(back);
  back.object().setActive(false);

  // The loading overlay covers the screen for 2 seconds when a sub-menu
  // opens: a spinning ring, a squashing caption and three dots lighting up.
  Object& loading = kit::cover(ui, "Loading");
  loading.addComponent<Image>().color = {0.04f, 0.05f, 0.09f, 0.92f};
  loading.addComponent<Loading>();
  kit::image(loading, "Spinner", "loading_ring", {0, 80}, {220, 220}).object().addComponent<LoopRotate>();
  kit::label(loading, "Caption", "Loading", {-30, -120}, {400, 90}, 56).object().addComponent<jellyeffect>();
  auto& dots = loading.addComponent<LoadingEffect>();
  for (int i = 0; i < 3; ++i)
    dots.Obj.push_back(Ref<Object>(
        &kit::image(loading, "Dot" + std::to_string(i), "dot", {150 + i * 50.0f, -130}, {36, 36}).object()));
  loading.addComponent<LoadingEffectRunner>().effect = Ref<LoadingEffect>(&dots);
  sm.loading = Ref<Object>(&loading);
  loading.setActive(false);
}

}  // namespace pb
