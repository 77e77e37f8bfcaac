/*
 * Puts values into a store, closes or reopens it, and compares what a new instance reads from disk
 * with what the old one was given. The fixture supplies the directory, the path and launch(), and
 * gathers the reported errors in errors_, which grows over a whole test, so expected counts
 * include earlier steps. Write failures are provoked by blocking the path and lifting the block
 * again; damage is written straight into the file before a launch. Several tests also edit the
 * file behind an open store, which works because the store answers from memory and does not
 * reread.
 */
#include "platform/prefs/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/prefs/file_store_fixture.h"

namespace pb {
namespace {

using namespace std::string_literals;
using namespace storetest;

TEST_F(FileStoreTest, MissingFileIsAnEmptyStoreAndWritesNothing) {
  auto store = launch();
  EXPECT_TRUE(store->all().empty());
  EXPECT_EQ(store->get("anything"), std::nullopt);
  // Clearing a store that is already empty is no change, so even this call must not create the
  // file.
  store->clear();
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(dirEntries().empty());
}

TEST_F(FileStoreTest, HostileKeysAndInt32LimitsSurviveARelaunch) {
  // The s suffix keeps the keys with a zero byte whole; a plain literal would end at the zero.
  // Some keys look alike once escaped, such as a real line end and the two characters backslash
  // and n, and must stay distinct. Others are not valid UTF-8 or repeat the header line.
  const std::vector<std::string> keys = {
      "",          "=",          "a=b",          "==1",        "\n",           "a\nb",
      "\r",        "\r\n",       "\t",           "\\",         "\\n",          "\\=",
      "\\x41",     "\0"s,        "a\0b"s,        "\x01\x1f\x7f", " spaced ",   "prankbox-prefs 1",
      "héllo",     "日本語",     "🎉",           "\xff",       "\xc3",         "\xed\xa0\x80",
      "\xc0\xaf",  "a\\",        std::string(100000, 'k'),
  };
  const int32_t values[] = {INT32_MIN, INT32_MAX, 0, -1, 1, INT32_MIN + 1, INT32_MAX - 1};
  std::map<std::string, int32_t> expected;
  {
    auto store = launch();
    for (size_t i = 0; i < keys.size(); ++i) {
      // The seven values are used in rotation, so the key at index 7 gets INT32_MIN again and the
      // limits meet several kinds of key.
      int32_t v = values[i % std::size(values)];
      store->set(keys[i], v);
      expected[keys[i]] = v;
    }
    EXPECT_EQ(store->all(), expected);
  }
  // A key listed twice would fold into one entry and upset the line count below.
  ASSERT_EQ(expected.size(), keys.size());

  // The file is one header plus one line per key, with no raw control bytes.
  std::string text = readFile(path_);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(keys.size() + 1));
  // The cast matters where char is signed: bytes from 0x80 up would be negative, compare below
  // 0x20 and count as control bytes.
  EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) {
    return c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f);
  }));

  auto relaunched = launch();
  EXPECT_EQ(relaunched->all(), expected);
  for (const auto& key : keys) EXPECT_EQ(relaunched->get(key), expected[key]);
  // Neighbours of stored keys were never written.
  for (const char* absent : {"a", "b", "missing", "a=", "\\\\", "k"}) {
    EXPECT_EQ(relaunched->get(absent), std::nullopt) << absent;
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, EveryChangeReplacesTheFileAndLeavesNoTemporaryFiles) {
  auto store = launch();
  store->set("a", 1);
  struct stat before {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  store->set("b", 2);
  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  // A new file that exists beside the old one until it is renamed over it has another inode
  // number; writing in place would keep the number.
  EXPECT_NE(before.st_ino, after.st_ino) << "the file was rewritten in place";
  store->set("a", 3);
  EXPECT_EQ(dirEntries(), std::vector<std::string>{"prefs.txt"});
  EXPECT_EQ(launch()->all(), (std::map<std::string, int32_t>{{"a", 3}, {"b", 2}}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, UnchangedValuesWriteNothing) {
  auto store = launch();
  store->set("a", 1);
  const std::string marker = "prankbox-prefs 1\nmarker=7\n";
  // The store still holds a=1 in memory and knows nothing of this edit, so the marker survives
  // exactly as long as the store does not write.
  writeFile(path_, marker);  // any write by the store would replace this

  store->set("a", 1);
  EXPECT_EQ(readFile(path_), marker);
  // The counterpart of the step above: a real change does write, which shows that the marker would
  // have revealed one.
  store->set("a", 2);
  EXPECT_NE(readFile(path_), marker);

  store->clear();
  writeFile(path_, marker);
  store->clear();
  EXPECT_EQ(readFile(path_), marker);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, ClearPersistsAnEmptyStore) {
  launch()->set("a", 1);
  // The second store loads a from disk and adds b itself, so clear() has to drop loaded and new
  // values alike.
  auto store = launch();
  store->set("b", 2);
  store->clear();
  EXPECT_TRUE(store->all().empty());
  EXPECT_TRUE(launch()->all().empty());
  EXPECT_TRUE(errors_.empty());
}

// A write that fails keeps the values, reports it, leaves no temporary file
// behind, and succeeds on the next change once the obstacle is gone.
class FailedWriteTest : public FileStoreTest {
 protected:
  // Runs one failure and its recovery. block must make the next write fail, and unblock must bring
  // the directory back to holding prefs.txt alone, with its old content. The obstacle is the
  // caller's, so the same checks serve both kinds of failure.
  void checkRecovery(const std::function<void()>& block, const std::function<void()>& unblock) {
    auto store = launch();
    store->set("kept", 1);
    block();
    store->set("during", 2);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(store->all(), (std::map<std::string, int32_t>{{"kept", 1}, {"during", 2}}));
    unblock();
    // Checked after unblock because one of the obstacles parks the real file under a second name
    // until then.
    EXPECT_EQ(dirEntries(), std::vector<std::string>{"prefs.txt"});

    store->set("during", 2);  // same value, but the file is behind: written now
    EXPECT_EQ(errors_.size(), 1u);
    // The first store is still open here, so the values on disk come from the set() above and not
    // from a retry at close.
    EXPECT_EQ(launch()->all(), store->all());
  }
};

TEST_F(FailedWriteTest, ReadOnlyDirectory) {
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  // Tries the obstacle out by creating a file. Root is not bound by directory permissions, and the
  // write would then succeed where the test expects an error.
  bool blocked = !std::ofstream(dir_ / "probe");
  fs::remove(dir_ / "probe");
  // Restored before the skip, so that the directory can be cleaned up on either way out.
  fs::permissions(dir_, fs::perms::owner_all);
  if (!blocked) GTEST_SKIP() << "directory permissions do not bind this user (root)";

  checkRecovery([&] { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec); },
                [&] { fs::permissions(dir_, fs::perms::owner_all); });
}

// A file cannot be renamed over a directory, whoever the user is, so this failure is also tested
// where the permission case is skipped.
TEST_F(FailedWriteTest, TargetTakenByADirectory) {
  fs::path saved = dir_ / "saved";
  checkRecovery(
      [&] {
        fs::rename(path_, saved);
        fs::create_directory(path_);
      },
      [&] {
        fs::remove(path_);
        // The file that returns holds kept=1 alone, one change behind the values in memory.
        fs::rename(saved, path_);
      });
}

// Values a failed write left unsaved are written when the store closes, or
// reported lost in one line when they still cannot be.
TEST_F(FileStoreTest, UnsavedValuesAreRetriedAtCloseOrReportedLost) {
  fs::path saved = dir_ / "saved";
  auto block = [&] {
    fs::rename(path_, saved);
    fs::create_directory(path_);
  };
  auto unblock = [&] {
    fs::remove(path_);
    fs::rename(saved, path_);
  };
  auto store = launch();
  store->set("kept", 1);
  block();
  store->set("late", 2);
  ASSERT_EQ(errors_.size(), 1u);
  unblock();
  // Closing writes the late value. The count stays at 1 because a retry that succeeds reports
  // nothing.
  store.reset();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(launch()->all(), (std::map<std::string, int32_t>{{"kept", 1}, {"late", 2}}));

  store = launch();
  block();
  store->set("lost", 3);
  // The count goes from 1 to 2 with the failed set() and to 3 with this flush(), whose line
  // reports the loss. The close that follows must not add a fourth.
  store->flush();
  ASSERT_EQ(errors_.size(), 3u);
  EXPECT_NE(errors_[2].find("lost"), std::string::npos) << errors_[2];
  store.reset();  // said once
  EXPECT_EQ(errors_.size(), 3u);
  unblock();
  // The third value did not reach the disk, and the file that was moved away comes back with the
  // two earlier ones.
  EXPECT_EQ(launch()->all(), (std::map<std::string, int32_t>{{"kept", 1}, {"late", 2}}));
}

// The content is a std::string because one case holds a zero byte and another is empty.
struct Damage {
  const char* name;
  std::string content;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFileTest : public FileStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  const std::string& damaged = GetParam().content;
  writeFile(path_, damaged);
  auto store = launch();
  EXPECT_TRUE(store->all().empty());
  EXPECT_EQ(errors_.size(), 1u);
  // The file is moved, not copied, which leaves the path free for the next save.
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(readFile(path_.string() + ".damaged"), damaged);

  // The store works on, and a later damage does not overwrite the kept copy.
  store->set("fresh", 1);
  EXPECT_EQ(launch()->all(), (std::map<std::string, int32_t>{{"fresh", 1}}));
  writeFile(path_, "junk\n");
  EXPECT_TRUE(launch()->all().empty());
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(readFile(path_.string() + ".damaged"), damaged);
  EXPECT_EQ(readFile(path_.string() + ".damaged-2"), "junk\n");
}

// The first version's header carries no checksum, so a case that starts with it is refused for its
// lines and not for a checksum that fails to match.
const std::string kHead = "prankbox-prefs 1\n";

// Each case has one fault. In a\=1 the only = is escaped and belongs to the key, so no separator
// is left. \x41 is the letter A, so those two lines name one key twice. 2147483648 and -2147483649
// lie one step outside int32. The version 2 header is refused because its checksum is absent.
INSTANTIATE_TEST_SUITE_P(
    FileStore, DamagedFileTest,
    ::testing::Values(
        Damage{"EmptyFile", ""},
        Damage{"OtherHeader", "prefs 1\na=1\n"},
        Damage{"NewerVersion", "prankbox-prefs 2\na=1\n"},
        Damage{"HeaderWithoutLineEnd", "prankbox-prefs 1"},
        Damage{"TruncatedLine", kHead + "a=1\nb=2"},
        Damage{"GoodLinesThenBadLine", kHead + "a=1\nb=2\nbroken\n"},
        Damage{"EmptyLine", kHead + "a=1\n\n"},
        Damage{"MissingValue", kHead + "a=\n"},
        Damage{"ValueNotANumber", kHead + "a=12x\n"},
        Damage{"ValueWithPlus", kHead + "a=+1\n"},
        Damage{"ValueWithSpace", kHead + "a= 1\n"},
        Damage{"ValueJustMinus", kHead + "a=-\n"},
        Damage{"ValueAboveInt32", kHead + "a=2147483648\n"},
        Damage{"ValueBelowInt32", kHead + "a=-2147483649\n"},
        Damage{"UnknownEscape", kHead + "a\\q=1\n"},
        Damage{"ShortHexEscape", kHead + "a\\x4=1\n"},
        Damage{"BadHexEscape", kHead + "a\\xg0=1\n"},
        Damage{"EscapedSeparatorOnly", kHead + "a\\=1\n"},
        Damage{"BackslashAtLineEnd", kHead + "a\\\n"},
        Damage{"DuplicateKey", kHead + "a=1\na=2\n"},
        Damage{"DuplicateKeyByEscape", kHead + "A=1\n\\x41=2\n"},
        Damage{"WindowsLineEnds", "prankbox-prefs 1\r\na=1\r\n"},
        Damage{"RawTab", kHead + "a\tb=1\n"},
        Damage{"RawNul", kHead + "a\0b=1\n"s},
        Damage{"InvalidUtf8", kHead + "\xff\xfe=1\n"},
        Damage{"OverlongUtf8", kHead + "\xc0\xaf=1\n"},
        Damage{"Utf8Surrogate", kHead + "\xed\xa0\x80=1\n"},
        Damage{"CutUtf8", kHead + "\xe6\x97=1\n"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The first copy takes the plain suffix and later ones count from 2, so no copy replaces an
// earlier one.
TEST_F(FileStoreTest, RepeatedDamageKeepsEveryCopy) {
  for (int i = 1; i <= 3; ++i) {
    writeFile(path_, "bad " + std::to_string(i) + "\n");
    EXPECT_TRUE(launch()->all().empty());
  }
  EXPECT_EQ(errors_.size(), 3u);
  EXPECT_EQ(readFile(path_.string() + ".damaged"), "bad 1\n");
  EXPECT_EQ(readFile(path_.string() + ".damaged-2"), "bad 2\n");
  EXPECT_EQ(readFile(path_.string() + ".damaged-3"), "bad 3\n");
}

TEST_F(FileStoreTest, UnreadablePathIsMovedAside) {
  // A directory with something in it cannot be removed or overwritten in one step; it has to be
  // moved as a whole, content included.
  fs::create_directories(path_ / "inside");
  EXPECT_TRUE(launch()->all().empty());
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(fs::exists(path_.string() + ".damaged/inside"));
  launch()->set("a", 1);
  EXPECT_EQ(launch()->get("a"), 1);
  // Neither later launch adds an error, since the path was free for the first and held a sound
  // file for the second.
  EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace pb
