#pragma once
// The game's key-value preferences in one SQLite file (the native plugin writes to the same store).
//
// Keys are UTF-8 and typed: a key holds an int, a float or a string; reading it as another type
// gives the caller's default, and setting it with another type replaces it.
//
// Durability: every set, delete and delete-all is its own committed transaction before it returns,
// except inside a batch (BeginBatch), whose changes commit together in one transaction.
// The file runs in WAL mode with synchronous=NORMAL: a commit appends its frames to the -wal file
// with write() before sqlite3_step returns, and only checkpoints fsync. A killed process loses
// nothing the kernel already holds, so the next open replays every committed frame from the WAL.
// (Power loss or a kernel crash can drop the last commits - that would take synchronous=FULL and
// an fsync per set - but never corrupts the file.) Checkpoints, which copy the WAL into the file
// and fsync it, run on a worker thread with its own connection (WalCheckpointer), so a set never
// waits for one.
//
// Values are cached in memory; gets never touch the file, except for long texts (64 kB and more,
// such as a level's snapshot): once the file holds one, the cache keeps only that it is there and a
// get reads it from the file. The cache assumes writers go through this object (the native side
// uses the bound store); Reload re-reads the file after an outside writer. Setting a key to the
// value it already holds writes nothing (a long text the cache does not hold is written again).
//
// A file that is not a database, fails the quick check or holds a "prefs" table of another shape is
// moved aside, never deleted: renamed to
// path + ".corrupt-<n>" (its -wal and -shm to ".corrupt-<n>-wal"/"-shm", so SQLite still pairs them),
// an error is logged, and a fresh store starts at the path, holding every value that could still be
// read from the damaged file (a damaged page loses its own rows, not the whole store).
//
// A write that fails (disk full, the file locked by another process) is not lost: the value stays
// in the cache, so gets see it, and is kept pending; every later write and every Flush (the engine
// calls it once a frame) tries the pending values again until they land. A write never waits for
// a lock held elsewhere: it is kept pending instead, so a frame does not stall. Close tries once
// more and logs what it could not write.
//
// All methods lock one mutex, so the store can be used from several threads. Failures are logged
// and reported as false; nothing throws.
#include <concepts>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (or creates) the store at `path` (UTF-8), closing any store open before. A store that
  // can only be read counts as a failure: the game would lose everything it saves.
  bool Open(const std::string& path);
  // Opens an existing store for reading only: nothing is created, written or moved aside, also
  // when the file is damaged. Sets fail.
  bool OpenReadOnly(const std::string& path);
  // Why the last Open or OpenReadOnly failed; empty after a success.
  std::string OpenError() const;
  // True when the last OpenReadOnly failed because the file is damaged.
  bool OpenFoundDamage() const;
  void Close();

  // True once the value is committed to the file; false when it is only kept in memory (written
  // again later) or the store is closed (nothing kept).
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Keeps the text handed over as the value instead of copying it.
  template <std::same_as<std::string> S>
  bool SetString(std::string_view key, S&& value) {
    return SetOwnedString(key, std::move(value));
  }
  bool SetOwnedString(std::string_view key, std::string value);
  // The text `write` makes (see TextPieces). A long one goes from the pieces straight into its row
  // and is never held whole; one that cannot be written now is put together and kept like any
  // failed write. Inside a batch the store keeps `write` until the batch ends and calls it again
  // if the batch cannot be committed, so what it reads must live that long.
  bool SetStringPieces(std::string_view key, TextPieces write);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every set is already durable; writes what is still pending. False when closed or when a value
  // is still only in memory.
  bool Save();
  // Writes the pending values, all in one transaction; true when none is left.
  bool Flush();
  // Between BeginBatch and the matching EndBatch, sets and deletions go into one open transaction
  // (gets see them at once; a long text still goes to its row piece by piece); the outermost
  // EndBatch commits it, so a crash keeps all or none. When the transaction cannot be begun or a
  // write in it fails, the batch's values are kept in memory instead and written together at its
  // end. True once committed; when the commit fails they stay pending like any failed write.
  // Flush and Save inside a batch write nothing and say false: the batch commits at its end.
  void BeginBatch();
  bool EndBatch();
  // Values (and deletions) kept in memory that the file does not hold yet.
  std::size_t PendingCount() const;

  // Keys in byte order of their UTF-8 text.
  std::vector<std::string> Keys() const;
  // One object of every key (sorted as Keys) with its typed value; floats hold their shortest
  // text's value (JsonRecord::FloatNumber), so JsonRecord::Dump prints them as the game sees them.
  nlohmann::ordered_json ToJson() const;

  // Re-reads every key from the file into the cache.
  bool Reload();

  // Waits until the checkpoints asked for so far have run, and how many ran since the open (for
  // tests and benchmarks).
  void WaitForCheckpoints();
  std::uint64_t CheckpointCount() const;

 private:
  // A long text the file holds and the cache does not.
  struct InFile {
    bool operator==(const InFile&) const = default;
  };
  using Value = std::variant<std::int32_t, float, std::string, InFile>;
  enum class OpenResult { Ok, Corrupt, Failed };

  // Log entries gathered under the lock and written once it is released, so a log listener may
  // use the store.
  class Notes {
   public:
    Notes() = default;
    Notes(const Notes&) = delete;
    Notes& operator=(const Notes&) = delete;
    ~Notes();
    void Error(std::string message);
    void Warning(std::string message);

   private:
    std::vector<std::pair<bool, std::string>> entries_;  // (is error, message)
  };

  // After each commit: asks the worker for a checkpoint once the WAL is long.
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
  // `asImmutable` (reading only): the file is read as it lies, without the -shm SQLite would create.
  OpenResult OpenLocked(const std::string& path, bool readOnly, std::string& reason, Notes& notes,
                        bool asImmutable = false);
  bool MoveAsideLocked(const std::string& path, Notes& notes);
  int LoadLocked(Notes& notes);  // an SQLite result code
  // Reads rows into `rows` until the end or the first error (an SQLite result code); the rows
  // read before an error stay.
  static int ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& rows, Notes& notes);
  // `wholeTexts`: long texts are read too, not left in the file as InFile.
  static int StepRows(sqlite3_stmt* stmt, std::map<std::string, Value, std::less<>>& rows, Notes& notes,
                      bool wholeTexts = false);
  // Every row of a damaged file whose own pages can still be read.
  static void SalvageRows(sqlite3* db, std::map<std::string, Value, std::less<>>& rows, Notes& notes);
  // Before a damaged file is closed: keeps what can still be read of it for the fresh store.
  void SalvageLocked(Notes& notes);
  bool PutLocked(std::string_view key, Value value, Notes& notes);
  int WriteLocked(std::string_view key, const Value& value);
  int WriteLargeTextLocked(std::string_view key, std::size_t size, const TextPieces& write);
  // The text of a key whose value the cache does not hold; none (and an error logged) on failure.
  std::optional<std::string> ReadTextLocked(std::string_view key, Notes& notes) const;
  int DeleteRowLocked(std::string_view key);
  int DeleteAllRowsLocked();
  bool FlushLocked(Notes& notes);
  // Begins a write transaction and writes what is pending into it (an SQLite result code).
  int BeginWithPendingLocked(std::string& reason);
  // True when the open batch writes into its transaction (begun here, after what was pending).
  bool BatchTransactionLocked();
  void ForgetPiecesLocked(std::string_view key);
  // Commits the batch's transaction; on failure its values are kept pending.
  bool CommitBatchLocked(Notes& notes);
  // Rolls the batch's transaction back and keeps what it held pending; the rest of the batch stays
  // in memory.
  void AbandonBatchLocked(int rc, Notes& notes);
  void KeepPendingLocked(std::string_view key, std::optional<Value> value, int rc, Notes& notes);
  void CloseLocked(bool checkpoint, Notes& notes);

  mutable std::mutex mutex_;
  WalCheckpointer checkpointer_;
  int checkpointAskedAt_ = 0;  // WAL pages when a checkpoint was last asked for
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* rowOf_ = nullptr;
  std::string path_;
  std::map<std::string, Value, std::less<>> cache_;
  // What could be read of a damaged file, written into the fresh store that replaces it.
  std::map<std::string, Value, std::less<>> salvaged_;
  // Writes that failed, by key: the value to write, or none for a deletion; applied after
  // pendingDeleteAll_.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  int batchDepth_ = 0;
  // The outermost batch's open transaction, what it changed (a key missing from cache_ was
  // deleted), whether it deleted everything first, and the pieces of the long texts written into
  // it, kept to put them together again if it is rolled back.
  bool batchOpen_ = false;
  bool batchInMemory_ = false;  // the batch could not use a transaction: its values wait in pending_
  std::set<std::string, std::less<>> batchKeys_;
  bool batchDeletedAll_ = false;
  std::map<std::string, TextPieces, std::less<>> batchPieces_;
  // A write failed and nothing has landed since: further failures are not logged again.
  bool failing_ = false;
  bool readOnly_ = false;
  bool openFoundDamage_ = false;
  std::string openError_;
  bool loggedClosed_ = false;
};

}  // namespace engine
