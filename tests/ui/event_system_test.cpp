// The event system on a real engine: hit-testing order, blocking, pointer
// over UI, the selected object, clicks, press areas and several fingers.
#include <string>
#include <vector>

#include "platform/ui/rich_text.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

using P = TouchPhase;

std::string nameOf(const Object* o) { return o ? o->name() : "(none)"; }

class HitTest : public UiFixture {};

TEST_F(HitTest, TopmostActiveRaycastTargetWins) {
  load([](Object& canvas) {
    Object& a = panel(canvas, "A", {0, 0}, {400, 400});
    panel(a, "A1", {0, 0}, {100, 100});              // a child draws over its parent
    panel(canvas, "B", {150, 0}, {200, 200});        // a later sibling draws over A
    panel(canvas, "Hidden", {0, 0}, {1080, 1920}).setActive(false);
    panel(canvas, "Ghost", {0, 0}, {1080, 1920}).getComponent<Image>()->raycastTarget = false;
    panel(canvas, "Off", {0, 0}, {1080, 1920}).getComponent<Image>()->setEnabled(false);
    node(canvas, "Label", {0, -400}, {300, 80}).addComponent<RichText>().text = "<b>hi</b>";
    node(canvas, "Quiet", {0, -400}, {300, 80}).addComponent<Text>().raycastTarget = false;
    node(canvas, "Feed", {0, 400}, {300, 80}).addComponent<RawImage>();
    node(canvas, "Bare", {0, 600}, {300, 80});  // no graphic: not a target
    Object& hiddenParent = node(canvas, "HiddenParent", {0, 0}, {10, 10});
    panel(hiddenParent, "UnderHidden", {300, 0}, {100, 100});
    hiddenParent.setActive(false);
  });
  struct Probe {
    Vec2 at;
    const char* want;
  } probes[] = {
      {{540, 960}, "A1"},     {{700, 960}, "B"},    {{390, 960}, "A"},     {{540, 1360}, "Label"},
      {{540, 560}, "Feed"},   {{540, 360}, "(none)"}, {{540, 1260}, "(none)"}, {{780, 960}, "B"},
      {{840, 960}, "(none)"},  // under a hidden parent
  };
  for (const Probe& p : probes) EXPECT_EQ(nameOf(events().raycast(p.at)), p.want) << p.at.x << "," << p.at.y;
}

TEST_F(HitTest, ALaterCanvasCoversAnEarlierOneUnlessDisabled) {
  load([](Object& canvas) {
    panel(canvas, "Under", {0, 0}, {400, 400});
    Object& overlay = canvas.scene()->createObject("Overlay");
    overlay.addComponent<Canvas>();
    panel(overlay, "Over", {0, 0}, {100, 100});
  });
  EXPECT_EQ(nameOf(events().raycast({540, 960})), "Over");
  obj("Overlay").getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(nameOf(events().raycast({540, 960})), "Under");
}

// A button, a press area, a decoration panel and open space.
class Pointers : public UiFixture {
 protected:
  int clicksA = 0, clicksB = 0;
  std::vector<std::string> area;  // what the press area reported
  Object* cover = nullptr;        // hidden at first

  void SetUp() override {
    clicksA = clicksB = 0;
    area.clear();
    load([this](Object& canvas) {
      countingButton(canvas, "A", {0, 400}, {300, 200}, clicksA);
      Button& b = countingButton(canvas, "B", {0, 0}, {300, 200}, clicksB);
      node(b.object(), "Caption", {0, 0}, {300, 100}).addComponent<Text>().text = "B";
      Object& p = panel(canvas, "Area", {0, -400}, {300, 200});
      auto& pe = p.addComponent<PointerEvents>();
      pe.onDown.push_back([this] { area.push_back("down"); });
      pe.onUp.push_back([this] { area.push_back("up"); });
      pe.onClick.push_back([this] { area.push_back("click"); });
      panel(canvas, "Decor", {0, 800}, {300, 100});
      cover = &panel(canvas, "Cover", {0, 0}, {1080, 1920});
      cover->setActive(false);
    });
  }
  Vec2 at(const std::string& where) { return where == "open" ? Vec2{100, 1800} : centre(where); }
};

