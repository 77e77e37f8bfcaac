// The strips along the top and bottom edges of the screen that something
// drawn over the app keeps for itself: the ad banners. Their owner reserves
// them; a Canvas with `safeArea` lays its UI out between them (layout.h), so
// nothing of it lies under them, whatever the screen's size and shape, and
// the event system never grows a touch area into them (event_system.h).
//
// A strip's height on a screen: `reference` pixels of a 1080 x 1920 canvas
// that fits the whole screen (Canvas::ScaleMode::Expand), but at least
// `minPoints` points (Screen::pointSize).
#pragma once
#include <vector>

#include "platform/engine/engine.h"

namespace pb {

class ScreenInsets : public Extension {
 public:
  struct Strip {
    float reference = 0;
    float minPoints = 0;
  };
  static constexpr Vec2 kReference{1080, 1920};
  // The ad banners' strips: 150 reference pixels, at least 50 points (a
  // phone banner's height).
  static constexpr Strip kBanner{150, 50};

  explicit ScreenInsets(Engine& e) : engine_(e) {}

  Strip top, bottom;
  // What is drawn over the strips (the banners), for reports.
  std::vector<Ref<Object>> covers;

  // A strip's height in pixels on a screen of `screen` pixels.
  float pixels(const Strip& s, Vec2 screen) const;
  float topPixels(Vec2 screen) const { return pixels(top, screen); }
  float bottomPixels(Vec2 screen) const { return pixels(bottom, screen); }

 private:
  Engine& engine_;
};

inline ScreenInsets& screenInsets(Engine& e) { return e.ext<ScreenInsets>(); }

}  // namespace pb
