/*
 * Covers a locked button with a shaded panel that is itself a button: pressing it starts the video
 * through the caller on the same object. That caller is returned, or null when the name is
 * refused, which is checked before anything is built.
 */
#include "scenes/unlock_overlay.h"

#include "platform/engine/bind.h"
#include "scenes/ui_kit.h"
#include "shell/pref_keys.h"

namespace pb {

RewardedVideoAdCaller* addUnlockOverlay(Button& locked, const std::string& name, const std::string& caption,
                                        Object* label) {
  Object& parent = locked.object();
  if (keys::isFixedKey(name)) {
    parent.engine().logError("unlock overlay \"" + name + "\" is named like a fixed preference key; not placed");
    return nullptr;
  }
  UiRect* r = parent.getComponent<UiRect>();
  Vec2 size = r ? r->size : Vec2{300, 120};
  Image& shade = kit::image(parent, name, "panel", {0, 0}, size);
  shade.color = {0.1f, 0.1f, 0.14f, 0.85f};
  Object& overlay = shade.object();
  auto& caller = overlay.addComponent<RewardedVideoAdCaller>();
  caller.coveredLabel = Ref<Object>(label);
  overlay.addComponent<Button>().onClick.push_back(bind(caller, &RewardedVideoAdCaller::WatchRewardedVideo));
  // Read as the locked control's own label, with what opens it.
  Accessible& spoken = overlay.addComponent<Accessible>();
  spoken.locked = "Watch a video to unlock";
  // With neither a passed label nor a child named "Label" that holds text, the spoken name is not
  // set here.
  if (const Object* l = label ? label : parent.findChild("Label"))
    if (const Text* t = l->getComponent<Text>()) spoken.name = t->text;
  // The caption stops 10 units short of the right edge. At 300 x 120 it spans x from -20 to 140,
  // right of the icon's -125 to -35, in font size 26.4.
  kit::label(overlay, "Caption", caption, {60, 0}, {size.x - 140, size.y}, size.y * 0.22f);
  kit::image(overlay, "Lock", "icon_play", {-size.x / 2 + 70, 0}, {90, 90});
  return &caller;
}

}  // namespace pb
