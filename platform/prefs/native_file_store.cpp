#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/prefs/file_store.h"

namespace pb {

namespace {

constexpr std::string_view kHeader = "prankbox-prefs 1";
constexpr int kMaxDamagedCopies = 1000;

// Length of the valid UTF-8 sequence starting at s[i], 0 when there is none
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
size_t utf8Length(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t n;
  uint32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (n > s.size() - i) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendEscaped(std::string& out, std::string_view key) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < key.size();) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    size_t n = isControl(c) ? 0 : utf8Length(key, i);
    if (c == '\\' || c == '=') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (n > 0) {
      out.append(key.substr(i, n));
      i += n;
      continue;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
    ++i;
  }
}

std::string serialize(const std::map<std::string, int32_t>& values) {
  std::string text(kHeader);
  text += '\n';
  char digits[16];
  for (const auto& [key, value] : values) {
    appendEscaped(text, key);
    text += '=';
    auto res = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, res.ptr);
    text += '\n';
  }
  return text;
}

// Reads one "escaped-key=value" line; false when it is anything else.
bool parseLine(std::string_view line, std::string& key, int32_t& value) {
  key.clear();
  size_t i = 0;
  while (i < line.size() && line[i] != '=') {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (isControl(c)) return false;
    if (c != '\\') {
      size_t n = utf8Length(line, i);
      if (n == 0) return false;
      key.append(line.substr(i, n));
      i += n;
      continue;
    }
    if (i + 1 >= line.size()) return false;
    switch (line[i + 1]) {
      case '\\': key += '\\'; break;
      case '=': key += '='; break;
      case 'n': key += '\n'; break;
      case 'r': key += '\r'; break;
      case 't': key += '\t'; break;
      case 'x': {
        if (i + 3 >= line.size()) return false;
        int hi = hexDigit(line[i + 2]), lo = hexDigit(line[i + 3]);
        if (hi < 0 || lo < 0) return false;
        key += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return false;
    }
    i += 2;
  }
  if (i == line.size()) return false;  // no '='
  std::string_view number = line.substr(i + 1);
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), end, value);
  return !number.empty() && ec == std::errc() && ptr == end;
}

// Parses a whole file into `out`; returns why it is damaged, or "" when it is sound.
std::string parse(std::string_view text, std::map<std::string, int32_t>& out) {
  if (text.empty()) return "empty file";
  if (text.back() != '\n') return "truncated last line";
  size_t pos = text.find('\n');
  if (text.substr(0, pos) != kHeader) return "unknown header";
  ++pos;
  std::string key;
  int32_t value = 0;
  for (int lineNo = 2; pos < text.size(); ++lineNo) {
    size_t end = text.find('\n', pos);
    if (!parseLine(text.substr(pos, end - pos), key, value)) {
      return "bad line " + std::to_string(lineNo);
    }
    if (!out.emplace(key, value).second) return "duplicate key on line " + std::to_string(lineNo);
    pos = end + 1;
  }
  return {};
}

std::string errnoText(int err) { return std::strerror(err); }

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

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

FileStore::FileStore(std::string path, ErrorSink onError)
    : path_(std::move(path)), onError_(std::move(onError)) {
  load();
}

std::optional<int32_t> FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileStore::set(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value && !unsaved_) return;
    it->second = value;
  }
  save();
}

void FileStore::clear() {
  if (values_.empty() && !unsaved_) return;
  values_.clear();
  save();
}

std::map<std::string, int32_t> FileStore::all() const { return values_; }

void FileStore::report(const std::string& line) const {
  if (onError_) onError_(line);
}

void FileStore::load() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) moveAside("unreadable: " + errnoText(errno));
    return;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      moveAside("unreadable: " + errnoText(err));
      return;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  std::map<std::string, int32_t> parsed;
  std::string why = parse(text, parsed);
  if (!why.empty()) {
    moveAside(why);
    return;
  }
  values_ = std::move(parsed);
}

void FileStore::moveAside(const std::string& why) {
  std::string head = "prefs file " + path_ + " is damaged (" + why + "), starting empty; ";
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    std::string target = path_ + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      report(head + "could not move it aside: " + errnoText(errno));
    } else {
      report(head + "kept as " + target);
    }
    return;
  }
  report(head + "could not move it aside: too many damaged copies");
}

void FileStore::save() {
  std::string text = serialize(values_);
  std::string temp = path_ + ".tmp-XXXXXX";
  auto fail = [&](const char* step, int err, bool removeTemp) {
    if (removeTemp) ::unlink(temp.c_str());
    unsaved_ = true;
    report("prefs file " + path_ + " not saved (" + step + ": " + errnoText(err) +
           "), keeping values in memory");
  };

  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail("create temporary file", errno, false);
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("write", err, true);
  }
  if (::close(fd) != 0) return fail("close", errno, true);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("replace", errno, true);

  // The rename is durable only once the directory entry is on disk. Some
  // filesystems cannot sync a directory (EINVAL); there is nothing more to do.
  int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail("open directory", errno, false);
  int synced = ::fsync(dir);
  int err = errno;
  ::close(dir);
  if (synced != 0 && err != EINVAL) return fail("sync directory", err, false);
  unsaved_ = false;
}

}  // namespace pb
