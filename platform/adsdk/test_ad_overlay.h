// What our simulated ad networks draw over the app: a clearly labelled
// full-screen test ad with a close control (a rewarded video counts down to
// its reward first), banner strips at the top and bottom, and the fallback
// network's banner (over the bottom strip). It lives for the whole run, over
// every scene, and takes the input while a full-screen ad shows.
//
// The banners' strips are reserved for the whole run (screen_insets.h), shown
// or not, so the app's layout never moves when a banner comes or goes
// (ScreenInsets::kBanner).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class SimulatedAdService;
class SimulatedFallback;
class Text;

class TestAdOverlay : public ComponentOf<TestAdOverlay> {
 public:
  static const ClassInfo& info();
  // Builds the overlay into the objects that survive scene loads.
  static void create(Engine& e, SimulatedAdService* service, SimulatedFallback* fallback);

  // The close control.
  void Close();

 protected:
  void update() override;

 private:
  friend struct OverlayBuilder;
  SimulatedAdService* service_ = nullptr;
  SimulatedFallback* fallback_ = nullptr;
  void placeStrips();
  Ref<Object> full_, top_, bottom_, fallbackBanner_, close_;
  Ref<Text> title_, countdown_, closeLabel_;
};

}  // namespace pb
