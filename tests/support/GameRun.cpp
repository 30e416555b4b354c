/*
 * Runs a command line through the shell and gathers its status, output and last-line summary.
 * Stdout comes through the pipe while stderr goes to a temporary file, so the two stay apart and
 * only one stream needs draining. The call returns after the command has ended.
 */
#include "support/GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nztest {

namespace {

// 2026-03-02 12:00 UTC: the same date for every run of the suite, whatever the time of day.
constexpr const char* kPinnedClock = "NOZZLE_CLOCK_START=1772452800";

std::string ReadAndRemove(const std::string& path) {
  std::string text;
  {
    // The inner scope closes the stream before the file is removed.
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove(path.c_str());
  return text;
}

}  // namespace

GameRun GameRun::Run(const std::string& args, const std::string& env) { return RunBinary(NOZZLE_BINARY, args, env); }

GameRun GameRun::RunBinary(const std::string& binary, const std::string& args, const std::string& env) {
  GameRun r;
  std::string errPath = (std::filesystem::temp_directory_path() / "nozzle-run-XXXXXX").string();
  const int fd = ::mkstemp(errPath.data());
  if (fd < 0) return r;
  ::close(fd);
  // The env command lets a later assignment win, so the caller's value follows the pinned clock.
  // The text is split by the shell, so an argument with spaces needs its own quotes.
  const std::string cmd = std::string("env ") + kPinnedClock + " " + env + " " + binary + " " + args + " 2>" + errPath;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // A shell that waits for the game reports a signal as 128 + n itself; one that replaced itself
    // with the game ends by the signal. Both give the same status, such as 137 for signal 9.
    const int status = ::pclose(p);
    if (WIFEXITED(status))
      r.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      r.status = 128 + WTERMSIG(status);
  }
  r.err = ReadAndRemove(errPath);
  const auto end = r.out.find_last_not_of('\n');
  if (end != std::string::npos) {
    const auto nl = r.out.rfind('\n', end);
    // For "log\n{}\n", end is 5 and nl is 3, so start is 4 and the length 5 + 1 - 4 = 2.
    const std::size_t start = nl == std::string::npos ? 0 : nl + 1;
    r.summary = nlohmann::json::parse(r.out.substr(start, end + 1 - start), nullptr, false);
  }
  return r;
}

}  // namespace nztest
