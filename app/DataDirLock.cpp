/*
 * Opens a lock file inside the data folder and keeps its descriptor in the object, because the
 * lock lasts only while that descriptor stays open.
 */
#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace nozzle {

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    error_ = "cannot create the folder: " + ec.message();
    return Result::Failed;
  }
  if (!std::filesystem::is_directory(dataDir, ec)) {
    error_ = "it is not a folder";
    return Result::Failed;
  }
  const std::string path = dataDir + "/nozzle.lock";
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which would
  // hold the lock after the game has ended.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot create " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc;
  do {
    rc = flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return Result::Locked;
  // errno is saved before close, which may overwrite it.
  const int err = errno;
  close(fd_);
  fd_ = -1;
  if (err == EWOULDBLOCK) return Result::InUse;
  error_ = "cannot lock " + path + ": " + std::strerror(err);
  return Result::Failed;
}

}  // namespace nozzle
