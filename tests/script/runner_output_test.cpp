// The runner's contract seen from outside: a run that fails never exits 0,
// and says why on standard error, in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// path is handed to the runner.
fs::path scriptFile(const std::string& text) {
  fs::path p = fs::path(tempPrefsPath("runner-output")).parent_path() / "script.txt";
  std::ofstream(p) << text;
  return p;
}

TEST(RunnerOutput, AFailureExitsWithAnErrorAndOneLineSayingWhy) {
  fs::path dir = fs::path(tempPrefsPath("runner-dir")).parent_path();
  fs::path script = scriptFile("start\nwait 1\n");
  // The arguments carry shell redirections: writes to /dev/full fail as on a full disk, and `>&-`
  // starts the runner with no standard output. The frame rate is 2^32 + 1, which would pass as 1
  // if it were cut to 32 bits.
  struct Case {
    const char* name;
    std::string arguments;
    const char* says;
  } cases[] = {
      {"a directory as the script", dir.string(), "Is a directory"},
      {"a missing script", (dir / "missing.txt").string(), "cannot read"},
      {"standard output full", script.string() + " >/dev/full", "cannot write the trace"},
      {"standard output closed", script.string() + " >&-", "cannot write the trace"},
      {"a frame rate out of range", "--fps 4294967297 " + script.string(), "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runSimCommand(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    // The first newline must be the last character. Empty text would pass too, since npos equals 0
    // - 1 in size_t, but the search for `says` has already failed it.
    EXPECT_EQ(r.error.find('\n'), r.error.size() - 1) << r.error;
  }
  Result fine = runSimCommand(script.string() + " >/dev/null");
  EXPECT_EQ(fine.exitCode, 0) << fine.error;
  EXPECT_TRUE(fine.error.empty()) << fine.error;
}

}  // namespace
}  // namespace pb::test
