#pragma once
// Folds a WAL file back into its database on a worker thread, through a connection of its own, so
// the thread that writes never pays for a checkpoint (copying the pages and an fsync of the file
// can take tens of milliseconds). The writer's connection turns its automatic checkpoints off and
// calls Request after a commit that leaves the WAL long; the worker then runs a passive checkpoint,
// which never blocks the writer and never takes a frame still being written.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
 public:
  WalCheckpointer() = default;
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Opens the worker's connection to the database at `path` (which must exist, in WAL mode) and
  // starts the worker. False, with the reason in `reason`, when it cannot; the writer should then
  // keep its own automatic checkpoints.
  bool Start(const std::string& path, std::string& reason);
  // Finishes a checkpoint in progress, then stops the worker and closes its connection without a
  // checkpoint of its own (the writer's close does the last one).
  void Stop();
  bool Running() const;

  // Asks for a checkpoint; returns at once.
  void Request();
  // Waits until every checkpoint asked for so far has run (for tests and benchmarks).
  void WaitIdle();
  // Checkpoints run since Start.
  std::uint64_t Count() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::thread worker_;
  sqlite3* db_ = nullptr;
  bool stop_ = false;
  bool requested_ = false;
  bool busy_ = false;
  std::uint64_t count_ = 0;
};

}  // namespace engine
