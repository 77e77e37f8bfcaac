// The test world with one scene built by the test: a canvas (1080 x 1920
// reference, Expand) and whatever the test puts in it. Pointer helpers take
// screen pixels (origin top-left, as layout gives them) and queue raw
// touches for the next frame; step() runs frames at 60 fps.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"
#include "tests/support/test_world.h"

namespace pb::test {

class UiFixture : public ::testing::Test, public TestWorld {
 protected:
  // Builds the scene (`fill` adds to the canvas) in a fresh run, loads it
  // and runs one frame.
  Object& load(const std::function<void(Object& canvas)>& fill, Vec2 screen = {1080, 1920}) {
    devices.screen.pixels = screen;
    restart();
    engine.registerScene("Ui", [fill](Scene& s) {
      Object& c = s.createObject("Canvas");
      c.addComponent<Canvas>().scaleMode = Canvas::ScaleMode::Expand;
      fill(c);
    });
    engine.loadSceneNow("Ui");
    step();
    return *engine.find("Canvas");
  }

  void step(int n = 1) { frames(n); }

  EventSystem& events() { return eventSystem(engine); }
  Vec2 screen() const { return devices.screen.pixels; }
  Object& obj(const std::string& name) {
    Object* o = engine.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Vec2 centre(const std::string& name) { return screenRect(obj(name), screen()).center; }

  void touch(int finger, TouchPhase phase, Vec2 screenPoint) {
    devices.input.queueTouch({finger, phase, screenToPointer(screenPoint, screen())});
  }
  // A finger that goes down and lifts within the next frame.
  void tap(int finger, Vec2 screenPoint) {
    touch(finger, TouchPhase::Began, screenPoint);
    touch(finger, TouchPhase::Ended, screenPoint);
  }
  void mouse(Vec2 screenPoint, bool down) { devices.input.setMouse(screenToPointer(screenPoint, screen()), down); }
};

// A UI object under `parent`: a rectangle of `size` whose centre is `pos`
// from the parent's centre.
inline Object& node(Object& parent, std::string name, Vec2 pos, Vec2 size) {
  Object& o = parent.createChild(std::move(name));
  o.setLocalPosition({pos.x, pos.y, 0});
  o.addComponent<UiRect>().size = size;
  return o;
}

// A node with an Image (a raycast target).
inline Object& panel(Object& parent, std::string name, Vec2 pos, Vec2 size) {
  Object& o = node(parent, std::move(name), pos, size);
  o.addComponent<Image>();
  return o;
}

// A panel with a Button counting its clicks.
inline Button& countingButton(Object& parent, std::string name, Vec2 pos, Vec2 size, int& clicks) {
  Button& b = panel(parent, std::move(name), pos, size).addComponent<Button>();
  b.onClick.push_back([&clicks] { ++clicks; });
  return b;
}

}  // namespace pb::test
