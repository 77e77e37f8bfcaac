#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "platform/prefs/file_store.h"
#include "platform/prefs/prefs_file_format.h"

namespace pb {

namespace {

constexpr int kMaxDamagedCopies = 1000;
constexpr int kMaxLinkHops = 40;
// A write's temporary file: the store's name, ".tmp-", the writer's
// process id, "-" and mkostemp's six characters. The first version wrote
// no process id.
constexpr std::string_view kTempSuffix = ".tmp-";
constexpr size_t kTempRandom = 6;
// A write takes milliseconds: a temporary file this old is left over.
constexpr time_t kStaleSeconds = 60;

std::string errnoText(int err) { return std::strerror(err); }

// Writes may be partial, so the loop drops the written prefix and goes on. On false, errno holds
// the reason the caller reports, which is why a zero-byte write sets one itself.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// "prefs" gives ".", "/prefs" gives "/" and "/a/prefs" gives "/a".
std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that `path` leads to through symbolic links (path itself when it
// is none; the last link of a loop, which then fails to open).
std::string followLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // One byte more than the reported length, so a result that fills the buffer shows that the
    // target may have been cut and is not used. Links that report size 0 get 256 bytes.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    // A relative target counts from the link's own directory: /a/p pointing to b/q becomes /a/b/q.
    path = target[0] == '/' ? target : directoryOf(path) + "/" + target;
  }
  return path;
}

// The process id in a temporary file's name past the store's prefix
// ("<pid>-XXXXXX"); 0 when the name has none (the first version's
// "XXXXXX"), -1 when it is not a name the store writes.
long writerOf(std::string_view tail) {
  if (tail.size() == kTempRandom) return 0;
  if (tail.size() <= kTempRandom + 1) return -1;
  size_t dash = tail.size() - kTempRandom - 1;
  if (tail[dash] != '-' || dash > 9) return -1;
  long pid = 0;
  for (char c : tail.substr(0, dash)) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 ? pid : -1;
}

// A temporary file is stale when the process that wrote it is gone or it
// is older than a write can take; another process's write in progress is
// left alone.
bool staleTemporary(long writer, const struct stat& st) {
  if (std::time(nullptr) - st.st_mtime > kStaleSeconds) return true;
  return writer > 0 && ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
}

std::string sizeLimitText() { return std::to_string(FileStore::kMaxFileBytes) + " bytes"; }

}  // namespace

FileStore::FileStore(std::string path, ErrorSink onError)
    : path_(std::move(path)), onError_(std::move(onError)) {
  load();
}

FileStore::~FileStore() { flush(); }

std::optional<int32_t> FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileStore::set(const std::string& key, int32_t value) {
  // The value goes into the map first so that the size of the resulting file can be measured; a
  // refusal below puts back the old value or erases the new key.
  auto [it, inserted] = values_.try_emplace(key, value);
  std::optional<int32_t> before;
  if (!inserted) {
    if (it->second == value && !unsaved_) return;
    before = it->second;
    it->second = value;
  }
  if (formatPrefsFile(values_).size() > kMaxFileBytes) {
    if (before) it->second = *before;
    else values_.erase(it);
    report("prefs key \"" + printableKey(key) + "\" not stored: the file would pass the store's limit of " +
           sizeLimitText());
    return;
  }
  save();
}

void FileStore::clear() {
  if (values_.empty() && !unsaved_) return;
  values_.clear();
  save();
}

std::map<std::string, int32_t> FileStore::all() const { return values_; }

void FileStore::flush() {
  // After a reported loss, a second call, such as the destructor's after an explicit flush,
  // neither writes nor reports again.
  if (!unsaved_ || lossReported_) return;
  std::string why = write(formatPrefsFile(values_));
  if (why.empty()) {
    unsaved_ = false;
    return;
  }
  lossReported_ = true;
  report("prefs file " + path_ + " not saved (" + why + "): the changes since its last save are lost");
}

