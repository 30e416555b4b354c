#pragma once
// One running game per data folder: an exclusive lock (flock) on the file "nozzle.lock" in it,
// held for the whole run. A second game on the same folder would overwrite the first one's saves
// with its own older values. The kernel drops the lock when the process ends, also on a crash.
#include <string>

namespace nozzle {

class DataDirLock {
 public:
  enum class Result { Locked, InUse, Failed };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Creates the folder when missing and takes the lock without waiting.
  Result Acquire(const std::string& dataDir);
  // Why Acquire failed (Failed), in words.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace nozzle
