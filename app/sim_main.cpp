// prankbox-sim: runs the app headless from a scenario script and prints its
// trace as JSON lines. Usage: prankbox-sim [--prefs FILE] [--fps N] SCRIPT|-
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/prefs/file_store.h"
#include "platform/script/numbers.h"
#include "scenes/app.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: prankbox-sim [--prefs FILE] [--fps N] SCRIPT   (SCRIPT '-' reads standard input, N from 1 to 1000)\n");
  return 2;
}

// Reads the whole script ('-': standard input); false with the reason.
bool readScript(const std::string& path, std::string& out, std::string& why) {
  int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);  // a directory: EISDIR
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return why.empty();
}

// The trace on standard output; remembers the first failed write (full
// disk, closed output) so that the run does not end as a success.
struct TraceOutput {
  int error = 0;
  void write(std::string_view line) {
    if (error) return;
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fputc('\n', stdout) == EOF)
      error = errno ? errno : EIO;
  }
  bool finish() {
    if (!error && (std::fflush(stdout) != 0 || std::ferror(stdout))) error = errno ? errno : EIO;
    if (error) std::fprintf(stderr, "prankbox-sim: cannot write the trace: %s\n", std::strerror(error));
    return !error;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string prefsPath, scriptPath;
  int fps = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--prefs" && i + 1 < argc) prefsPath = argv[++i];
    else if (a == "--fps" && i + 1 < argc) {
      if (!pb::readWhole(argv[++i], 1, 1000, fps)) return usage();
    } else if (a == "-h" || a == "--help") return usage() - 2;
    else if (scriptPath.empty() && (a == "-" || a[0] != '-')) scriptPath = a;
    else return usage();
  }
  if (scriptPath.empty()) return usage();

  std::string script, why;
  if (!readScript(scriptPath, script, why)) {
    std::fprintf(stderr, "prankbox-sim: cannot read %s: %s\n", scriptPath.c_str(), why.c_str());
    return 2;
  }

  // Store errors reach the app's debug log; those before the app runs (a
  // damaged file found at load) are held until it boots, and those after a
  // run that never started go to standard error.
  pb::HeadlessHost* hostPtr = nullptr;
  bool ended = false;
  std::vector<std::string> earlyErrors;
  std::unique_ptr<pb::PrefsStore> store;
  if (prefsPath.empty()) store = std::make_unique<pb::MemoryStore>();
  else
    store = std::make_unique<pb::FileStore>(prefsPath, [&](std::string_view e) {
      if (ended && !(hostPtr && hostPtr->engine())) std::fprintf(stderr, "prankbox-sim: %.*s\n", static_cast<int>(e.size()), e.data());
      else if (hostPtr) hostPtr->reportStoreError(e);
      else earlyErrors.emplace_back(e);
    });

  TraceOutput output;
  pb::AppDefinition app{pb::installApp, &pb::appClasses(), pb::kFirstScene, pb::addAppServices};
  pb::HeadlessHost host(app, *store, [&](std::string_view line) { output.write(line); }, fps);
  hostPtr = &host;
  for (auto& e : earlyErrors) host.reportStoreError(e);

  std::string error;
  int line = 0;
  bool ran = host.interpreter().run(script, error, line);
  host.printHeldStoreErrors();  // a script that never started still reports a damaged store
  ended = true;
  store->flush();  // what a failed write left unsaved, while the app can still log it
  hostPtr = nullptr;
  bool written = output.finish();
  if (!ran) {
    std::fprintf(stderr, "%s:%d: %s\n", scriptPath == "-" ? "stdin" : scriptPath.c_str(), line, error.c_str());
    return 2;
  }
  return written ? 0 : 2;
}
