/*
 * Starts a program with fork and execve, and collects its exit state and output once it ends. The
 * constructor makes a private folder for the output files; the destructor removes it after killing
 * a child that has not been reaped. Running and Wait both end in Reap, which fills the result a
 * single time. From then on reaped_ keeps every method away from the process id.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nztest {

namespace {
// 2026-03-02 12:00 UTC.
constexpr const char* kPinnedClock = "NOZZLE_CLOCK_START=1772452800";

// This process's environment, then `extra`; a later NAME=value replaces an earlier one.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
  std::vector<std::string> more{kPinnedClock};
  more.insert(more.end(), extra.begin(), extra.end());
  for (const std::string& entry : more) {
    // The name keeps its '=', so replacing "A=" leaves "AB=1" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
    // Appending after the erase lets the caller's entries override the pinned clock, which comes
    // first in the list.
    env.push_back(entry);
  }
  return env;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

nlohmann::json GameProcess::Result::Summary() const {
  auto end = out.find_last_not_of('\n');
  if (end == std::string::npos) return nlohmann::json();
  auto start = out.rfind('\n', end);
  // For "a\n{}\n", end is 3 and the newline before it is at 1, so the line is substr(2, 2), "{}".
  const std::string line = out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
  // Text that is not JSON gives a discarded value instead of an exception; output that is empty or
  // all newlines gave null above.
  return nlohmann::json::parse(line, nullptr, false);
}

GameProcess::Result GameProcess::Run(const std::string& binary, const std::vector<std::string>& args,
                                     const std::vector<std::string>& env) {
  GameProcess process(binary, args, env);
  return process.Wait();
}

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, Output output) {
  std::string pattern = (std::filesystem::temp_directory_path() / "nozzle-process-XXXXXX").string();
  // On failure pid_ stays -1, so Signal and Running return false and Wait returns the default
  // result.
  if (!mkdtemp(pattern.data())) return;
  dir_ = pattern;
  const std::string outPath = dir_ + "/out", errPath = dir_ + "/err";
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers reach into argv's strings, so argv must not change from here until the exec.
  // The arrays are built before the fork, which leaves the child little more than system calls to
  // make.
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::vector<std::string> environment = ChildEnvironment(env);
  std::vector<char*> rawEnv;
  for (auto& e : environment) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    int out = -1, err = -1;
    if (output == Output::ClosedPipe) {
      int ends[2];
      if (pipe(ends) == 0) {
        // The pipe is made in the child, so no other process holds its read end. A write then
        // raises SIGPIPE, or fails with EPIPE if that signal is ignored.
        close(ends[0]);
        out = err = ends[1];
      }
    } else {
      out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (out < 0 || err < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(binary.c_str(), raw.data(), rawEnv.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers inherited
    // from the parent, which would otherwise run or flush twice.
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    int status = 0;
    // Waiting after the kill leaves no zombie, and the child has ended before its folder is
    // removed.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

// Once reaped, the system may give the id to another process, so the signal is not sent.
bool GameProcess::Signal(int signal) { return pid_ > 0 && !reaped_ && kill(pid_, signal) == 0; }

bool GameProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  // WNOHANG returns 0 while the child lives and its id once it has ended. That status can be
  // collected only once, so it goes to Reap at once.
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    Reap(status);
    return false;
  }
  return done == 0;
}

void GameProcess::Reap(int status) {
  reaped_ = true;
  if (WIFEXITED(status)) {
    result_.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result_.signal = WTERMSIG(status);
  }
  // With ClosedPipe these files were never made, and reading them gives empty strings.
  result_.out = ReadAll(dir_ + "/out");
  result_.err = ReadAll(dir_ + "/err");
}

GameProcess::Result GameProcess::Wait() {
  // A repeated call, or one after Running saw the end, skips the wait and returns the stored
  // result.
  if (pid_ > 0 && !reaped_) {
    int status = 0;
    pid_t done;
    do {
      done = waitpid(pid_, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == pid_) Reap(status);
  }
  return result_;
}

}  // namespace nztest
