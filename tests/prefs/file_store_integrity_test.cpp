// The store finds damage instead of loading wrong content: every cut and
// every single-byte change of a file it wrote; files of the first version
// (no checksum) still load; and it holds no more than its size limit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/prefs/file_store_fixture.h"

namespace pb {
namespace {

using namespace storetest;

class IntegrityTest : public FileStoreTest {
 protected:
  // Loads `text` as the file; true when the store took it as sound.
  bool loadsSilently(const std::string& text) {
    // Each attempt starts from an empty directory, so a copy kept aside by the attempt before
    // cannot affect this one.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    writeFile(path_, text);
    errors_.clear();
    auto store = launch();
    bool silent = errors_.empty();
    if (!silent) {
      // An error must come with no values at all: lines read before the damage are not kept.
      EXPECT_TRUE(store->all().empty());
    }
    EXPECT_LE(errors_.size(), 1u);
    return silent;
  }
  // The inner scope closes the store before the file is read back. The keys bring in a separator,
  // a backslash, a line end, a multi-byte character and the empty key, so cuts and changes also
  // land inside escapes.
  std::string written() {
    {
      auto store = launch();
      store->set("volume", 7);
      store->set("a=b\\c\n", -2147483647);
      store->set("héllo", 12345);
      store->set("", 0);
      store->set("unlocked.TimeBomb", 1);
    }
    return readFile(path_);
  }
};

TEST_F(IntegrityTest, EveryCutAndEverySingleByteChangeOfAWrittenFileIsFound) {
  const std::string good = written();
  ASSERT_TRUE(loadsSilently(good));
  int silent = 0, tried = 0;
  auto attempt = [&](const std::string& text, const std::string& what) {
    ++tried;
    if (loadsSilently(text)) {
      ++silent;
      ADD_FAILURE() << what << " loaded silently";
    }
  };
  // Cut 0 leaves an empty file; the full length is left out because that is the sound file itself.
  for (size_t cut = 0; cut < good.size(); ++cut) attempt(good.substr(0, cut), "cut at " + std::to_string(cut));
  for (size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = good;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      attempt(flipped, "bit " + std::to_string(bit) + " of byte " + std::to_string(i));
    }
    const unsigned char c = static_cast<unsigned char>(good[i]);
    // Held as int so that the neighbours of the extreme bytes wrap when cast: for c = 0xff, c + 1
    // is 256 and becomes 0x00; for c = 0x00, c - 1 is -1 and becomes 0xff.
    const int replacements[] = {0x00, '\n', '=', '\\', '0', '9', 'a', 'f', 'z', ' ', 0x80, 0xff, c + 1, c - 1};
    for (int r : replacements) {
      // Putting the same byte back gives the sound file, which would load and count as a miss.
      if (static_cast<unsigned char>(r) == c) continue;
      std::string replaced = good;
      replaced[i] = static_cast<char>(r);
      attempt(replaced, "byte " + std::to_string(i) + " replaced by " + std::to_string(r & 0xff));
    }
  }
  EXPECT_EQ(silent, 0) << "of " << tried;
}

TEST_F(IntegrityTest, AFileOfTheFirstVersionLoadsAndIsRewrittenWithAChecksum) {
  // On disk the second line reads a\=b=3: the escaped = belongs to the key and the next one ends
  // it, which gives key a=b with value 3.
  writeFile(path_, "prankbox-prefs 1\na\\=b=3\nvolume=7\n");
  auto store = launch();
  EXPECT_EQ(store->all(), (std::map<std::string, int32_t>{{"a=b", 3}, {"volume", 7}}));
  store->set("new", 1);
  EXPECT_EQ(readFile(path_).rfind("prankbox-prefs 2 ", 0), 0u) << readFile(path_);
  EXPECT_EQ(launch()->all(), (std::map<std::string, int32_t>{{"a=b", 3}, {"new", 1}, {"volume", 7}}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(IntegrityTest, AFileLargerThanTheLimitIsKeptAside) {
  std::string big = "prankbox-prefs 1\n";
  // Stops at the first length above the limit. The lines are well formed and their keys distinct,
  // so size is the one reason to refuse the file.
  for (int i = 0; big.size() <= FileStore::kMaxFileBytes; ++i) big += "key" + std::to_string(i) + "=1\n";
  writeFile(path_, big);
  EXPECT_TRUE(launch()->all().empty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("limit"), std::string::npos) << errors_[0];
  EXPECT_EQ(readFile(path_.string() + ".damaged"), big);
}

TEST_F(IntegrityTest, AChangeThatWouldPassTheLimitIsRefusedAndTheStoreKeepsItsValues) {
  // Leaves 200 bytes for everything else in the file, too few for the 300-byte key set below.
  const std::string large(FileStore::kMaxFileBytes - 200, 'k');
  auto store = launch();
  store->set(large, 1);
  store->set("small", 2);
  ASSERT_TRUE(errors_.empty());
  store->set(std::string(300, 'x'), 3);
  store->set("small", -2147483648);  // fits: the value grows by a few bytes
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("limit"), std::string::npos) << errors_[0];
  EXPECT_LT(errors_[0].size(), 300u) << "the key is cut in the message";
  const std::map<std::string, int32_t> kept{{large, 1}, {"small", -2147483648}};
  EXPECT_EQ(store->all(), kept);
  EXPECT_EQ(launch()->all(), kept);
  // The relaunch read a file close to the limit without a new error; the one counted is still the
  // refusal.
  EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace pb
