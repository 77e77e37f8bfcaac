// FileStore: the native preference store, every key in one small text file
// (format in prefs_file_format.h: one line per key under a checksummed
// first line).
//
// Built for what an app keeps in preferences: up to a few thousand keys,
// tens of kilobytes. Every change rewrites the whole file, and the file
// read at launch is held in memory (about ten times its size), so the store
// refuses to hold more than kMaxFileBytes: a larger file is damage, and a
// change that would make the file larger is refused with one error line
// (the stored values stay as they were).
//
// Every change rewrites the file by atomic replace (temporary file in the
// same directory, fsync, rename over the old file, fsync of the directory),
// so an interrupted write leaves the old or the new file. A temporary file
// names its writer's process id; one left by a write that was killed (its
// process gone, or older than a minute) is removed at the next launch,
// while another process's write in progress is left alone. Several
// processes may open the same file: each reads it at launch and every
// write replaces it whole, so the last write wins and none fails. The path
// may be a symbolic link: the file it leads to is rewritten, keeping its
// mode (a new file is private to its user, 0600). A change that leaves the
// values as they were writes nothing. A failed write keeps the values in
// memory, reports one error line and is retried on the next change and
// when the store closes; changes still unsaved then are reported lost in
// one more line.
//
// A file that does not read in full (damaged, checksum mismatch, too large)
// is moved aside to <path>.damaged (or <path>.damaged-N when that name is
// taken), reported in one error line, and the store starts empty; so is
// anything at the path that is not a regular file (a directory, a FIFO, a
// device), which is never opened for reading.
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
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // Loads `path`; a missing file is an empty store.
  FileStore(std::string path, ErrorSink onError);
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore() override;

  std::optional<int32_t> get(const std::string& key) const override;
  void set(const std::string& key, int32_t value) override;
  void clear() override;
  std::map<std::string, int32_t> all() const override;
  void flush() override;
  bool keeps() const override { return !unsaved_; }

 private:
  std::string path_;
  ErrorSink onError_;
  std::map<std::string, int32_t> values_;
  bool unsaved_ = false;      // the last write failed: the file lags behind memory
  bool lossReported_ = false;  // flush failed and said so

  void load();
  // Writes values_; false (reported) when the write failed.
  bool save();
  // Writes values_ to the file; the reason when that failed, else "".
  std::string write(const std::string& text);
  void moveAside(const std::string& file, const std::string& why);
  void removeStaleTemporaries(const std::string& file);
  void report(const std::string& line) const;
};

}  // namespace pb
