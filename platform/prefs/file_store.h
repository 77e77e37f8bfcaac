// FileStore: the native preference store, every key in one small text file.
//
// File format, version 1 (UTF-8 text, every line ends in '\n'):
//
//   prankbox-prefs 1
//   <escaped key>=<value>
//   ...
//
// One line per key, in key order. The value is a decimal int32
// (-2147483648 to 2147483647). In the key a backslash is written as two
// backslashes, '=' as backslash-'=', newline, carriage return and tab as
// backslash-n, -r, -t, and any other control byte, DEL or byte that is not
// part of valid UTF-8 as backslash-x and two hex digits. Everything else,
// non-ASCII UTF-8 included, is written as is, so any key round-trips and the
// file stays readable.
//
// Every change rewrites the whole file by atomic replace (temporary file in
// the same directory, fsync, rename over the old file, fsync of the
// directory), so an interrupted write leaves the old or the new file. A
// change that leaves the values as they were writes nothing. A failed write
// keeps the values in memory, reports one error line and is retried on the
// next change. A file that does not parse in full is moved aside to
// <path>.damaged (or <path>.damaged-N when that name is taken), reported in
// one error line, and the store starts empty.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_store.h"

namespace pb {

class FileStore : public PrefsStore {
 public:
  using ErrorSink = std::function<void(std::string_view)>;

  // Loads `path`; a missing file is an empty store.
  FileStore(std::string path, ErrorSink onError);
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  std::optional<int32_t> get(const std::string& key) const override;
  void set(const std::string& key, int32_t value) override;
  void clear() override;
  std::map<std::string, int32_t> all() const override;

 private:
  std::string path_;
  ErrorSink onError_;
  std::map<std::string, int32_t> values_;
  bool unsaved_ = false;  // the last write failed: the file lags behind memory

  void load();
  void save();
  void moveAside(const std::string& why);
  void report(const std::string& line) const;
};

}  // namespace pb
