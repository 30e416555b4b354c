#include "engine/core/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

WalCheckpointer::~WalCheckpointer() { Stop(); }

bool WalCheckpointer::Start(const std::string& path, std::string& reason) {
  Stop();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    // Checkpoints wait here, on the worker, for a reader elsewhere; the writer never waits.
    sqlite3_busy_timeout(db, 2000);
    // Only the writer's close folds the WAL in, after this connection is gone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* message = nullptr;
    rc = sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, &message);
    // A connection learns that the file is in WAL mode by reading it; until then a checkpoint
    // does nothing.
    std::string mode;
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(
          db, "PRAGMA journal_mode",
          [](void* out, int columns, char** values, char**) {
            if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
          },
          &mode, &message);
    }
    if (rc != SQLITE_OK) {
      reason = message ? message : sqlite3_errstr(rc);
    } else if (mode != "wal") {
      reason = "the file is in journal mode " + mode + ", not wal";
      rc = SQLITE_ERROR;
    }
    sqlite3_free(message);
  } else {
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  db_ = db;
  stop_ = false;
  requested_ = false;
  busy_ = false;
  count_ = 0;
  worker_ = std::thread(&WalCheckpointer::Run, this);
  return true;
}

void WalCheckpointer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) return;
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3_close(db_);
  db_ = nullptr;
  requested_ = false;
  idle_.notify_all();
}

bool WalCheckpointer::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return worker_.joinable();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) return;
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !worker_.joinable() || stop_ || (!requested_ && !busy_); });
}

std::uint64_t WalCheckpointer::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || requested_; });
    if (stop_) break;
    requested_ = false;
    busy_ = true;
    sqlite3* db = db_;
    lock.unlock();
    // Frames committed while a pass ran are left for another, short pass: only a WAL folded in to
    // its end starts over at the next write, so one that never catches up would only grow.
    for (int pass = 0; pass < 4; ++pass) {
      int logFrames = 0, done = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
      // Busy only means a reader held frames back; the next request folds them in.
      if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning(fmt::format("WalCheckpointer: checkpoint failed: {}", sqlite3_errmsg(db)));
      if (rc != SQLITE_OK || done >= logFrames) break;
    }
    lock.lock();
    busy_ = false;
    ++count_;
    idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace engine
