// Widget rules: fill clamping, toggles in a group, rich text parsing, the
// aspect ratio fitter.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/ratio_fitter.h"
#include "platform/ui/rich_text.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

// Fill and rich text are checked on bare widgets, while toggle groups and the ratio fitter need a
// loaded scene, because their rules act through the group's start, taps and layout. The toggle
// tests share a log of change events, which build() wires up and the tests compare in order. The
// fitter tests compare final screen rectangles, at one screen pixel per reference pixel on the
// default screen.
TEST(ImageFill, ClampedWhenSetAndReadBackClamped) {
  struct Case {
    // NaN compares false against both limits, so a plain clamp can let it through; the last case
    // pins it to 0.
    float set, want;
  } cases[] = {{-1, 0}, {2, 1}, {0.5f, 0.5f}, {0, 0}, {1, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image img;
  const FieldInfo* field = Image::info().findField("fillAmount");
  // The field is dereferenced in the loop, so the test has to stop here if the lookup fails.
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    // Start from a valid value that no case wants. A setter that ignored bad input would leave
    // 0.25 behind and fail the check.
    img.setFillAmount(0.25f);
    img.setFillAmount(c.set);
    EXPECT_EQ(img.fillAmount(), c.want) << "set " << c.set;
    // The scenario runner's `get Image.fillAmount` reads the same value.
    EXPECT_EQ(std::get<double>(field->get(img).v), c.want) << "set " << c.set;
  }
}

// Three fire-mode toggles in a group; each records its change events.
class ToggleGroupTest : public UiFixture {
 protected:
  // Change events in the order they arrive: the toggle's index, then + for on or - for off.
  std::vector<std::string> changes;
  // Pointers into the current scene, filled in by build(); a test must call it before using them
  // or the group.
  Toggle* t[3] = {};
  ToggleGroup* group = nullptr;

  // Pass -1 as initiallyOn to start with none on. load() runs a frame, so the group's start has
  // already happened when this returns.
  void build(bool allowSwitchOff, int initiallyOn) {
    load([&](Object& canvas) {
      group = &canvas.addComponent<ToggleGroup>();
      group->allowSwitchOff = allowSwitchOff;
      for (int i = 0; i < 3; ++i) {
        Object& o = panel(canvas, "Mode" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200});
        Toggle& tg = o.addComponent<Toggle>();
        // The check mark sits on the toggle's centre and is an image too, so while it is shown a
        // tap lands on it and still has to reach the toggle above it in the tree.
        tg.graphic = Ref<Object>(&panel(o, "Check" + std::to_string(i), {0, 0}, {50, 50}));
        // The state is set before the toggle joins the group and before the listener is added, so
        // setting up records no change.
        tg.setIsOnWithoutNotify(i == initiallyOn);
        tg.setGroup(group);
        // The index is captured by value because the callback outlives the loop.
        tg.onValueChanged.push_back([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t[i] = &tg;
      }
    });
  }
  std::string state() const {
    std::string s;
    for (Toggle* x : t) s += x->isOn() ? '1' : '0';
    return s;
  }
  // Press and release are queued for the same frame; nothing changes until step() runs it.
  void tapMode(int i) {
    tap(0, centre("Mode" + std::to_string(i)));
    step();
  }
};

TEST_F(ToggleGroupTest, ExactlyOneStaysOn) {
  build(false, 0);
  EXPECT_EQ(state(), "100");

  tapMode(1);
  EXPECT_EQ(state(), "010");
  // The toggle that loses the choice reports first, then the one that gains it.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->activeToggle(), t[1]);
  EXPECT_FALSE(obj("Mode0").findChild("Check0")->activeSelf());
  EXPECT_TRUE(obj("Mode1").findChild("Check1")->activeSelf());

  // Tapping the one that is on, or turning it off in code, keeps it on.
  changes.clear();
  tapMode(1);
  // With switching off not allowed, turning off the one that is on is refused, and a refused
  // change sends no event.
  t[1]->setIsOn(false);
  EXPECT_EQ(state(), "010");
  EXPECT_TRUE(changes.empty());

  // Restoring a stored state moves the choice without any event.
  t[2]->setIsOnWithoutNotify(true);
  // The group rule still applies to a silent change: toggle 1 went off as toggle 2 came on, and
  // neither reported it.
  EXPECT_EQ(state(), "001");
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleGroupTest, SwitchingOffWhenTheGroupAllowsIt) {
  build(true, 2);
  // Toggle 2 is on, so this tap turns it off, and no other is turned on in its place.
  tapMode(2);
  EXPECT_EQ(state(), "000");
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
  tapMode(0);
  EXPECT_EQ(state(), "100");
}

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenNoneIs) {
  build(false, -1);
  // The group's start ran in the first frame.
  EXPECT_EQ(state(), "100");
  // Unlike a silent restore, the choice made at start does send an event; the listener was
  // attached before the first frame.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));
}

TEST_F(ToggleGroupTest, AToggleOutsideTheGroupIsFree) {
  build(false, 0);
  // Leaving the group frees toggle 0 from both rules: it stays on beside toggle 1, and it can be
  // turned off by itself. The group then counts the two that remain.
  t[0]->setGroup(nullptr);
  t[1]->setIsOn(true);
  EXPECT_EQ(state(), "110");
  t[0]->setIsOn(false);
  EXPECT_EQ(state(), "010");
  EXPECT_EQ(group->toggleCount(), 2);
}

TEST(RichTextParse, TagsBecomeStyledRuns) {
  const Color w = Color::white(), red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* raw;
    // Neighbouring pieces of equal style merge into one run, and empty pieces give none. A closing
    // tag ends the innermost open tag of its own kind, even across other tags: in the nested sizes
    // the text goes 20, 10, then back to 36, and a </color> inside an open <b> leaves bold on.
    std::vector<TextRun> want;
  } cases[] = {
      {"plain", {{"plain", w, 36, false}}},
      {"", {}},
      {"<b></b>", {}},
      {"a <b>b</b> c", {{"a ", w, 36, false}, {"b", w, 36, true}, {" c", w, 36, false}}},
      {"<color=#ff0000>red</color>!", {{"red", red, 36, false}, {"!", w, 36, false}}},
      {"<color=#00FF0080>x", {{"x", {0, 1, 0, 128 / 255.0f}, 36, false}}},  // left open: to the end
      {"<size=48>big</size> small", {{"big", w, 48, false}, {" small", w, 36, false}}},
      {"<size=12.5>s", {{"s", w, 12.5f, false}}},
      {"<size=10><size=20>a</size>b</size>c", {{"a", w, 20, false}, {"b", w, 10, false}, {"c", w, 36, false}}},
      {"<b><color=#0000ff>x</color>y</b>", {{"x", blue, 36, true}, {"y", w, 36, true}}},
      {"<b>a</b><b>b</b>", {{"ab", w, 36, true}}},
      {"<color=#ff0000><b>x</color>y</b>", {{"x", red, 36, true}, {"y", w, 36, true}}},
      // Malformed or unknown: shown as written.
      {"<i>x</i>", {{"<i>x</i>", w, 36, false}}},
      {"<B>x", {{"<B>x", w, 36, false}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", w, 36, false}}},
      {"<color=#12345>x", {{"<color=#12345>x", w, 36, false}}},
      {"<color=#gg0000>x", {{"<color=#gg0000>x", w, 36, false}}},
      {"<size=-3>x<size=abc>y<size=>z<size=0>", {{"<size=-3>x<size=abc>y<size=>z<size=0>", w, 36, false}}},
      {"</b>x", {{"</b>x", w, 36, false}}},
      {"a < b", {{"a < b", w, 36, false}}},
      {"<b", {{"<b", w, 36, false}}},
      {"<<b>x</b>>", {{"<", w, 36, false}, {"x", w, 36, true}, {">", w, 36, false}}},
      {"1 <b>2 < 3</b>", {{"1 ", w, 36, false}, {"2 < 3", w, 36, true}}},
  };
  // One vector serves every case, so the parser has to replace its contents; leftovers from an
  // earlier case would break the size check.
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    parseRichText(c.raw, w, 36, false, runs);
    // Stop on a wrong count, since the loop below indexes both vectors by it.
    ASSERT_EQ(runs.size(), c.want.size()) << c.raw;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.want[i].text) << c.raw << " run " << i;
      EXPECT_EQ(runs[i].bold, c.want[i].bold) << c.raw << " run " << i;
      EXPECT_FLOAT_EQ(runs[i].fontSize, c.want[i].fontSize) << c.raw << " run " << i;
      EXPECT_NEAR(runs[i].color.r, c.want[i].color.r, 1e-6f) << c.raw << " run " << i;
      EXPECT_NEAR(runs[i].color.g, c.want[i].color.g, 1e-6f) << c.raw << " run " << i;
      EXPECT_NEAR(runs[i].color.b, c.want[i].color.b, 1e-6f) << c.raw << " run " << i;
      EXPECT_NEAR(runs[i].color.a, c.want[i].color.a, 1e-6f) << c.raw << " run " << i;
    }
  }
}

