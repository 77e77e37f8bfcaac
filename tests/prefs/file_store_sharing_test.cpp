// Several processes on one store file: a writer saving in a loop while
// other processes open the same file again and again (as read-only runs
// of the scenario runner do). Opening the store must never take away the
// writer's temporary file, so every save of the writer succeeds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tests/prefs/file_store_fixture.h"

namespace pb {
namespace {

using namespace storetest;

constexpr int kSaves = 300;
constexpr int kPadding = 200;  // so that a save takes a while

TEST_F(FileStoreTest, OpeningTheStoreElsewhereNeverBreaksAWriteInProgress) {
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int failed = 0;
    FileStore store(path_.string(), [&failed](std::string_view) { ++failed; });
    for (int i = 0; i < kPadding; ++i) store.set("padding key " + std::to_string(i), i);
    for (int i = 1; i <= kSaves; ++i) store.set("step", i);
    std::_Exit(std::min(failed, 255));
  }
  int status = 0, opened = 0;
  for (; ::waitpid(writer, &status, WNOHANG) == 0; ++opened) launch();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the writer that failed";
  EXPECT_EQ(launch()->get("step"), kSaves) << "the last save is in the file";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_GT(opened, 10) << "the store was opened while the writer saved";
}

}  // namespace
}  // namespace pb
