// Whatever bytes a script holds, every output line is one valid UTF-8 JSON
// object, and an error message is one line that repeats its input escaped
// and cut to a readable length; an overlong line is refused before it costs
// memory.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/utf8.h"
#include "platform/script/interpreter.h"
#include "tests/support/json_check.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// An empty string from jsonLineProblem means the line is good. EXPECT rather than ASSERT lets the
// loop go on, so one run shows each bad line with its raw text.
void expectValidLines(const Result& r) {
  for (const Line& l : r.lines) EXPECT_EQ(jsonLineProblem(l.raw), "") << l.raw;
}

// The bad input is of three kinds: bytes that cannot occur in UTF-8 (ff fe), a lead byte with
// nothing after it (c3), and a three-byte sequence cut after two (e6 97). Each bad byte becomes
// its own U+FFFD, so ff fe gives two marks and so does e6 97.
TEST(HostileText, BytesThatAreNotUtf8NeverReachTheTraceRaw) {
  Result r = runScript(
      "prefs set \"\xff\xfe key\" 1\nprefs set \"\xc3\" 2\nprefs dump\n"
      "ads revenue 0.5 \"Net\xe6\x97\"\nstart\nwait 3\nprefs dump\nstart ModeSelection\nframes 2\n"
      "get \"SelectionManager._ModeName\"\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(r.lines.size(), 10u);
  expectValidLines(r);
  auto dump = r.lines.front().raw;
  // The search is for the six characters of the JSON escape, not for the decoded character,
  // because raw is the line as printed. str() below likewise leaves escapes undecoded.
  EXPECT_NE(dump.find("\\ufffd\\ufffd key"), std::string::npos) << dump;
  bool revenue = false;
  for (auto& l : r.events("ads.banner.revenue")) revenue = revenue || l.str("network") == "Net\\ufffd\\ufffd";
  EXPECT_TRUE(revenue) << "the network's name is in the trace, its bad bytes replaced";
}

TEST(HostileText, AnErrorIsOneLineWithItsInputEscapedAndCut) {
  // 60000 bytes stays under the 65536-byte line limit, so these lines reach the error of the
  // command itself and not the refusal for length.
  const std::string huge(60000, 'x');
  // The doubled backslashes put the two characters \n into the script, so each entry is still one
  // script line. The line break appears only once the quoted word is read, and the error then has
  // to escape it again.
  const std::string scripts[] = {
      "show \"a\\nb\"",
      "click \"line\\rbreak\"",
      "load \"\xff\\n\"",
      "get \"Nobody\\n.field\"",
      "get \"SelectionManager.no\\nsuch\"",
      "call \"SelectionManager.\\tFly\"",
      "wait \"1\\n\"",
      "frames \"" + huge + "\"",
      "show " + huge,
      "get " + huge + ".x",
      "start " + huge,  // found by the fuzz target: the host's own message
      "\"fly\\naway\"",
      "prefs set k \"1\\n\"",
      "touch \"\\n\" began 0 0",
      "camera add Back rear 640 480 \"\\nupside\"",
  };
  for (const std::string& line : scripts) {
    SCOPED_TRACE(line.substr(0, 60));
    Result r = runScript("start ModeSelection\nframes 1\n" + line + "\n");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 3);
    EXPECT_EQ(r.error.find_first_of("\n\r"), std::string::npos) << r.error;
    EXPECT_TRUE(validUtf8(r.error)) << r.error;
    // The bound covers the whole message, the words around the quoted input included.
    EXPECT_LT(r.error.size(), 400u) << r.error.substr(0, 400);
    expectValidLines(r);
  }
  Result cut = runScript("start\nshow " + huge + "\n");
  // The count is the length of the full input, not of the part that is kept.
  EXPECT_NE(cut.error.find("...\" (60000 bytes)"), std::string::npos) << cut.error.substr(0, 200);
}

TEST(HostileText, AnUnknownEscapeIsAnErrorOnItsLineBeforeAnythingRuns) {
  Result bad = runScript("start\nframes 1\nprefs set \"a\\qb\" 1\n");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.errorLine, 3);
  EXPECT_NE(bad.error.find("unknown escape"), std::string::npos) << bad.error;
  EXPECT_TRUE(bad.lines.empty()) << "refused while the script is checked";
  // Every documented escape still reads as itself.
  Result good = runScript("prefs set \"q\\\"b\\\\s\\nn\\tt\\rr\\0z\" 1\nprefs dump\n");
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_NE(good.lines.front().raw.find("q\\\"b\\\\s\\nn\\tt\\rr\\u0000z"), std::string::npos)
      << good.lines.front().raw;
}

TEST(HostileText, AnOverlongLineIsRefusedWithItsLength) {
  // One byte over the limit is the shortest line refused. The line break is not counted, as the
  // accepted line below shows with # and limit - 1 further bytes.
  const std::string longLine(Interpreter::kMaxLineBytes + 1, 'x');
  Result r = runScript("start\n" + longLine + "\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorLine, 2);
  EXPECT_NE(r.error.find("at most 65536"), std::string::npos) << r.error.substr(0, 200);
  EXPECT_TRUE(r.lines.empty()) << "refused while the script is checked, before anything runs";
  // A line at the limit is fine.
  Result atLimit = runScript("start\n#" + std::string(Interpreter::kMaxLineBytes - 1, 'x') + "\nframes 1\n");
  EXPECT_TRUE(atLimit.ok) << atLimit.error.substr(0, 200);
}

}  // namespace
}  // namespace pb::test