// Text and style are plain fields without setters, so runs() itself has to notice that they
// changed since the last call.
TEST(RichTextLabel, RunsFollowTheTextAndTheBaseStyle) {
  RichText label;
  label.text = "<b>Ammo</b> 12";
  label.color = {0, 0, 0, 1};
  label.fontSize = 40;
  ASSERT_EQ(label.runs().size(), 2u);
  EXPECT_EQ(label.runs()[1].text, " 12");
  EXPECT_EQ(label.runs()[1].color, (Color{0, 0, 0, 1}));

  // The new text has the same length as the old one, so a comparison by length would wrongly keep
  // the old runs.
  label.text = "<b>Ammo</b> 11";
  EXPECT_EQ(label.runs()[1].text, " 11");
  label.bold = true;
  label.fontSize = 20;
  ASSERT_EQ(label.runs().size(), 1u);  // all bold now: one run
  EXPECT_EQ(label.runs()[0].text, "Ammo 11");
  EXPECT_FLOAT_EQ(label.runs()[0].fontSize, 20);
  // The raw string stays what was set; a RichText answers as a Text.
  EXPECT_EQ(label.text, "<b>Ammo</b> 11");
  EXPECT_TRUE(RichText::info().isA(Text::info()));
}

class FitterTest : public UiFixture {};

