// Crash-point trials: a child process rewrites the store in a loop and is
// killed (SIGKILL) at a random moment; the next launch must read the old or
// the new complete state, report nothing, and leave no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

#include "tests/prefs/file_store_fixture.h"

namespace pb {
namespace {

using namespace storetest;
using Values = std::map<std::string, int32_t>;

constexpr int kTrials = 100;
constexpr int kSlots = 16;  // the child's write i stores i under "step.<i % kSlots>"
constexpr int kPadding = 300;

Values padding() {
  Values v;
  for (int i = 0; i < kPadding; ++i) v["padding so that a write takes a while, key " + std::to_string(i)] = i;
  return v;
}

// The store after the child's first `writes` writes.
Values stateAfter(int writes) {
  Values v = padding();
  for (int i = 1; i <= writes; ++i) v["step." + std::to_string(i % kSlots)] = i;
  return v;
}

int temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

TEST_F(FileStoreTest, AKillDuringAWriteLeavesTheOldOrTheNewStateAndNoTemporaryFile) {
  {
    auto store = launch();
    for (const auto& [k, v] : padding()) store->set(k, v);
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  int written = 0, leftTemporaries = 0;
  std::set<int> states;
  for (int trial = 0; trial < kTrials; ++trial) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileStore store(path_.string(), nullptr);
      int from = 0;
      for (const auto& [k, v] : store.all())
        if (k.rfind("step.", 0) == 0 && v > from) from = v;
      for (int i = from + 1; i < from + 1000000; ++i) store.set("step." + std::to_string(i % kSlots), i);
      std::_Exit(0);
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    leftTemporaries += temporaries(dir_) > 0;

    auto store = launch();
    int last = 0;
    for (const auto& [k, v] : store->all())
      if (k.rfind("step.", 0) == 0 && v > last) last = v;
    ASSERT_TRUE(errors_.empty()) << "trial " << trial << ": " << errors_.front();
    ASSERT_EQ(store->all(), stateAfter(last)) << "trial " << trial << ": not a complete state";
    ASSERT_GE(last, written) << "trial " << trial << ": went back to an older state";
    EXPECT_EQ(temporaries(dir_), 0) << "trial " << trial;
    written = last;
    states.insert(last);
  }
  std::printf("kill trials: %d, writes completed: %d, distinct states read: %zu, kills that left a temporary file: %d\n",
              kTrials, written, states.size(), leftTemporaries);
  EXPECT_GT(states.size(), 1u) << "the kills never landed between writes";
}

}  // namespace
}  // namespace pb
