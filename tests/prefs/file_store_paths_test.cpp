// What the store finds at its path: stale temporary files of a killed
// write, things that are not regular files, symbolic links, file modes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/prefs/file_store_fixture.h"

namespace pb {
namespace {

using namespace storetest;
using Values = std::map<std::string, int32_t>;

// Compares the whole directory listing with the names expected to stay, so a file wrongly removed
// and a file wrongly kept both fail it. The store saved at the start must also come through with
// its value.
TEST_F(FileStoreTest, StaleTemporaryFilesOfTheStoreAreRemovedAtLaunch) {
  launch()->set("a", 1);
  pid_t gone = ::fork();  // a process id that is free once the child is reaped
  if (gone == 0) std::_Exit(0);
  ::waitpid(gone, nullptr, 0);
  // The parent's id stands for a process that is running but is not the one opening the store.
  const std::string live = std::to_string(::getppid()), dead = std::to_string(gone);
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  struct Case {
    std::string name;
    bool old;  // written two minutes ago
    bool kept;
  } cases[] = {
      {"prefs.txt.tmp-" + dead + "-Ab12Cd", false, false},  // its writer is gone
      {"prefs.txt.tmp-" + live + "-Ab12Cd", false, true},   // a write in progress elsewhere
      {"prefs.txt.tmp-" + live + "-Zz12Cd", true, false},   // no write takes a minute
      {"prefs.txt.tmp-Ab12Cd", true, false},                // the first version's name, left over
      {"prefs.txt.tmp-zzzzzz", false, true},                // ... perhaps still being written
      {"prefs.txt.tmp-short", true, true},                  // not a name the store writes
      {"prefs.txt.tmp-0-Ab12Cd", true, true},
      {"other.txt.tmp-" + dead + "-Ab12Cd", true, true},    // another store's
  };
  // These two are not in the table: the store's own file, and a directory that has to be made
  // separately because each case writes a file.
  std::vector<std::string> expected{"prefs.txt", "prefs.txt.tmp-dir123"};
  for (const Case& c : cases) {
    writeFile(dir_ / c.name, "partial");
    // A file just written already has a fresh time, so only the old ones are set back.
    if (c.old) fs::last_write_time(dir_ / c.name, old);
    if (c.kept) expected.push_back(c.name);
  }
  fs::create_directory(dir_ / "prefs.txt.tmp-dir123");
  // As old as the files that are removed, so its age cannot be what keeps it.
  fs::last_write_time(dir_ / "prefs.txt.tmp-dir123", old);
  EXPECT_EQ(launch()->all(), (Values{{"a", 1}}));
  // dirEntries() returns sorted names, so the order here has to match.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dirEntries(), expected);
  EXPECT_TRUE(errors_.empty());
}

// Opens the store in a child process, so that a store that waits forever
// fails the test instead of hanging it; returns the child's error count.
int errorsOfALaunchWithin(const fs::path& path, unsigned seconds) {
  pid_t child = ::fork();
  // SIGALRM ends a process by default, so a child stuck in the open below dies of a signal, which
  // the parent tells apart from a normal exit.
  if (child == 0) {
    ::alarm(seconds);
    int errors = 0;
    FileStore store(path.string(), [&](std::string_view) { ++errors; });
    // The exit status carries the count back, since the child's memory is its own copy; it holds 0
    // to 255. _Exit skips the exit handlers inherited from the test process.
    std::_Exit(errors);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the store did not open within " << seconds << " s (signal " << WTERMSIG(status) << ")";
    // No exit status is negative, so the caller's comparison fails as well.
    return -1;
  }
  return WEXITSTATUS(status);
}

struct NotAFile {
  const char* name;
  void (*make)(const fs::path&);
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

class NotARegularFileTest : public FileStoreTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotARegularFileTest, IsRefusedWithOneErrorAndMovedAside) {
  GetParam().make(path_);
  ASSERT_EQ(errorsOfALaunchWithin(path_, 10), 1);  // else the path would still block this process
  struct stat st;
  // lstat looks at the link itself; stat would follow it to the device and say nothing about the
  // path.
  EXPECT_NE(::lstat(path_.c_str(), &st), 0) << "still at the path";
  EXPECT_EQ(::lstat((path_.string() + ".damaged").c_str(), &st), 0) << "not kept aside";
  auto store = launch();
  store->set("a", 1);
  EXPECT_EQ(launch()->all(), (Values{{"a", 1}}));
  ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// The last argument makes each name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FileStore, NotARegularFileTest,
    ::testing::Values(NotAFile{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
                      NotAFile{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
                      NotAFile{"Socket",
                               [](const fs::path& p) {
                                 int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                 sockaddr_un addr{};
                                 addr.sun_family = AF_UNIX;
                                 // Strictly less, which leaves room for the terminating null that
                                 // strcpy adds.
                                 ASSERT_LT(p.string().size(), sizeof addr.sun_path);
                                 std::strcpy(addr.sun_path, p.c_str());
                                 // Binding creates the socket's entry in the file system, and
                                 // closing the descriptor does not remove it, so the launch still
                                 // finds it.
                                 ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                                 ::close(fd);
                               }}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

struct Link {
  const char* name;
  const char* target;   // under the test's directory
  const char* via;      // a second link between, or ""
  bool exists;          // the target holds a store before the launch
};
void PrintTo(const Link& c, std::ostream* os) { *os << c.name; }

class SymbolicLinkTest : public FileStoreTest, public ::testing::WithParamInterface<Link> {};

// Saving writes through to the file the link leads to; the link stays.
TEST_P(SymbolicLinkTest, SavingWritesThroughToTheLinksTarget) {
  const Link& c = GetParam();
  // Made in every case: with "Dangling" the file is absent but its directory is there to save
  // into.
  fs::create_directories(dir_ / "real");
  fs::path target = dir_ / c.target;
  Values before;
  if (c.exists) {
    FileStore(target.string(), nullptr).set("old", 1);
    before = {{"old", 1}};
  }
  if (*c.via) {
    // A relative target is resolved from the link's own directory, so neither needs the dir_
    // prefix. "ThroughASecondLink" gives prefs.txt -> hop -> real/prefs.txt.
    fs::create_symlink(c.target, dir_ / c.via);
    fs::create_symlink(c.via, path_);
  } else {
    fs::create_symlink(c.target, path_);
  }
  auto store = launch();
  // For "Dangling" this is the empty map: a link to nothing opens as an empty store, without an
  // error line.
  EXPECT_EQ(store->all(), before);
  store->set("new", 2);
  before["new"] = 2;
  EXPECT_TRUE(fs::is_symlink(path_));
  // Opened by its real path, so the values are shown to be in the target and not in a file that
  // replaced the link.
  EXPECT_EQ(FileStore(target.string(), nullptr).all(), before);
  EXPECT_EQ(launch()->all(), before);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(errors_.empty());
  for (const auto& e : fs::directory_iterator(dir_ / "real"))
    EXPECT_EQ(e.path().filename(), fs::path(c.target).filename()) << "left behind";
}

INSTANTIATE_TEST_SUITE_P(FileStore, SymbolicLinkTest,
                         ::testing::Values(Link{"Relative", "real/prefs.txt", "", true},
                                           Link{"ThroughASecondLink", "real/prefs.txt", "hop", true},
                                           Link{"Dangling", "real/prefs.txt", "", false}),
                         [](const ::testing::TestParamInfo<Link>& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, ADamagedFileBehindALinkIsKeptAsideAndTheLinkStays) {
  fs::create_directories(dir_ / "real");
  writeFile(dir_ / "real/prefs.txt", "junk\n");
  fs::create_symlink("real/prefs.txt", path_);
  auto store = launch();
  EXPECT_EQ(errors_.size(), 1u);
  // The copy lies beside the link's target, not beside the link.
  EXPECT_EQ(readFile(dir_ / "real/prefs.txt.damaged"), "junk\n");
  store->set("a", 1);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(FileStore((dir_ / "real/prefs.txt").string(), nullptr).all(), (Values{{"a", 1}}));
}

TEST_F(FileStoreTest, SavingKeepsTheFilesMode) {
  auto modeOf = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    return st.st_mode & 07777;
  };
  auto store = launch();
  store->set("a", 1);
  EXPECT_EQ(modeOf(path_), 0600u) << "a new store is private";
  int value = 1;
  // 0444 denies writing even to the owner, yet the save has to succeed and leave the mode at 0444.
  // Each round stores a new number, so value goes from 1 to 6.
  for (mode_t mode : {0644, 0444, 0640, 0604, 0600}) {
    ::chmod(path_.c_str(), mode);
    store->set("a", ++value);
    EXPECT_EQ(modeOf(path_), mode);
  }
  fs::create_directories(dir_ / "real");
  fs::rename(path_, dir_ / "real/prefs.txt");
  fs::create_symlink("real/prefs.txt", path_);
  ::chmod((dir_ / "real/prefs.txt").c_str(), 0444);
  launch()->set("a", ++value);
  EXPECT_EQ(modeOf(dir_ / "real/prefs.txt"), 0444u) << "through a link";
  // The modes alone would not show that the saves took place; this reads back 7, written through
  // the link to the read-only file.
  EXPECT_EQ(launch()->get("a"), value);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace pb
