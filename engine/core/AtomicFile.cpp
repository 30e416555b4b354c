/*
 * Writes the bytes to a sibling file ending in .tmp, flushes and closes it, then renames it over
 * the target, so the target's name is touched only by the last step.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + std::strerror(errno);
    return false;
  }
  // The message is built before close and unlink, because either of them may overwrite errno.
  auto fail = [&](const char* what) {
    error = std::string(what) + " " + temp + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take fewer bytes than asked: if 6 of 10 go out, done becomes 6 and the next
    // round writes the remaining 4.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    done += static_cast<std::size_t>(n);
  }
  // On the disk before the name moves, so a power cut cannot leave an empty file under it.
  if (fsync(fd) != 0) return fail("cannot flush");
  if (close(fd) != 0) {
    error = "cannot close " + temp + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