TEST_F(Pointers, ClickOnlyWhenDownAndUpAreOnTheSameControl) {
  struct Touch {
    int finger;
    P phase;
    const char* where;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<Touch>> frames;
    int wantA, wantB;
  } cases[] = {
      {"tap within one frame", {{{0, P::Began, "A"}, {0, P::Ended, "A"}}}, 1, 0},
      {"press, hold, lift", {{{0, P::Began, "A"}}, {{0, P::Stationary, "A"}}, {{0, P::Ended, "A"}}}, 1, 0},
      {"on a child label", {{{0, P::Began, "Caption"}, {0, P::Ended, "Caption"}}}, 0, 1},
      {"slides off and lifts", {{{0, P::Began, "A"}}, {{0, P::Moved, "open"}}, {{0, P::Ended, "open"}}}, 0, 0},
      {"slides off and back", {{{0, P::Began, "A"}}, {{0, P::Moved, "open"}}, {{0, P::Ended, "A"}}}, 1, 0},
      {"from A to B", {{{0, P::Began, "A"}}, {{0, P::Ended, "B"}}}, 0, 0},
      {"from open space onto A", {{{0, P::Began, "open"}}, {{0, P::Ended, "A"}}}, 0, 0},
      {"canceled", {{{0, P::Began, "A"}}, {{0, P::Canceled, "A"}}}, 0, 0},
      {"finger lost", {{{0, P::Began, "A"}}, {}, {{0, P::Ended, "A"}}}, 0, 0},
      {"two fingers, two buttons", {{{0, P::Began, "A"}, {1, P::Began, "B"}}, {{1, P::Ended, "B"}, {0, P::Ended, "A"}}}, 1, 1},
      {"two fingers crossing", {{{0, P::Began, "A"}, {1, P::Began, "B"}}, {{0, P::Ended, "B"}, {1, P::Ended, "A"}}}, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& frame : c.frames) {
      for (const Touch& t : frame) touch(t.finger, t.phase, at(t.where));
      step();
    }
    EXPECT_EQ(clicksA, c.wantA) << c.name;
    EXPECT_EQ(clicksB, c.wantB) << c.name;
  }
}