void FileStore::report(const std::string& line) const {
  if (onError_) onError_(line);
}

void FileStore::load() {
  std::string file = followLinks(path_);
  removeStaleTemporaries(file);
  // Non-blocking: opening a FIFO must not wait for a writer.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) moveAside(path_, "unreadable: " + errnoText(errno));
    return;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    moveAside(path_, "unreadable: " + errnoText(err));
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    // The path itself goes aside: what a link leads to (a device) is left alone.
    moveAside(path_, "not a regular file");
    return;
  }
  const std::string tooLarge = "larger than the store's limit of " + sizeLimitText();
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    moveAside(file, tooLarge);
    return;
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      moveAside(file, "unreadable: " + errnoText(err));
      return;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxFileBytes) {  // grew while read
      ::close(fd);
      moveAside(file, tooLarge);
      return;
    }
  }
  ::close(fd);
  // Parsed into a separate map because the parser fills it line by line before it may fail;
  // values_ must stay empty for a damaged file.
  std::map<std::string, int32_t> parsed;
  std::string why = parsePrefsFile(text, parsed);
  if (!why.empty()) {
    moveAside(file, why);
    return;
  }
  values_ = std::move(parsed);
}

void FileStore::removeStaleTemporaries(const std::string& file) {
  std::string dir = directoryOf(file);
  std::string prefix = nameOf(file) + std::string(kTempSuffix);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    long writer = writerOf(name.substr(prefix.size()));
    if (writer < 0) continue;
    std::string temp = dir + "/" + std::string(name);
    struct stat st;
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && staleTemporary(writer, st)) ::unlink(temp.c_str());
  }
  ::closedir(d);
}

void FileStore::moveAside(const std::string& file, const std::string& why) {
  std::string head = "prefs file " + path_ + " is damaged (" + why + "), starting empty; ";
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    std::string target = file + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
    struct stat st;
    // lstat also sees a dangling link, so such a name counts as taken; rename could otherwise
    // replace an earlier copy. The first copy is .damaged, the second .damaged-2.
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(file.c_str(), target.c_str()) != 0) {
      report(head + "could not move it aside: " + errnoText(errno));
    } else {
      report(head + "kept as " + target);
    }
    return;
  }
  report(head + "could not move it aside: too many damaged copies");
}

bool FileStore::save() {
  std::string why = write(formatPrefsFile(values_));
  unsaved_ = !why.empty();
  if (unsaved_) report("prefs file " + path_ + " not saved (" + why + "), keeping values in memory");
  else lossReported_ = false;
  return !unsaved_;
}

std::string FileStore::write(const std::string& text) {
  // Through symbolic links: the file they lead to is replaced, and keeps its mode.
  std::string file = followLinks(path_);
  std::string temp = file + std::string(kTempSuffix) + std::to_string(::getpid()) + "-" + std::string(kTempRandom, 'X');
  auto failed = [&](const char* step, int err, bool removeTemp) {
    if (removeTemp) ::unlink(temp.c_str());
    return std::string(step) + ": " + errnoText(err);
  };

  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return failed("create temporary file", errno, false);
  struct stat old;
  bool keepMode = ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (!writeAll(fd, text) || ::fsync(fd) != 0 || (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0)) {
    int err = errno;
    ::close(fd);
    return failed("write", err, true);
  }
  if (::close(fd) != 0) return failed("close", errno, true);
  if (::rename(temp.c_str(), file.c_str()) != 0) return failed("replace", errno, true);

  // The rename is durable only once the directory entry is on disk. Some
  // filesystems cannot sync a directory (EINVAL); there is nothing more to do.
  int dir = ::open(directoryOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return failed("open directory", errno, false);
  int synced = ::fsync(dir);
  int err = errno;
  ::close(dir);
  if (synced != 0 && err != EINVAL) return failed("sync directory", err, false);
  return {};
}

}  // namespace pb
