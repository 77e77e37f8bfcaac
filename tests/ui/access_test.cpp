// What assistive technology is told of the controls (the control report's
// roles, names, states, reading order and press points), the signature a
// reader polls, and the announcements.
#include <string>

#include "platform/engine/json.h"
#include "platform/ui/access.h"
#include "platform/ui/control_report.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

// Reads the control report as text, so the tests check the very JSON that describeControls writes.
class AccessTest : public UiFixture {
 protected:
  std::string report() {
    JsonWriter w;
    describeControls(engine, w);
    return w.take();
  }
  // The record of one control in the report (records hold no objects).
  std::string record(const std::string& name) {
    std::string r = report();
    // The closing quote in the pattern keeps a name from matching a longer one that begins with
    // it. The search also relies on the name being the first key of its record.
    size_t at = r.find("{\"name\":\"" + name + "\"");
    EXPECT_NE(at, std::string::npos) << name << " in " << r;
    // An absent control has already failed the expectation above; the empty text lets the test
    // carry on, and later searches in it find nothing.
    return at == std::string::npos ? "" : r.substr(at, r.find('}', at) - at + 1);
  }
};

bool has(const std::string& record, const std::string& part) { return record.find(part) != std::string::npos; }

// Builds one control of each sort, out of reading order, and checks each record for two fragments.
// The getters capture soundOn and level by reference, so the report shows their values at the time
// it is written.
TEST_F(AccessTest, EachControlHasARoleANameItsStateAndAPlaceInReadingOrder) {
  bool soundOn = true;
  float level = 0.25f;
  load([&](Object& c) {
    // Whole-screen press area first in drawing order, read last.
    panel(c, "Area", {0, 0}, {1080, 1920}).addComponent<PointerEvents>();
    c.findChild("Area")->addComponent<Accessible>().name = "Fire";
    c.findChild("Area")->getComponent<Accessible>()->hold = true;
    // One row at the top, built right to left; a labelled button below it.
    panel(c, "Right", {300, 800}, {150, 150}).addComponent<Button>();
    // Left sits 10 units lower than Right, yet is expected first: so small a difference still
    // counts as one row, read from left to right.
    panel(c, "Left", {-300, 790}, {150, 150}).addComponent<Button>();
    Object& play = panel(c, "Play", {0, 300}, {400, 150});
    play.addComponent<Button>();
    // The line break in the text is expected as a comma and a space in the label.
    node(play, "Label", {0, 0}, {400, 150}).addComponent<Text>().text = "Play\nnow";
    panel(c, "Mute", {0, 0}, {150, 150}).addComponent<Toggle>().setIsOn(true);
    Object& sound = panel(c, "Sound", {0, -200}, {150, 150});
    sound.addComponent<Button>();
    // A Button with a checked getter is expected to report as a switch, just as the Toggle does.
    sound.addComponent<Accessible>().checked = [&] { return soundOn; };
    Object& strip = panel(c, "Strip", {0, -500}, {100, 400});
    strip.addComponent<PointerEvents>();
    // The value getter is what the slider role is expected to come from; the Area has
    // PointerEvents too, but no value.
    strip.addComponent<Accessible>().value = [&] { return level; };
    Object& gun = panel(c, "Gun", {0, -800}, {150, 150});
    gun.addComponent<Button>();
    gun.addComponent<Accessible>().locked = "Watch a video to unlock";
  });

  const char* const expected[][3] = {
      {"Left", "\"role\":\"button\"", "\"order\":0"},
      {"Right", "\"role\":\"button\"", "\"order\":1"},
      {"Play", "\"label\":\"Play, now\"", "\"order\":2"},
      {"Mute", "\"role\":\"switch\"", "\"checked\":true"},
      {"Sound", "\"role\":\"switch\"", "\"checked\":true"},
      {"Strip", "\"role\":\"slider\"", "\"value\":0.25"},
      {"Gun", "\"locked\":\"Watch a video to unlock\"", "\"order\":6"},
      {"Area", "\"label\":\"Fire\"", "\"order\":7"},
  };
  // Both fragments must be in the same record, and a failure prints that whole record.
  for (const auto& [name, a, b] : expected) {
    std::string r = record(name);
    EXPECT_TRUE(has(r, a) && has(r, b)) << r;
  }
  EXPECT_TRUE(has(record("Area"), "\"hold\":true"));
  // The hold key is left out for a control that does not ask for it, rather than written as false.
  EXPECT_FALSE(has(record("Play"), "\"hold\""));

  // The area's centre lies under the toggle: its press point is elsewhere,
  // and one press there reaches it.
  std::string area = record("Area");
  size_t at = area.find("\"press\":[");
  ASSERT_NE(at, std::string::npos) << area;
  float x = 0, y = 0;
  // The searched key text is 9 characters long, so at + 9 is where the x coordinate begins.
  ASSERT_EQ(std::sscanf(area.c_str() + at + 9, "%f,%f", &x, &y), 2);
  EXPECT_EQ(events().controlAt({x, y}), &obj("Area"));
  // Mute covers the middle of the screen, so a press point taken simply as the Area's centre would
  // hit the wrong control.
  EXPECT_NE(events().controlAt({screen().x / 2, screen().y / 2}), &obj("Area"));

  // Only the captured variable changes here, so the new state has to come from calling the getter
  // again.
  soundOn = false;
  EXPECT_TRUE(has(record("Sound"), "\"checked\":false"));
}