TEST_F(Pointers, ACoveringPanelOrADisabledButtonBlocks) {
  cover->setActive(true);
  tap(0, at("A"));
  step();
  EXPECT_EQ(clicksA, 0);
  EXPECT_TRUE(events().isPointerOverUI(0));

  // A control that cannot act still catches the tap: A under it gets nothing.
  cover->setActive(false);
  int clicksTop = 0;
  countingButton(obj("Canvas"), "Top", {0, 400}, {100, 100}, clicksTop).interactable = false;
  tap(0, at("A"));
  step();
  EXPECT_EQ(clicksTop, 0);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(events().selected(), nullptr);
  // Off to the side of Top, A is reachable.
  tap(0, {at("A").x + 100, at("A").y});
  step();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(Pointers, PressAreaReportsDownAndUpWhileHeld) {
  touch(0, P::Began, at("Area"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down"}));
  touch(0, P::Stationary, at("Area"));
  step();
  touch(0, P::Moved, at("open"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down"}));  // still held, off the area
  touch(0, P::Ended, at("open"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up"}));

  area.clear();
  tap(0, at("Area"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up", "click"}));

  // Hidden while held: the lift still ends the hold.
  area.clear();
  Vec2 spot = at("Area");
  touch(0, P::Began, spot);
  step();
  Object& areaObj = obj("Area");
  areaObj.setActive(false);
  touch(0, P::Ended, spot);
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up"}));

  // A finger the device stops reporting ends the hold too, without a click.
  areaObj.setActive(true);
  area.clear();
  touch(0, P::Began, spot);
  step();
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up"}));
}

// Notes, in its per-frame step, the "Fire1" edges of that frame.
class FireWatch : public ComponentOf<FireWatch> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<FireWatch>("FireWatch");
    return k;
  }
  std::vector<std::string>* notes = nullptr;

 protected:
  void update() override {
    Input& in = input(engine());
    if (in.buttonDown("Fire1")) notes->push_back("update: Fire1 down");
    if (in.buttonUp("Fire1")) notes->push_back("update: Fire1 up");
  }
};

// A fire area needs its press noted before the same frame's per-frame steps
// read "Fire1" going down (automatic fire).
TEST_F(Pointers, APressAreaHearsOfATouchBeforeThatFramesUpdates) {
  obj("Canvas").addComponent<FireWatch>().notes = &area;
  step();
  touch(0, P::Began, at("Area"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "update: Fire1 down"}));
  touch(0, P::Ended, at("Area"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "update: Fire1 down", "up", "click", "update: Fire1 up"}));
}

TEST_F(Pointers, AScriptedHoldEndsEvenIfTheControlIsHidden) {
  Object& a = obj("Area");
  EXPECT_TRUE(events().scriptedPointer(a, EventSystem::Press::Down));
  a.setActive(false);
  EXPECT_FALSE(events().scriptedPointer(a, EventSystem::Press::Down));
  EXPECT_TRUE(events().scriptedPointer(a, EventSystem::Press::Up));
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(events().scriptedPointer(a, EventSystem::Press::Up));  // nothing held now
  EXPECT_EQ(events().pressedControl(EventSystem::kScripted), nullptr);
}

TEST_F(Pointers, FingersActIndependently) {
  // Finger 0 holds the press area while finger 1 taps B.
  touch(0, P::Began, at("Area"));
  step();
  touch(0, P::Stationary, at("Area"));
  tap(1, at("B"));
  step();
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(area, (std::vector<std::string>{"down"}));
  EXPECT_EQ(nameOf(events().pressedControl(0)), "Area");
  EXPECT_EQ(events().pressedControl(1), nullptr);
  touch(0, P::Ended, at("Area"));
  step();
  EXPECT_EQ(area, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Pointers, OverUiAndTheSelection) {
  // What the shooting screen asks of each touch: over the UI, and is
  // something selected? (It fires unless both hold.)
  struct Step {
    const char* tapAt;
    bool over;
    const char* selected;
  } steps[] = {
      {"A", true, "A"},             // a button: over, selected
      {"open", false, "(none)"},    // open space clears the selection
      {"B", true, "B"},
      {"Decor", true, "(none)"},    // decoration: over, but nothing selected
      {"A", true, "A"},
      {"Area", true, "(none)"},     // a press area is not selectable
  };
  int finger = 0;
  for (const Step& s : steps) {
    tap(finger, at(s.tapAt));
    step();
    EXPECT_EQ(events().isPointerOverUI(finger), s.over) << s.tapAt;
    EXPECT_EQ(nameOf(events().selected()), s.selected) << s.tapAt;
    EXPECT_FALSE(events().isPointerOverUI(finger + 1));  // no such finger
    ++finger;
  }
  // A finger counts only in the frames that report it.
  step();
  EXPECT_FALSE(events().isPointerOverUI(finger - 1));
}

TEST_F(Pointers, SelectionRules) {
  tap(0, at("A"));
  step();
  EXPECT_EQ(nameOf(events().selected()), "A");
  Object& a = obj("A");
  a.setActive(false);  // hidden: no longer selected
  EXPECT_EQ(events().selected(), nullptr);
  a.setActive(true);
  EXPECT_EQ(nameOf(events().selected()), "A");

  obj("B").getComponent<Button>()->interactable = false;
  tap(0, at("B"));
  step();
  EXPECT_EQ(events().selected(), nullptr);  // a control that cannot act

  tap(0, at("A"));
  step();
  obj("A").destroy();
  EXPECT_EQ(events().selected(), nullptr);
  step();
  EXPECT_EQ(events().selected(), nullptr);
}

TEST_F(Pointers, TheMouseIsAPointerToo) {
  mouse(at("A"), false);
  step();
  EXPECT_TRUE(events().isPointerOverUI(EventSystem::kMouse));
  EXPECT_EQ(clicksA, 0);
  mouse(at("A"), true);
  step();
  EXPECT_EQ(nameOf(events().selected()), "A");
  mouse(at("A"), false);
  step();
  EXPECT_EQ(clicksA, 1);
  mouse(at("open"), false);
  step();
  EXPECT_FALSE(events().isPointerOverUI(EventSystem::kMouse));
}

TEST_F(Pointers, ADragFollowsThePointerThatHoldsTheControl) {
  std::vector<Vec2> seen;
  obj("Area").getComponent<PointerEvents>()->onDrag.push_back([&](Vec2 p) { seen.push_back(p); });
  Vec2 a = at("Area"), off = at("open");
  touch(0, P::Began, a);
  step();
  touch(0, P::Stationary, a);  // resting: nothing new
  step();
  touch(0, P::Moved, {a.x + 40, a.y});
  step();
  touch(0, P::Moved, off);  // off the control, still held
  step();
  touch(0, P::Ended, off);
  touch(1, P::Moved, a);  // a finger that pressed nothing drags nothing
  step();
  EXPECT_EQ(seen, (std::vector<Vec2>{a, {a.x + 40, a.y}, off}));

  // The mouse: at the press and when it moves while held.
  seen.clear();
  mouse(a, true);
  step();
  step();
  mouse({a.x, a.y + 30}, true);
  step();
  mouse({a.x, a.y + 30}, false);
  step();
  EXPECT_EQ(seen, (std::vector<Vec2>{a, {a.x, a.y + 30}}));
}

TEST_F(Pointers, AToggleFlipsOnATap) {
  Object& t = panel(obj("Canvas"), "T", {300, 600}, {100, 100});
  Toggle& tg = t.addComponent<Toggle>();
  std::vector<bool> seen;
  tg.onValueChanged.push_back([&](bool on) { seen.push_back(on); });
  tap(0, centre("T"));
  step();
  touch(0, P::Began, centre("T"));
  step();
  EXPECT_TRUE(tg.isOn());  // flips on the lift, not the press
  touch(0, P::Ended, centre("T"));
  step();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace pb::test
