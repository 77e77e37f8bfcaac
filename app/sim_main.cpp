// prankbox-sim: runs the app headless from a scenario script and prints its
// trace as JSON lines. Usage: prankbox-sim [--prefs FILE] [--fps N] SCRIPT|-
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/headless/headless_host.h"
#include "platform/prefs/file_store.h"
#include "scenes/app.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: prankbox-sim [--prefs FILE] [--fps N] SCRIPT   (SCRIPT '-' reads standard input)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string prefsPath, scriptPath;
  int fps = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--prefs" && i + 1 < argc) prefsPath = argv[++i];
    else if (a == "--fps" && i + 1 < argc) {
      fps = std::atoi(argv[++i]);
      if (fps <= 0 || fps > 1000) return usage();
    } else if (a == "-h" || a == "--help") return usage() - 2;
    else if (scriptPath.empty() && (a == "-" || a[0] != '-')) scriptPath = a;
    else return usage();
  }
  if (scriptPath.empty()) return usage();

  std::stringstream script;
  if (scriptPath == "-") {
    script << std::cin.rdbuf();
  } else {
    std::ifstream f(scriptPath);
    if (!f) {
      std::fprintf(stderr, "prankbox-sim: cannot read %s\n", scriptPath.c_str());
      return 2;
    }
    script << f.rdbuf();
  }

  // Store errors reach the app's debug log; those before the app runs (a
  // damaged file found at load) are held until it boots.
  pb::HeadlessHost* hostPtr = nullptr;
  std::vector<std::string> earlyErrors;
  std::unique_ptr<pb::PrefsStore> store;
  if (prefsPath.empty()) store = std::make_unique<pb::MemoryStore>();
  else
    store = std::make_unique<pb::FileStore>(prefsPath, [&](std::string_view e) {
      if (hostPtr) hostPtr->reportStoreError(e);
      else earlyErrors.emplace_back(e);
    });

  pb::AppDefinition app{pb::installApp, &pb::appClasses(), pb::kFirstScene, pb::addAppServices};
  pb::HeadlessHost host(app, *store, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }, fps);
  hostPtr = &host;
  for (auto& e : earlyErrors) host.reportStoreError(e);

  std::string error;
  int line = 0;
  if (!host.interpreter().run(script.str(), error, line)) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", scriptPath == "-" ? "stdin" : scriptPath.c_str(), line, error.c_str());
    return 2;
  }
  return 0;
}
