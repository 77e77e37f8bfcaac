// A developer's panel for trying every ad flow by hand.
#include "ads/ad_caller.h"
#include "platform/engine/bind.h"
#include "scenes/app.h"
#include "scenes/ui_kit.h"
#include "scenes/unlock_overlay.h"
#include "shell/scene_link.h"
#include "shell/scene_names.h"
#include "shell/startup.h"

namespace pb {

// Builds the panel from top to bottom: the ad buttons from a table, then the large banner and the
// locked button, with y carried on from one to the next.
void buildAdTest(Scene& s) {
  Object& ui = kit::canvas(s);
  ui.addComponent<_ScreenOrientation>().isPortrait = true;  // also after the landscape title
  kit::background(ui, "bg_menu");
  kit::label(ui, "Title", "Ad test panel", {0, 820}, {900, 120}, 64).bold = true;
  auto& test = ui.addComponent<AdTest>();
  auto& pacing = ui.addComponent<AdCaller>();
  pacing.ReadyToDisplayAd = true;

  struct Row {
    const char* name;
    const char* caption;
    std::function<void()> action;
  } rows[] = {
      {"FallbackBannerShow", "Fallback banner: show", bind(test, &AdTest::TestBannerShow)},
      {"FallbackBannerHide", "Fallback banner: hide", bind(test, &AdTest::TestBannerHide)},
      {"FallbackInterstitial", "Fallback interstitial", bind(test, &AdTest::TestInterstitalShow)},
      {"Interstitial", "Interstitial", bind(test, &AdTest::TestLovinReward)},
      {"PacedInterstitial", "Paced interstitial (15 s)", bind(pacing, &AdCaller::ShowAd)},
  };
  // The five rows sit at 600, 410, 220, 30 and -160, which leaves -350 for the large banner button
  // and -540 for the locked one.
  float y = 600;
  for (auto& r : rows) {
    kit::button(ui, r.name, "button", {0, y}, {820, 150}, r.action, r.caption);
    y -= 190;
  }

  // The large banner panel: opening it hides the top banner until it closes.
  Object& large = kit::fill(ui, "LargeBanner");
  large.addComponent<Image>().color = {0, 0, 0, 0.6f};
  kit::image(large, "Banner", "panel", {0, 0}, {1000, 840});
  kit::label(large, "Caption", "Large banner", {0, 0}, {800, 120}, 56);
  large.addComponent<LargeBannerPanel>();
  // The panel starts hidden. Its open button therefore belongs to the canvas, while the close
  // button is the panel's child and comes and goes with it.
  large.setActive(false);
  // The click handlers keep this reference and check it on each press, so they do nothing when the
  // object is gone.
  Ref<Object> largeRef(&large);
  kit::button(
      ui, "LargeBannerOpen", "button", {0, y}, {820, 150},
      [largeRef] {
        if (Object* o = largeRef.get()) o->setActive(true);
      },
      "Large banner");
  kit::button(large, "LargeBannerClose", "icon_close", {440, 380}, {110, 110}, [largeRef] {
    if (Object* o = largeRef.get()) o->setActive(false);
  });
  y -= 190;

  // A control locked behind a rewarded video.
  Button& locked = kit::button(ui, "UnlockedFeature", "button", {0, y}, {820, 150}, nullptr, "Unlocked feature");
  // The button was made without an action, so this is added to its click list. It captures the
  // engine by reference, which must outlive the button.
  locked.onClick.push_back([&e = s.engine()] { e.log("unlocked feature used"); });
  addUnlockOverlay(locked, "AdTestUnlock");

  auto& link = ui.addComponent<SceneLink>();
  link.sceneName = scenes::ModeSelection;
  kit::backButton(ui, bind(link, &SceneLink::Load));
}

}  // namespace pb
