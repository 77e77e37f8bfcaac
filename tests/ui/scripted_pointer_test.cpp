// The scenario runner's click, down and up go through the event system:
// they select, press and release like a finger at the control's centre,
// and reach the named control even when something covers it.
#include <string>
#include <vector>

#include "tests/support/script_world.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

class ScriptedPointer : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // what the controls reported
  ClassRegistry classes;
  std::unique_ptr<ScriptWorld> world;

  void SetUp() override {
    log.clear();
    if (classes.all().empty())
      for (const ClassInfo* c : {&Button::info(), &Toggle::info(), &PointerEvents::info()}) classes.add(*c);
    AppDefinition app;
    app.classes = &classes;
    app.firstScene = "Ui";
    app.install = [this](Engine& e) {
      e.registerScene("Ui", [this](Scene& s) {
        Object& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        Button& play = panel(canvas, "Play", {0, 0}, {300, 200}).addComponent<Button>();
        play.onClick.push_back([this] { log.push_back("Play"); });
        auto& pe = panel(canvas, "Trigger", {0, -500}, {300, 200}).addComponent<PointerEvents>();
        pe.onDown.push_back([this] { log.push_back("down"); });
        pe.onUp.push_back([this] { log.push_back("up"); });
        pe.onClick.push_back([this] { log.push_back("click"); });
        Button& off = panel(canvas, "Off", {0, 500}, {300, 200}).addComponent<Button>();
        off.interactable = false;
        off.onClick.push_back([this] { log.push_back("Off"); });
        Button& secret = panel(canvas, "Secret", {300, 500}, {100, 100}).addComponent<Button>();
        secret.onClick.push_back([this] { log.push_back("Secret"); });
        secret.object().setActive(false);
        panel(canvas, "Veil", {0, 0}, {1080, 1920});  // covers everything
      });
    };
    world = std::make_unique<ScriptWorld>(app);
    run("start");
  }

  void run(const std::string& line) {
    std::string error;
    ASSERT_TRUE(world->runLine(line, error)) << line << ": " << error;
  }
  EventSystem& events() { return eventSystem(world->engine); }
  std::string selected() {
    Object* o = events().selected();
    return o ? o->name() : "(none)";
  }
};

TEST_F(ScriptedPointer, ClickReachesACoveredControlAndSelectsIt) {
  // A finger on the same spot hits the veil.
  EXPECT_EQ(events().raycast({540, 960})->name(), "Veil");
  run("click Play");
  EXPECT_EQ(log, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(selected(), "Play");
  EXPECT_TRUE(events().isPointerOverUI(EventSystem::kScripted));
}

TEST_F(ScriptedPointer, CommandsKeepTheirMeaning) {
  struct Case {
    std::vector<const char*> lines;
    std::vector<std::string> want;
    const char* selected;
  } cases[] = {
      {{"click Trigger"}, {"down", "up", "click"}, "(none)"},
      {{"down Trigger"}, {"down"}, "(none)"},
      // A press and a later release on the same control: a slow tap.
      {{"down Trigger", "frames 3", "up Trigger"}, {"down", "up", "click"}, "(none)"},
      // A release the pointer did not press: pointer up only.
      {{"up Trigger"}, {"up"}, "(none)"},
      {{"down Trigger", "up Play"}, {"down", "up"}, "(none)"},
      {{"down Play", "up Play"}, {"Play"}, "Play"},
      {{"down Play", "click Trigger"}, {"down", "up", "click"}, "(none)"},
      {{"click Off"}, {}, "(none)"},     // not interactable
      {{"click Secret"}, {}, "(none)"},  // hidden
  };
  for (const Case& c : cases) {
    SetUp();
    std::string script;
    for (const char* l : c.lines) {
      run(l);
      script += std::string(l) + "; ";
    }
    EXPECT_EQ(log, c.want) << script;
    EXPECT_EQ(selected(), c.selected) << script;
  }
}

TEST_F(ScriptedPointer, ATargetThatIsNoControlIsAnError) {
  std::string error;
  EXPECT_FALSE(world->runLine("click Veil", error));
  EXPECT_NE(error.find("not a button, toggle or press area"), std::string::npos) << error;
}

}  // namespace
}  // namespace pb::test
