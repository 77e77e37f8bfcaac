// Numbers in scripts: every one is checked against the range its use
// allows, and a number outside it is one clear error on its line (never a
// wrapped count, a wrong sub-menu or a float conversion out of range).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/script/numbers.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/script_world.h"

namespace pb::test {
namespace {

// A double holds whole numbers exactly only up to 2^53, so plain digits must not pass through one:
// UINT64_MAX would come back as 2^64. At the top of the 64-bit ranges a plain comparison in double
// is no help either, since UINT64_MAX and INT64_MAX themselves round up to 2^64 and 2^63, and the
// two decimals refused here would seem to be within range.
TEST(Numbers, WholeNumbersAreReadExactlyAndDecimalsOnlyWhenWhole) {
  uint64_t u = 0;
  EXPECT_TRUE(readWhole("18446744073709551615", UINT64_MAX, u));
  EXPECT_EQ(u, UINT64_MAX);
  EXPECT_FALSE(readWhole("18446744073709551616", UINT64_MAX, u));
  EXPECT_FALSE(readWhole("1.8446744073709552e19", UINT64_MAX, u)) << "2^64 as a decimal";
  int64_t i = 0;
  // The size of INT64_MIN is one more than INT64_MAX, so reading the digits as a positive int64_t
  // and negating afterwards would overflow.
  EXPECT_TRUE(readWhole("-9223372036854775808", INT64_MIN, INT64_MAX, i));
  EXPECT_EQ(i, INT64_MIN);
  EXPECT_FALSE(readWhole("9.223372036854775807e18", INT64_MIN, INT64_MAX, i)) << "rounds to 2^63";
  int n = 0;
  struct Case {
    const char* word;
    bool ok;
    int value;
  } cases[] = {{"1e3", true, 1000}, {"60.0", true, 60}, {"-0", true, 0},    {"2147483647", true, INT_MAX},
               {"2.5", false, 0},   {"2147483648", false, 0}, {"nan", false, 0}, {"inf", false, 0},
               {"0x10", false, 0},  {"", false, 0},     {" 1", false, 0},  {"1 ", false, 0}};
  for (const Case& c : cases) {
    // -7 is no expected value in the table, so a call that returns true without storing its result
    // fails the check below. After a refusal n is not looked at.
    n = -7;
    EXPECT_EQ(readWhole(c.word, INT_MIN, INT_MAX, n), c.ok) << '"' << c.word << '"';
    if (c.ok) {
      EXPECT_EQ(n, c.value) << c.word;
    }
  }
  double d = 0;
  // 1e400 is too large for a double. It is refused even though the range given reaches infinity,
  // so overflow is not taken for a valid infinite value.
  EXPECT_FALSE(readNumber("1e400", -HUGE_VAL, HUGE_VAL, d));
  EXPECT_TRUE(readNumber("-2.5e-3", -1, 1, d));
  EXPECT_EQ(d, -2.5e-3);
  EXPECT_FALSE(readNumber("1.5", 0, 1, d));
}

TEST(Numbers, AnOutOfRangeNumberIsAnErrorOnItsLine) {
  // The limit for wait comes from 60 frames a second counted in an int: 35791394 * 60 = 2147483640
  // fits, while 35791395 * 60 = 2147483700 does not. 71582789 * 60 = 4294967340 would wrap past
  // 2^32 to 44. In the same way 4294967297 would wrap to mode 1, and #4294967296 to index 0.
  struct Case {
    const char* script;
    int line;
    const char* says;
  } cases[] = {
      {"start\nwait 35791395\n", 2, "from 0 to 35791394"},  // would run no frame
      {"start\nwait 71582789\n", 2, "from 0 to 35791394"},  // would run 44
      {"start\nwait -1\n", 2, "from 0 to"},
      {"start\nframes 2147483648\n", 2, "from 0 to 2147483647"},
      {"start\nframes 2.5\n", 2, "needs a whole number"},
      {"start ModeSelection\ncall SelectionManager.SelectModeType 4294967297\n", 2, "from -2147483648 to 2147483647"},
      {"start ModeSelection\ncall SelectionManager.SelectModeType 1e30\n", 2, "from -2147483648 to 2147483647"},
      {"start\ntouch 1e10 began 0 0\n", 2, "ID a number from -2147483648 to 2147483647"},
      {"start\ntouch 1 began 1e39 0\n", 2, "X and Y numbers from"},
      {"accel 0 1e300 0\n", 1, "accel takes X Y Z (numbers from"},
      {"start\nseed 1e30\n", 2, "from 0 to 18446744073709551615"},
      {"start\nseed 18446744073709551616\n", 2, "from 0 to 18446744073709551615"},
      {"start\nseed -1\n", 2, "from 0 to 18446744073709551615"},
      {"ads ad-duration 1e300\n", 1, "from 0 to 2147483647"},  // the countdown showed "Reward in -2147483648"
      {"ads init-delay -1\n", 1, "from 0 to 2147483647"},
      {"start ModeSelection\nget SelectionManager#4294967296._ModeName\n", 2, "N from 0 to 2147483647"},
      {"prefs set a 2147483648\n", 1, "32-bit"},
      {"camera add Wide rear 1000001 10\n", 1, "from 0 to 1000000"},
      {"start\ncamera start rear 64 1e7\n", 2, "from 1 to 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = runScript(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, c.line);
    // The text looked for mostly holds the limits themselves, so changing a range or its wording
    // means changing this table too.
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(Numbers, TheEdgesOfEachRangeAreAccepted) {
  Result r = runScript(
      "ads ad-duration 2147483647\nads init-delay 0\naccel 3.4e38 -3.4e38 0\nprefs set a -2147483648\n"
      "start ModeSelection\nwait 0\nframes 0\nseed 0\nseed 18446744073709551615\ntouch -2147483648 began 0 0\n"
      "frames 1\nget SelectionManager#0._ModeName\n");
  EXPECT_TRUE(r.ok) << r.errorLine << ": " << r.error;
}

// An app of one component whose operations take each kind of argument.
class Dial : public ComponentOf<Dial> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k =
        ClassBuilder<Dial>("Dial").op<&Dial::turn>("turn").op<&Dial::level>("level").op<&Dial::power>("power");
    return k;
  }
  // The record is static because the component is gone by the time a test reads it: runOnDial's
  // world ends when that function returns.
  static inline std::vector<std::string> calls;
  void turn(int n) { calls.push_back("turn " + std::to_string(n)); }
  // to_string prints the float's exact value with six decimals, which is why 3e38 shows up in the
  // table below as 300000000549775575777803994281145270272.000000.
  void level(float f) { calls.push_back("level " + std::to_string(f)); }
  void power(bool on) { calls.push_back(on ? "power on" : "power off"); }
};

Result runOnDial(const std::string& script) {
  // The registry outlives each call, so the class is added only while it is empty. The app
  // definition below keeps a pointer to it.
  static ClassRegistry classes;
  if (classes.all().empty()) classes.add(Dial::info());
  AppDefinition app{[](Engine& e) { e.registerScene("Dial", [](Scene& s) { s.createObject("Dial").addComponent<Dial>(); }); },
                    &classes, "Dial", {}};
  ScriptWorld world(app);
  // Calls left by the previous run are dropped here, so afterwards the list holds just what this
  // script caused.
  Dial::calls.clear();
  return runScript(world, "start\n" + script);
}

TEST(Numbers, AnOperationsArgumentIsCheckedAgainstItsType) {
  // An int operation cuts 2.7 to 2, whereas a count such as frames refuses 2.5. The range is still
  // checked first, so 2147483648 is an error and not a wrapped value. 1e39 fits a double but not a
  // float, so level refuses it. A boolean has no range to leave: 1e300 is simply not zero, so it
  // means on.
  struct Case {
    const char* line;
    const char* call;  // what the operation received, or "" for a refusal
    const char* says;
  } cases[] = {
      {"call Dial.turn 2147483647", "turn 2147483647", ""},
      {"call Dial.turn -2147483648", "turn -2147483648", ""},
      {"call Dial.turn 2.7", "turn 2", ""},  // a number is cut to its whole part, as a binding does
      {"call Dial.turn 2147483648", "", "Dial.turn needs an integer from -2147483648 to 2147483647"},
      {"call Dial.turn -1e300", "", "Dial.turn needs an integer"},
      {"call Dial.level 3e38", "level 300000000549775575777803994281145270272.000000", ""},
      {"call Dial.level 1e39", "", "Dial.level needs a number from"},
      {"call Dial.level 1e300", "", "Dial.level needs a number from"},
      {"call Dial.power 1e300", "power on", ""},
      {"call Dial.power 0", "power off", ""},
      {"call Dial.power nope", "", "is not an integer, a boolean or a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Result r = runOnDial(c.line);
    // A case expects success exactly when its call text is not empty, and says matters only for a
    // refusal.
    EXPECT_EQ(r.ok, *c.call != '\0') << r.error;
    if (*c.call) {
      // Comparing the whole list also proves that the operation ran once and that no other one
      // ran.
      EXPECT_EQ(Dial::calls, std::vector<std::string>{c.call});
    } else {
      // A refused argument must stop the call itself, not just report an error after the operation
      // has run.
      EXPECT_TRUE(Dial::calls.empty());
      EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
  }
}

}  // namespace
}  // namespace pb::test
