// Every component class in the app's source folders is known to the
// scenario runner (a class whose table was never registered could not be
// reached by `call` or `get`, and its statics would survive a relaunch).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "scenes/app.h"

namespace pb {
namespace {

std::vector<std::string> componentClassesIn(const std::filesystem::path& dir) {
  static const std::regex decl(R"(class\s+(\w+)\s*:\s*public\s+ComponentOf<)");
  std::vector<std::string> names;
  if (!std::filesystem::exists(dir)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it) names.push_back((*it)[1]);
  }
  return names;
}

TEST(Classes, EveryComponentClassOfTheAppIsRegistered) {
  const std::filesystem::path root = PB_SOURCE_DIR;
  int seen = 0;
  for (const char* folder :
       {"platform", "shell", "audio", "gunrange", "explosives", "scifi", "gadgets", "menufx", "ads", "scenes"}) {
    for (const std::string& name : componentClassesIn(root / folder)) {
      ++seen;
      EXPECT_NE(appClasses().find(name), nullptr) << name << " (in " << folder << "/) is not registered";
    }
  }
  EXPECT_GT(seen, 30);  // the scan found the app's classes at all
}

TEST(Classes, EachNameIsRegisteredOnce) {
  std::map<std::string, int> count;
  for (const ClassInfo* c : appClasses().all()) ++count[c->name];
  for (const auto& [name, n] : count) EXPECT_EQ(n, 1) << name;
}

}  // namespace
}  // namespace pb
