/*
 * Turns test steps into script lines and queued touches, then reads the outcome from the live
 * objects and the recorded output lines. A test calls open first, because gun and launcher
 * dereference what the started screen created. Each touch runs one frame, so tests can count
 * frames by their calls.
 */
#include "tests/scifi/scifi_fixture.h"

#include "platform/engine/engine.h"

namespace pb::test {

namespace {
// Screen pixels, origin bottom-left: the middle, a little below the panel.
constexpr Vec2 kFireSpot{540, 640};
}  // namespace

// A failed ASSERT returns from this function only; the calling test carries on.
void SciFiScreen::run(const std::string& script) {
  std::string error;
  int line = 0;
  ASSERT_TRUE(ScriptWorld::run(script, error, line)) << "line " << line << ": " << error;
}

void SciFiScreen::open(int which, const std::string& before) {
  run("start ModeSelection\n" + before + "frames 1\ncall SelectionManager.SelectSciFiGun " + std::to_string(which) +
      "\nframes 3\n");
  ASSERT_NE(SciFiGun::instance.get(), nullptr);
}

SciFiGun& SciFiScreen::gun() { return *SciFiGun::instance.get(); }

ECprojectileActor& SciFiScreen::launcher() {
  ECprojectileActor* found = nullptr;
  engine.forEachObject([&](Object& o) {
    if (auto* l = o.getComponent<ECprojectileActor>(); l && l->isActiveAndEnabled()) found = l;
    return !found;
  });
  EXPECT_NE(found, nullptr);
  return *found;
}

void SciFiScreen::touch(TouchPhase phase) {
  // Queued before the frame runs; press followed by hold(15) therefore spans 16 frames.
  devices.input.queueTouch({7, phase, kFireSpot});
  frames(1);
}

void SciFiScreen::press() { touch(TouchPhase::Began); }
void SciFiScreen::hold(int n) {
  for (int i = 0; i < n; ++i) touch(TouchPhase::Stationary);
}
void SciFiScreen::lift() { touch(TouchPhase::Ended); }

std::vector<ShotLife*> SciFiScreen::inFlight() {
  std::vector<ShotLife*> out;
  engine.forEachObject([&](Object& o) {
    // Flares carry a ShotLife without a body, so the body check leaves them out.
    if (auto* s = o.getComponent<ShotLife>(); s && s->isActiveAndEnabled() && s->body) out.push_back(s);
    return true;
  });
  return out;
}

// With an empty field, value is ignored and every line of that event matches.
std::vector<Line> SciFiScreen::events(const std::string& ev, const std::string& field, const std::string& value) const {
  std::vector<Line> out;
  for (const Line& l : lines)
    if (l.ev() == ev && (field.empty() || l.str(field) == value)) out.push_back(l);
  return out;
}

int SciFiScreen::count(const std::string& ev, const std::string& field, const std::string& value) const {
  return static_cast<int>(events(ev, field, value).size());
}

}  // namespace pb::test
