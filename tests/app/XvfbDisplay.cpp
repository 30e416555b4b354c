/*
 * Runs one Xvfb child process per object and keeps the display name it chose. Start launches the
 * child with the write end of a pipe, reads the display number back, then probes that display's
 * Unix socket until a connection succeeds. Once the child runs, a failed Start ends in Stop, which
 * also runs first in Start and on destruction, so an object holds at most one child.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace nztest {

namespace {

bool ExecutableOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // With "/bin:" the last pass has start equal to the size and yields an empty entry, which is
  // skipped.
  while (start <= p.size()) {
    auto colon = p.find(':', start);
    std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

bool Accepts(int display) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  // The zeroed struct and the size minus one keep the path terminated.
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

XvfbDisplay::~XvfbDisplay() { Stop(); }

bool XvfbDisplay::Start(int width, int height, int depth) {
  Stop();
  if (!ExecutableOnPath("Xvfb")) {
    why_ = "Xvfb is not installed (tools/install-deps adds it)";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    why_ = "cannot make a pipe";
    return false;
  }
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Xvfb picks a free display number itself and writes it to the pipe once it listens.
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  // The write end lacks close-on-exec, so the child inherits it under the same number: 6 here
  // becomes "-displayfd 6".
  std::string fd = std::to_string(fds[1]);
  // Without -noreset the server would reset when its last client leaves, and the probe in Accepts
  // is such a client.
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers refer into args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    // Stop must not signal whatever a failed spawn left in pid_.
    pid_ = -1;
    why_ = "cannot start Xvfb";
    return false;
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // Polling in 100 ms slices lets the loop notice an early exit of the child.
    if (::poll(&p, 1, 100) > 0) {
      char buf[32];
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is already reaped, so its pid may be reused and must not be signalled.
      pid_ = -1;
      break;
    }
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (pid_ < 0 || number.empty()) {
    why_ = "Xvfb did not come up";
    Stop();
    return false;
  }
  int display = std::atoi(number.c_str());
  // Shares the 15-second deadline with the read loop above.
  while (!Accepts(display) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!Accepts(display)) {
    why_ = "Xvfb does not accept connections";
    Stop();
    return false;
  }
  name_ = ":" + std::to_string(display);
  return true;
}

void XvfbDisplay::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // Zero means still running; a reaped child or an error ends the wait.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  pid_ = -1;
  name_.clear();
}

}  // namespace nztest