// The coarse signature follows states and which controls can be reached, while the exact one also
// follows small moves. Decor has no control component, so moving it must alter neither.
TEST_F(AccessTest, TheSignaturesChangeWithTheControlsAndTheirStatesOnly) {
  bool on = false;
  load([&](Object& c) {
    panel(c, "Toggle", {0, 0}, {150, 150}).addComponent<Toggle>();
    panel(c, "Switch", {0, 300}, {150, 150}).addComponent<Button>();
    c.findChild("Switch")->addComponent<Accessible>().checked = [&] { return on; };
    panel(c, "Decor", {0, -300}, {150, 150});
  });
  auto both = [&] { return controlsSignature(engine); };
  auto s0 = both();
  step(3);
  EXPECT_EQ(both(), s0) << "nothing changed";
  obj("Decor").setLocalPosition({100, -300, 0});
  EXPECT_EQ(both(), s0) << "no control moved";
  obj("Switch").setLocalPosition({1, 300, 0});
  EXPECT_EQ(both().coarse, s0.coarse) << "a move is no coarse change";
  EXPECT_NE(both().exact, s0.exact) << "but the exact one sees a pixel's";

  // Takes its own baseline just before each change, so the changes below build on one another and
  // each is judged by itself.
  auto changes = [&](const char* what, const std::function<void()>& change) {
    auto before = both();
    change();
    auto after = both();
    EXPECT_NE(after.coarse, before.coarse) << what;
    EXPECT_NE(after.exact, before.exact) << what;
  };
  changes("a toggle flips", [&] { obj("Toggle").getComponent<Toggle>()->setIsOn(true); });
  changes("a switch's state", [&] { on = true; });
  changes("a control can no longer act", [&] { obj("Switch").getComponent<Button>()->interactable = false; });
  // Cover is no control either, but unlike Decor it lies over the controls, and that must show in
  // both signatures.
  changes("a panel comes over them", [&] { panel(obj("Canvas"), "Cover", {0, 0}, {1080, 1920}); });
  changes("a control hides", [&] { obj("Toggle").setActive(false); });
}

TEST_F(AccessTest, AnAnnounceSpeaksEachTimeItsObjectShows) {
  Object& panel = *load([](Object& c) {
                     Object& p = node(c, "Panel", {0, 0}, {100, 100});
                     p.addComponent<Announce>().text = "Out of\nammo";
                     // Hidden while the scene is still being built, so the first take() below must
                     // find nothing.
                     p.setActive(false);
                   }).findChild("Panel");
  Announcements& said = announcements(engine);
  EXPECT_EQ(said.take(), "");
  // No frame is stepped between these calls, so each showing has to queue its text at once, and
  // the second must not be merged with the first.
  panel.setActive(true);
  panel.setActive(false);
  panel.setActive(true);
  said.say("Battery empty");
  // The text's own line break becomes a space, because take() ends each announcement with a
  // newline. Taking also empties the queue, as the next line checks.
  EXPECT_EQ(said.take(), "Out of ammo\nOut of ammo\nBattery empty\n");
  EXPECT_EQ(said.take(), "");
}

}  // namespace
}  // namespace pb::test
