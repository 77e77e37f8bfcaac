// The settings panel across launches of the real program, and the key table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// A script has to carry these commands for toggles() to have the three replies it reads.
const char* kShowToggles = "show Setting.Haptic\nshow Setting.Flash\nshow Setting.Effect\n";

// Packs the switches into one string in the order haptic, flash, effect, so "100" means haptic on
// and the other two off. The replies are dereferenced unchecked, so the script must have run
// kShowToggles.
std::string toggles(const Result& r) {
  std::string s;
  for (const char* t : {"Setting.Haptic", "Setting.Flash", "Setting.Effect"}) s += r.shown(t)->str("isOn") == "true" ? '1' : '0';
  return s;
}

// Three launches share one preference file and must run in this order: the first writes the
// first-visit marks, the second stores a choice, the third has to find both.
TEST(Settings, FirstLaunchResetsSecondLaunchRestores) {
  std::string prefs = tempPrefsPath("settings");
  std::string args = "--prefs " + prefs;
  Result first = runSim(std::string("start Game\nframes 2\n") + kShowToggles + "prefs dump\n", args);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(toggles(first), "000");
  // The shooting screen marks its own first visit too.
  EXPECT_EQ(first.lines.back().fields.at("prefs"), R"({"FirstTimeCheck":1,"FirstTimeFire":1})");
  // Restoring or resetting at start plays no click.
  EXPECT_FALSE(first.first("audio.play"));

  // Turning the haptic switch on stores 1 and clicks.
  Result change = runSim("start Game\nframes 2\nclick SettingsButton\nclick Setting.Haptic\nframes 1\nprefs dump\n", args);
  ASSERT_TRUE(change.ok) << change.error;
  auto set = change.first("prefs.set", "key", "HapticCheck");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->str("value"), "1");
  EXPECT_TRUE(change.first("audio.play", "clip", "click"));

  // Nothing is clicked in this launch, so a prefs.set here would have to come from the restoring
  // itself.
  Result again = runSim(std::string("start Game\nframes 2\n") + kShowToggles, args);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(toggles(again), "100");
  EXPECT_FALSE(again.first("prefs.set"));
}

// FirstTimeCheck set to 1 makes this count as a later launch. Of the switches' keys just one is
// stored, so "010" shows that FlashCheck reaches the middle switch and that absent keys leave the
// others off.
TEST(Settings, ASecondLaunchRestoresEachToggleFromItsOwnKey) {
  Result r = runScript(std::string("prefs set FirstTimeCheck 1\nprefs set FlashCheck 1\nstart Game\nframes 2\n") + kShowToggles);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(toggles(r), "010");
}

TEST(Settings, ClosingThePanelWithoutACatalogueOnlyHidesIt) {
  Result r = runScript(
      "start Game\nframes 2\nclick SettingsButton\nshow SettingPanel\ncall Setting.closeSettingButton\nshow SettingPanel\n");
  ASSERT_TRUE(r.ok) << r.error;
  // The second argument picks the reply by order: 0 is the show before closing, 1 the one after.
  EXPECT_EQ(r.shown("SettingPanel", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("SettingPanel", 1)->str("active"), "false");
  EXPECT_TRUE(r.events("log", "level", "error").empty());
}

TEST(Settings, ADamagedStoreIsKeptAsideAndTheAppStartsFresh) {
  std::string prefs = tempPrefsPath("damaged");
  {
    FILE* f = std::fopen(prefs.c_str(), "w");
    std::fputs("not a prefs file\n", f);
    std::fclose(f);
  }
  Result r = runSim(std::string("start Game\nframes 2\n") + kShowToggles, "--prefs " + prefs);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.events("log", "level", "error").size(), 1u);
  EXPECT_EQ(toggles(r), "000");
  FILE* kept = std::fopen((prefs + ".damaged").c_str(), "r");
  EXPECT_NE(kept, nullptr);
  // EXPECT_NE does not end the test, and fclose must not be given a null pointer.
  if (kept) std::fclose(kept);
}

TEST(Settings, ADamagedStoreIsReportedEvenWhenTheScriptNeverStarts) {
  struct Case {
    const char* name;
    bool fifo;  // anything at the path that is not a regular file is damage too
    const char* script;
  } cases[] = {
      {"file, dump", false, "prefs dump\n"},
      {"file, nothing", false, "# no start\n"},
      {"fifo, dump", true, "prefs dump\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string prefs = tempPrefsPath("unstarted");
    if (c.fifo) {
      // mkfifo fails if anything already stands at the path, so the name must be free here. A
      // blocking open for reading would wait for a writer that never comes, so a store that opened
      // the fifo that way would hang the run.
      ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    } else {
      FILE* f = std::fopen(prefs.c_str(), "w");
      std::fputs("not a prefs file\n", f);
      std::fclose(f);
    }
    Result r = runSim(c.script, "--prefs " + prefs);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    // This is an ASSERT because front() below needs at least one line.
    ASSERT_EQ(r.events("log", "level", "error").size(), 1u);
    EXPECT_EQ(r.lines.front().str("ev"), "log") << "the report comes before the dump";
    EXPECT_NE(r.lines.front().str("text").find("is damaged"), std::string::npos);
  }
}

TEST(Settings, AChoiceTheStoreCannotKeepIsToldOnceARun) {
  // A file in a directory that does not exist: every write fails.
  std::string args = "--prefs " + tempPrefsPath("unkept") + ".missing/prefs.txt";
  // Three clicks turn the switch on, off and on again, which makes three lost writes for the one
  // expected toast.
  const std::string toggle = "click Setting.Haptic\nframes 1\n";
  Result r = runSim("start Game\nframes 2\nclick SettingsButton\nframes 1\n" + toggle + toggle + toggle, args);
  ASSERT_TRUE(r.ok) << r.error;
  auto told = r.events("toast");
  ASSERT_EQ(told.size(), 1u) << "once, however many choices are lost";
  EXPECT_EQ(told[0].str("text"), "Progress can't be saved in this browser");
  // The prefs.set event is traced even though the write fails, which gives a frame to compare the
  // toast with.
  auto first = r.first("prefs.set", "key", "HapticCheck");
  ASSERT_TRUE(first);
  EXPECT_EQ(told[0].num("f"), first->num("f")) << "at the first lost choice, not at the app's own first-visit marks";
}

// The expected position is the script's own line counted from 1, so ":3:" means that the third
// line failed.
TEST(Runner, BadScriptsFailWithTheLineNumber) {
  struct Case {
    const char* script;
    const char* line;
    const char* says;
  } cases[] = {
      {"start\nfly away\n", ":2:", "unknown command"},
      {"start\nwait\n", ":2:", "takes 1"},
      {"start ModeSelection\nframes 1\ncall Nobody.Nothing\n", ":3:", "no class"},
      {"start ModeSelection\nframes 1\ncall SelectionManager.Fly\n", ":3:", "no operation"},
      {"start ModeSelection\nclick NoSuchButton\n", ":2:", "no object"},
      {"start ModeSelection\nget SelectionManager.nothing\n", ":2:", "no field"},
      {"start NoScene\n", ":1:", "no scene"},
      {"click Back\n", ":1:", "use start first"},
  };
  for (const Case& c : cases) {
    Result r = runSim(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.error.find(c.line), std::string::npos) << c.script << " -> " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.script << " -> " << r.error;
  }
  // An unknown command anywhere stops the script before anything runs.
  Result r = runSim("start\nwait 1\nnonsense\n");
  // The first two lines are valid, so an empty trace proves that they were not run before the
  // third was rejected.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.lines.empty());
}

}  // namespace
}  // namespace pb::test