TEST_F(FitterTest, AdjustsTheRectToTheRatio) {
  using M = AspectRatioFitter::Mode;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    M mode;
    // Width divided by height. Zero or NaN gives no usable shape, so the rectangle is left as it
    // was.
    float ratio;
    Vec2 anchorMin, anchorMax, size;
    // Worked examples: width 300 at ratio 2 gives height 150; a stretched width is 800 - 200 =
    // 600, and at ratio 3 gives 200. At ratio 4 in the 800 x 400 parent, fitting is bound by the
    // width, 800 x 200, and enveloping by the height, 1600 x 400. Those two modes also centre the
    // rectangle, dropping the offset of 50; the others keep it.
    Vec2 wantSize, wantCenter;  // on screen; the parent is 800 x 400 at the screen's centre,
                                // the rect starts 50 to the right of it
  } cases[] = {
      {M::WidthControlsHeight, 2, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 10}, {300, 150}, {590, 960}},
      {M::WidthControlsHeight, 3, {0, 0.5f}, {1, 0.5f}, {-200, 10}, {600, 200}, {590, 960}},  // stretched width
      {M::HeightControlsWidth, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 300}, {150, 300}, {590, 960}},
      {M::FitInParent, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {400, 400}, {540, 960}},
      {M::FitInParent, 4, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {800, 200}, {540, 960}},
      {M::EnvelopeParent, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {800, 800}, {540, 960}},
      {M::EnvelopeParent, 4, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {1600, 400}, {540, 960}},
      // Nothing to do: the rect keeps its size and its offset.
      {M::None, 2, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}, {590, 960}},
      {M::FitInParent, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}, {590, 960}},
      {M::EnvelopeParent, nan, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}, {590, 960}},
  };
  for (const Case& c : cases) {
    load([&](Object& canvas) {
      Object& parent = node(canvas, "Parent", {0, 0}, {800, 400});
      Object& o = node(parent, "Fitted", {50, 0}, c.size);
      auto& r = *o.getComponent<UiRect>();
      r.anchorMin = c.anchorMin;
      r.anchorMax = c.anchorMax;
      auto& f = o.addComponent<AspectRatioFitter>();
      f.mode = c.mode;
      f.aspectRatio = c.ratio;
    });
    ScreenRect r = screenRect(obj("Fitted"), screen());
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " ratio " + std::to_string(c.ratio));
    EXPECT_NEAR(r.size.x, c.wantSize.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.wantSize.y, 1e-3f);
    EXPECT_NEAR(r.center.x, c.wantCenter.x, 1e-3f);
    EXPECT_NEAR(r.center.y, c.wantCenter.y, 1e-3f);
  }
}

TEST_F(FitterTest, ACameraFeedKeepsCoveringTheScreenWhenItTurns) {
  load([](Object& canvas) {
    Object& feed = canvas.createChild("Feed");
    feed.addComponent<UiRect>();
    feed.addComponent<RawImage>().texture = "camera";
    auto& f = feed.addComponent<AspectRatioFitter>();
    f.mode = AspectRatioFitter::Mode::EnvelopeParent;
    f.aspectRatio = 16.0f / 9;
  });
  ScreenRect portrait = screenRect(obj("Feed"), screen());
  EXPECT_NEAR(portrait.size.y, 1920, 1e-2f);
  // The height decides in portrait: 1920 tall makes the feed about 3413 wide, far more than the
  // 1080 it has to cover.
  EXPECT_NEAR(portrait.size.x, 1920 * 16.0f / 9, 1e-2f);

  // The screen turns without a reload; one frame has to be enough for the new shape.
  devices.screen.pixels = {2400, 1080};
  step();
  ScreenRect landscape = screenRect(obj("Feed"), screen());
  EXPECT_NEAR(landscape.size.x, 2400, 1e-2f);
  // Now the width decides: 2400 wide makes it 1350 tall, which covers the 1080 of the screen with
  // 135 spilling over at top and bottom.
  EXPECT_NEAR(landscape.size.y, 2400 * 9.0f / 16, 1e-2f);
  EXPECT_NEAR(landscape.center.x, 1200, 1e-2f);
  EXPECT_NEAR(landscape.center.y, 540, 1e-2f);
}

}  // namespace
}  // namespace pb::test
