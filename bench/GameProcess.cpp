/*
 * Starts a child program with posix_spawn and waits for it, giving it a temp folder that lives as
 * long as the object. The constructor makes the folder, Run refuses to start without it, and the
 * destructor deletes it with its contents, so results written there must be read before the object
 * goes.
 */
#include "bench/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/ContentFolder.h"

extern char** environ;

namespace fs = std::filesystem;

std::string GameProcess::Binary() { return nozzle::ContentFolder::ExecutableDir() + "/../nozzle"; }

GameProcess::GameProcess(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("nozzle-") + tag + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so the pattern then holds the real path.
  if (mkdtemp(pattern.data())) dataDir_ = pattern;
}

GameProcess::~GameProcess() {
  if (dataDir_.empty()) return;
  std::error_code ec;
  fs::remove_all(dataDir_, ec);
}

bool GameProcess::Run(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, std::string& error) {
  if (dataDir_.empty()) {
    error = "cannot make a data folder";
    return false;
  }
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  // These pointers look into argStore, which must not change until the spawn.
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore(env);
  for (char** e = environ; *e; ++e) {
    // With "A=1" in env, an inherited "A=0" has nameLength 1, matches and is left out; "AB=0"
    // stays.
    const char* eq = std::strchr(*e, '=');
    const std::size_t nameLength = eq ? static_cast<std::size_t>(eq - *e) : std::strlen(*e);
    bool replaced = false;
    for (const std::string& mine : env)
      if (mine.size() > nameLength && mine[nameLength] == '=' && mine.compare(0, nameLength, *e, nameLength) == 0)
        replaced = true;
    if (!replaced) envStore.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = "cannot start " + program;
    return false;
  }
  int status = 0;
  pid_t got;
  // A signal can interrupt the wait, which is then taken up again.
  do {
    got = waitpid(pid, &status, 0);
  } while (got < 0 && errno == EINTR);
  if (got != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the run of " + program + " failed";
    return false;
  }
  return true;
}
