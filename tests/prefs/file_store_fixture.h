// A directory of its own per test holding one preference file, and the
// store opened on it as the app opens it at launch (its error lines kept).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/file_store.h"

namespace pb::storetest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("pb-file-store-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "prefs.txt";
  }

  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
    for (const auto& line : errors_) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << "error is not one line: " << line;
    }
  }

  // A store on the test's file, as the app would open it at launch.
  std::unique_ptr<FileStore> launch() {
    return std::make_unique<FileStore>(path_.string(),
                                       [this](std::string_view line) { errors_.emplace_back(line); });
  }

  std::vector<std::string> dirEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path path_;
  std::vector<std::string> errors_;
};

}  // namespace pb::storetest
