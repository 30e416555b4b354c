#include "engine/core/PrefsStore.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace engine {
namespace {

// The type column's texts.
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";
// SQLite's own threshold for a checkpoint: the WAL holds this many pages after a commit.
constexpr int kCheckpointPages = 1000;
// Texts from this length on are written into their row in place (see WriteLargeTextLocked) and
// read from the file when asked, not cached.
constexpr std::size_t kLargeTextBytes = 64 * 1024;
// A long text made in pieces goes to its row in writes of about this size.
constexpr std::size_t kPieceBytes = 16 * 1024;
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kLoadSql = "SELECT key, type, value FROM prefs";

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
  if (!db) return fmt::format("{} ({})", sqlite3_errstr(rc), rc);
  // The system's own reason says more than "unable to open database file".
  if (int err = sqlite3_system_errno(db); err != 0)
    return fmt::format("{} ({}): {}", sqlite3_errmsg(db), rc, std::strerror(err));
  return fmt::format("{} ({})", sqlite3_errmsg(db), rc);
}

int Exec(sqlite3* db, const char* sql, std::string& reason) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    reason = fmt::format("{}: {} ({})", sql, message ? message : sqlite3_errstr(rc), rc);
  }
  sqlite3_free(message);
  return rc;
}

// Runs a one-column pragma and returns its first row's text in `first`.
int PragmaText(sqlite3* db, const char* sql, std::string& first, std::string& reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      first = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      first.clear();
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) reason = fmt::format("{}: {}", sql, ErrorText(db, rc));
  sqlite3_finalize(stmt);
  return rc;
}

template <class Value>
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) {
    // Bitwise, so -0.0 replaces 0.0 and a NaN is not rewritten forever.
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// The URI that opens `path` as a file nothing changes: no locks, no -wal, no -shm.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
    else uri += c;
  }
  return uri + "?immutable=1";
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

PrefsStore::Notes::~Notes() {
  for (auto& [isError, message] : entries_) {
    if (isError) Log::Error(message);
    else Log::Warning(message);
  }
}

void PrefsStore::Notes::Error(std::string message) { entries_.emplace_back(true, std::move(message)); }
void PrefsStore::Notes::Warning(std::string message) { entries_.emplace_back(false, std::move(message)); }

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  // A bound store that goes away must not leave the facade pointing at it.
  if (Prefs::Current() == this) Prefs::Bind(nullptr);
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked(true, notes);
}

bool PrefsStore::Open(const std::string& path) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked(true, notes);
  path_ = path;
  loggedClosed_ = false;
  readOnly_ = false;
  openFoundDamage_ = false;
  std::string reason;
  OpenResult result = OpenLocked(path, false, reason, notes);
  if (result == OpenResult::Corrupt) {
    notes.Error(fmt::format("PrefsStore: {} is damaged: {}", path, reason));
    reason.clear();
    std::map<std::string, Value, std::less<>> salvaged = std::move(salvaged_);
    salvaged_.clear();
    if (MoveAsideLocked(path, notes)) {
      result = OpenLocked(path, false, reason, notes);
      if (result == OpenResult::Ok && !salvaged.empty()) {
        // Written like failed writes: in one transaction, and kept pending if even that fails.
        const std::size_t count = salvaged.size();
        for (auto& [key, value] : salvaged) {
          pending_.insert_or_assign(key, std::optional<Value>(value));
          cache_.insert_or_assign(key, std::move(value));
        }
        // Once written, long texts are read from the file again, like any other.
        if (FlushLocked(notes)) {
          for (auto& [key, value] : cache_) {
            if (const auto* text = std::get_if<std::string>(&value); text && text->size() >= kLargeTextBytes)
              value = InFile{};
          }
        }
        notes.Error(fmt::format("PrefsStore: {} value(s) that could still be read were kept in the fresh store", count));
      }
    } else {
      result = OpenResult::Failed;
      reason = "the damaged file could not be moved aside";
    }
  }
  openError_ = result == OpenResult::Ok ? std::string() : reason;
  if (result != OpenResult::Ok) notes.Error(fmt::format("PrefsStore: cannot open {}: {}", path, reason));
  return result == OpenResult::Ok;
}

bool PrefsStore::OpenReadOnly(const std::string& path) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked(true, notes);
  path_ = path;
  loggedClosed_ = false;
  readOnly_ = true;
  std::string reason;
  OpenResult result = OpenLocked(path, true, reason, notes);
  openFoundDamage_ = result == OpenResult::Corrupt;
  openError_ = result == OpenResult::Ok ? std::string() : reason;
  return result == OpenResult::Ok;
}

std::string PrefsStore::OpenError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openError_;
}

bool PrefsStore::OpenFoundDamage() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openFoundDamage_;
}

PrefsStore::OpenResult PrefsStore::OpenLocked(const std::string& path, bool readOnly, std::string& reason,
                                              Notes& notes, bool asImmutable) {
  auto fail = [&](int rc) {
    const bool corrupt = IsCorruptCode(rc);
    if (corrupt && !readOnly) SalvageLocked(notes);
    CloseLocked(false, notes);
    return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
  };

  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = path;
  if (asImmutable) {
    flags |= SQLITE_OPEN_URI;
    name = ImmutableUri(path);
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = ErrorText(db_, rc);
    return fail(rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Opening may wait a moment for a writer elsewhere; the writes later never wait (see SetInt).
  sqlite3_busy_timeout(db_, 2000);

  // Checked before anything writes, so a damaged file is moved aside as it was found.
  std::string check;
  rc = PragmaText(db_, "PRAGMA quick_check", check, reason);
  if (rc != SQLITE_OK && readOnly && !asImmutable && (rc & 0xff) == SQLITE_CANTOPEN) {
    // A WAL-mode file in a folder that cannot be written (a read-only mount, a copy on a disc)
    // cannot get its -shm. Without a -wal, or with an empty one, the file alone holds every saved
    // value, so it is read as it lies; a -wal with frames cannot be read without the -shm.
    std::error_code ec;
    const auto walBytes = std::filesystem::file_size(path + "-wal", ec);
    if (ec || walBytes == 0) {
      CloseLocked(false, notes);
      return OpenLocked(path, readOnly, reason, notes, true);
    }
  }
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    // The report lists every page it could not reach; the first lines say enough.
    std::size_t end = std::string::npos;
    for (int line = 0, from = 0; line < 3; ++line) {
      end = check.find('\n', static_cast<std::size_t>(from));
      if (end == std::string::npos) break;
      from = static_cast<int>(end) + 1;
    }
    reason = fmt::format("quick check: {}", check.substr(0, end));
    if (!readOnly) SalvageLocked(notes);
    CloseLocked(false, notes);
    return OpenResult::Corrupt;
  }
  // A "prefs" of another shape (other columns, no unique key, a view) can be neither read nor
  // written: as unusable as damage, and kept aside the same way, before anything changes the file.
  std::string kind;
  rc = PragmaText(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", kind, reason);
  if (rc != SQLITE_OK) return fail(rc);
  if (!kind.empty()) {
    for (const char* sql : {kLoadSql, kUpsertSql}) {
      sqlite3_stmt* probe = nullptr;
      rc = sqlite3_prepare_v2(db_, sql, -1, &probe, nullptr);
      if (rc != SQLITE_OK) reason = fmt::format("the {} prefs has another shape: {}", kind, sqlite3_errmsg(db_));
      sqlite3_finalize(probe);
      if ((rc & 0xff) == SQLITE_ERROR) {
        CloseLocked(false, notes);
        return OpenResult::Corrupt;
      }
      if (rc != SQLITE_OK) return fail(rc);
    }
  }

  if (readOnly) {
    // A store that never saved anything has no table yet: it reads as empty.
    std::string table;
    rc = PragmaText(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", table, reason);
    if (rc != SQLITE_OK) return fail(rc);
    if (table.empty()) {
      cache_.clear();
      return OpenResult::Ok;
    }
    rc = LoadLocked(notes);
    if (rc != SQLITE_OK) {
      reason = fmt::format("reading the keys: {}", ErrorText(db_, rc));
      return fail(rc);
    }
    return OpenResult::Ok;
  }
  // SQLite falls back to reading when the file cannot be written; every save would then fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file can be read but not written";
    CloseLocked(false, notes);
    return OpenResult::Failed;
  }

  std::string mode;
  rc = PragmaText(db_, "PRAGMA journal_mode=WAL", mode, reason);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    // Rollback-journal commits are also written before they return; only slower.
    notes.Warning(fmt::format("PrefsStore: {} runs in journal mode {}, not wal", path, mode));
  }
  rc = Exec(db_, "PRAGMA synchronous=NORMAL", reason);
  if (rc != SQLITE_OK) return fail(rc);
  // A small page cache: the rows are held in memory anyway (cache_), so SQLite's pages serve only
  // the write in hand. A level's snapshot (some 50 pages of text) then goes to the log as it is
  // written instead of being held whole in the cache for the rest of the run.
  rc = Exec(db_, "PRAGMA cache_size=-64", reason);
  if (rc != SQLITE_OK) return fail(rc);
  rc = Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
            reason);
  if (rc != SQLITE_OK) return fail(rc);

  struct Statement {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Statement statements[] = {
      {&upsert_, kUpsertSql},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&rowOf_, "SELECT rowid FROM prefs WHERE key = ?1"},
  };
  for (const Statement& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      reason = fmt::format("{}: {}", s.sql, ErrorText(db_, rc));
      return fail(rc);
    }
  }

  rc = LoadLocked(notes);
  if (rc != SQLITE_OK) {
    reason = fmt::format("reading the keys: {}", ErrorText(db_, rc));
    return fail(rc);
  }
  // A write blocked by another connection is kept pending and tried again, never waited for.
  sqlite3_busy_timeout(db_, 0);
  // Checkpoints (page copies and an fsync) run on a worker, so no write stalls a frame. The hook
  // replaces SQLite's automatic checkpoint on this connection; without the worker that one stays.
  if (mode == "wal") {
    std::string why;
    if (checkpointer_.Start(path, why)) {
      checkpointAskedAt_ = 0;
      sqlite3_wal_hook(db_, &PrefsStore::OnWalCommit, this);
    } else {
      notes.Warning(fmt::format("PrefsStore: checkpoints of {} stay on the writing thread: {}", path, why));
    }
  }
  return OpenResult::Ok;
}

int PrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  // Runs under the store's lock, inside the commit. Asked again only once the WAL has grown by as
  // much again: a checkpoint still running when the next write starts keeps the WAL from starting
  // over, and asking on every commit would keep the worker copying without pause.
  auto* store = static_cast<PrefsStore*>(self);
  if (pages < store->checkpointAskedAt_) store->checkpointAskedAt_ = 0;  // the WAL started over
  if (pages >= store->checkpointAskedAt_ + kCheckpointPages) {
    store->checkpointAskedAt_ = pages;
    store->checkpointer_.Request();
  }
  return SQLITE_OK;
}

void PrefsStore::WaitForCheckpoints() { checkpointer_.WaitIdle(); }

std::uint64_t PrefsStore::CheckpointCount() const { return checkpointer_.Count(); }

int PrefsStore::LoadLocked(Notes& notes) {
  std::map<std::string, Value, std::less<>> loaded;
  const int rc = ReadRows(db_, loaded, notes);
  if (rc == SQLITE_OK) cache_ = std::move(loaded);
  return rc;
}

void PrefsStore::SalvageLocked(Notes& notes) {
  salvaged_.clear();
  if (db_) SalvageRows(db_, salvaged_, notes);
}

int PrefsStore::ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& loaded, Notes& notes) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, kLoadSql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = StepRows(stmt, loaded, notes);
  sqlite3_finalize(stmt);
  return rc;
}

int PrefsStore::StepRows(sqlite3_stmt* stmt, std::map<std::string, Value, std::less<>>& loaded, Notes& notes,
                         bool wholeTexts) {
  int rc = SQLITE_OK;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) break;
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    std::string_view type = typeText ? typeText : "";
    int valueType = sqlite3_column_type(stmt, 2);
    if (type == kInt && valueType == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (std::in_range<std::int32_t>(v)) {
        loaded[key] = static_cast<std::int32_t>(v);
        continue;
      }
    } else if (type == kFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
      loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
      continue;
    } else if (type == kFloat && valueType == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      loaded[key] = std::numeric_limits<float>::quiet_NaN();
      continue;
    } else if (type == kString && valueType != SQLITE_NULL) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
      if (size >= kLargeTextBytes && !wholeTexts)
        loaded[key] = InFile{};
      else
        loaded[key] = std::string(text ? text : "", size);
      continue;
    }
    notes.Warning(fmt::format("PrefsStore: skipped key \"{}\" of unreadable type \"{}\"", key, type));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefsStore::SalvageRows(sqlite3* db, std::map<std::string, Value, std::less<>>& rows, Notes& notes) {
  // Long texts are read whole: the file they are in is about to be moved aside.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, kLoadSql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = StepRows(stmt, rows, notes, true);
  sqlite3_finalize(stmt);
  stmt = nullptr;
  if (rc == SQLITE_OK) return;
  // A row on a damaged page stops the scan; the rows after it are looked up one by one by key.
  std::vector<std::string> keys;
  if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
  }
  sqlite3_finalize(stmt);
  stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return;
  }
  for (const std::string& key : keys) {
    if (rows.contains(key)) continue;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    StepRows(stmt, rows, notes, true);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  sqlite3_finalize(stmt);
}

bool PrefsStore::MoveAsideLocked(const std::string& path, Notes& notes) {
  namespace fs = std::filesystem;
  // The sidecars keep their suffixes so SQLite still opens the kept copy with its WAL.
  static constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
  std::string aside;
  for (int n = 1;; ++n) {
    aside = fmt::format("{}.corrupt-{}", path, n);
    bool taken = Exists(aside);
    for (const char* suffix : kSidecars) taken = taken || Exists(aside + suffix);
    if (!taken) break;
  }
  std::error_code ec;
  if (Exists(path)) {
    fs::rename(path, aside, ec);
    if (ec) {
      notes.Error(fmt::format("PrefsStore: cannot move {} to {}: {}", path, aside, ec.message()));
      return false;
    }
  }
  for (const char* suffix : kSidecars) {
    if (!Exists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      // A WAL left behind would be replayed into the fresh store; refuse rather than mix them.
      notes.Error(fmt::format("PrefsStore: cannot move {}{} to {}{}: {}", path, suffix, aside, suffix, ec.message()));
      return false;
    }
  }
  notes.Error(fmt::format("PrefsStore: kept the damaged store as {} and started a fresh one", aside));
  return true;
}

void PrefsStore::CloseLocked(bool checkpoint, Notes& notes) {
  // A batch still open ends with the store: what it holds is committed, not dropped.
  if (batchOpen_) CommitBatchLocked(notes);
  batchDepth_ = 0;
  batchInMemory_ = false;
  if (db_ && checkpoint && !FlushLocked(notes)) {
    notes.Error(fmt::format("PrefsStore: {} value(s) could not be written to {} and are lost",
                            pending_.size() + (pendingDeleteAll_ ? 1 : 0), path_));
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_, &rowOf_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // The worker's connection goes first, so this one is the last and folds the WAL in on close.
  checkpointer_.Stop();
  if (db_) {
    sqlite3_wal_hook(db_, nullptr, nullptr);
    // A damaged file is kept as found: no checkpoint folds its WAL into it.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) notes.Error(fmt::format("PrefsStore: closing {} failed: {}", path_, sqlite3_errstr(rc)));
    db_ = nullptr;
  }
  cache_.clear();
}

void PrefsStore::Close() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked(true, notes);
}

bool PrefsStore::PutLocked(std::string_view key, Value value, Notes& notes) {
  if (!db_ || readOnly_) {
    if (!loggedClosed_)
      notes.Error(fmt::format("PrefsStore: {}; \"{}\" was not set", db_ ? "opened for reading only" : "not open", key));
    loggedClosed_ = true;
    return false;
  }
  auto it = cache_.find(key);
  if (it != cache_.end() && SameValue(it->second, value)) return true;
  if (key.size() > INT_MAX) {
    notes.Error("PrefsStore: key too long");
    return false;
  }
  // Acknowledged in memory first: a write that fails is kept, not dropped. The cached value is the
  // one written, so a large text is held once, not twice, while it goes to disk.
  if (it != cache_.end()) {
    it->second = std::move(value);
  } else {
    it = cache_.emplace(std::string(key), std::move(value)).first;
  }
  const Value& stored = it->second;
  // Inside a batch the write joins the batch's transaction (or waits in memory for its end); a
  // long text stays in the cache until the commit, in case the transaction is rolled back.
  if (batchDepth_ > 0) {
    ForgetPiecesLocked(key);
    if (!BatchTransactionLocked()) {
      pending_.insert_or_assign(std::string(key), std::optional<Value>(stored));
      return true;
    }
    batchKeys_.emplace(key);
    const int rc = WriteLocked(key, stored);
    if (rc != SQLITE_DONE) AbandonBatchLocked(rc, notes);
    return true;
  }
  // Older pending values land first; while they cannot, this one joins them.
  if (!FlushLocked(notes)) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>(stored));
    return false;
  }
  int rc = WriteLocked(key, stored);
  if (rc != SQLITE_DONE) {
    KeepPendingLocked(key, stored, rc, notes);
    return false;
  }
  if (const auto* text = std::get_if<std::string>(&stored); text && text->size() >= kLargeTextBytes)
    it->second = InFile{};
  return true;
}

bool PrefsStore::SetStringPieces(std::string_view key, TextPieces write) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t size = 0;
  write([&size](std::string_view piece) { size += piece.size(); });
  auto whole = [&] {
    std::string text;
    text.reserve(size);
    write([&text](std::string_view piece) { text.append(piece); });
    return text;
  };
  // A short text, and one that cannot go to the file now (a closed or read-only store, a batch
  // kept in memory, older values still pending), is put together and set as any other.
  if (size < kLargeTextBytes || !db_ || readOnly_ || key.size() > INT_MAX) return PutLocked(key, Value(whole()), notes);
  if (batchDepth_ > 0) {
    if (!BatchTransactionLocked()) return PutLocked(key, Value(whole()), notes);
    batchKeys_.emplace(key);
    const int rc = WriteLargeTextLocked(key, size, write);
    if (rc != SQLITE_DONE) {
      ForgetPiecesLocked(key);
      cache_.insert_or_assign(std::string(key), Value(whole()));
      AbandonBatchLocked(rc, notes);
      return true;
    }
    cache_.insert_or_assign(std::string(key), Value(InFile{}));
    batchPieces_.insert_or_assign(std::string(key), std::move(write));
    return true;
  }
  if (!FlushLocked(notes)) return PutLocked(key, Value(whole()), notes);
  int rc = WriteLargeTextLocked(key, size, write);
  if (rc != SQLITE_DONE) {
    const Value& kept = cache_.insert_or_assign(std::string(key), Value(whole())).first->second;
    KeepPendingLocked(key, kept, rc, notes);
    return false;
  }
  cache_.insert_or_assign(std::string(key), Value(InFile{}));
  return true;
}

int PrefsStore::WriteLocked(std::string_view key, const Value& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = SQLITE_OK;
  if (auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_text(upsert_, 2, kInt.data(), static_cast<int>(kInt.size()), SQLITE_STATIC);
    rc = sqlite3_bind_int(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(upsert_, 2, kFloat.data(), static_cast<int>(kFloat.size()), SQLITE_STATIC);
    rc = sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    // Only values set in this run are written; a text the cache does not hold is in the file already.
    const std::string& s = std::get<std::string>(value);
    if (s.size() >= kLargeTextBytes) {
      sqlite3_clear_bindings(upsert_);
      return WriteLargeTextLocked(key, s.size(), [&s](const TextSink& put) { put(s); });
    }
    sqlite3_bind_text(upsert_, 2, kString.data(), static_cast<int>(kString.size()), SQLITE_STATIC);
    rc = sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc;
}

int PrefsStore::WriteLargeTextLocked(std::string_view key, std::size_t size, const TextPieces& write) {
  // The row is made with a blank value of the text's length, then the text is written into it in
  // place: SQLite otherwise builds the whole row once more in memory before it writes it (a
  // level's snapshot, 200 kB, at the exit). Every build reads a string row's value as text, of
  // whichever kind SQLite stored it. One savepoint: the blank value is never seen alone.
  if (size > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // Outside a batch the savepoint is the write's own transaction, and its release the commit.
  const bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
  int rc = sqlite3_exec(db_, "SAVEPOINT large_text", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, kString.data(), static_cast<int>(kString.size()), SQLITE_STATIC);
  rc = sqlite3_bind_zeroblob64(upsert_, 3, size);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  sqlite3_int64 row = 0;
  if (rc == SQLITE_DONE) {
    sqlite3_bind_text(rowOf_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    rc = sqlite3_step(rowOf_);
    if (rc == SQLITE_ROW) row = sqlite3_column_int64(rowOf_, 0);
    rc = rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    sqlite3_reset(rowOf_);
    sqlite3_clear_bindings(rowOf_);
  }
  if (rc == SQLITE_OK) {
    sqlite3_blob* blob = nullptr;
    rc = sqlite3_blob_open(db_, "main", "prefs", "value", row, 1, &blob);
    // Small pieces are gathered into writes of kPieceBytes; large ones are written as they are.
    std::string gathered;
    std::size_t at = 0;
    auto put = [&](std::string_view piece) {
      if (rc != SQLITE_OK || piece.empty()) return;
      if (piece.size() > size - at) {
        rc = SQLITE_ERROR;  // longer than measured: the pieces changed between two passes
        return;
      }
      rc = sqlite3_blob_write(blob, piece.data(), static_cast<int>(piece.size()), static_cast<int>(at));
      at += piece.size();
    };
    if (rc == SQLITE_OK) {
      write([&](std::string_view piece) {
        if (gathered.size() + piece.size() > kPieceBytes) {
          put(gathered);
          gathered.clear();
        }
        if (piece.size() >= kPieceBytes) {
          put(piece);
        } else {
          if (gathered.capacity() < kPieceBytes) gathered.reserve(kPieceBytes);
          gathered.append(piece);
        }
      });
      put(gathered);
      if (rc == SQLITE_OK && at != size) rc = SQLITE_ERROR;  // shorter than measured
    }
    const int closed = sqlite3_blob_close(blob);
    if (rc == SQLITE_OK) rc = closed;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "RELEASE large_text", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Nothing of the write stays: neither the blank row nor a part of the text.
    if (ownTransaction) {
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
      sqlite3_exec(db_, "ROLLBACK TO large_text", nullptr, nullptr, nullptr);
      sqlite3_exec(db_, "RELEASE large_text", nullptr, nullptr, nullptr);
    }
    return rc;
  }
  return SQLITE_DONE;
}

int PrefsStore::DeleteRowLocked(std::string_view key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  sqlite3_clear_bindings(delete_);
  return rc;
}

int PrefsStore::DeleteAllRowsLocked() {
  int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  return rc;
}

void PrefsStore::KeepPendingLocked(std::string_view key, std::optional<Value> value, int rc, Notes& notes) {
  // Logged once per run of failures; the retries stay quiet until everything lands.
  if (!failing_)
    notes.Error(fmt::format("PrefsStore: cannot save \"{}\" to {}: {}; kept in memory and written again later", key,
                            path_, ErrorText(db_, rc)));
  failing_ = true;
  pending_.insert_or_assign(std::string(key), std::move(value));
}

int PrefsStore::BeginWithPendingLocked(std::string& reason) {
  int rc = Exec(db_, "BEGIN IMMEDIATE", reason);
  if (rc == SQLITE_OK && pendingDeleteAll_) {
    rc = DeleteAllRowsLocked();
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    rc = it->second ? WriteLocked(it->first, *it->second) : DeleteRowLocked(it->first);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  return rc;
}

bool PrefsStore::FlushLocked(Notes& notes) {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  // An open batch commits at its end, not before.
  if (!db_ || readOnly_ || batchDepth_ > 0) return false;
  const std::size_t kept = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
  // Everything pending lands in one transaction: a price and what it bought are never saved apart.
  std::string reason;
  int rc = BeginWithPendingLocked(reason);
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT", reason);
  if (rc != SQLITE_OK) {
    if (!failing_)
      notes.Error(fmt::format("PrefsStore: cannot save {} value(s) to {}: {}; kept in memory and written again later",
                              kept, path_, ErrorText(db_, rc)));
    failing_ = true;
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", reason);
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  if (failing_) notes.Warning(fmt::format("PrefsStore: {} kept value(s) are now saved in {}", kept, path_));
  failing_ = false;
  return true;
}

void PrefsStore::BeginBatch() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++batchDepth_;
}

bool PrefsStore::EndBatch() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  if (batchDepth_ == 0) return false;
  if (--batchDepth_ > 0) return true;
  batchInMemory_ = false;
  if (batchOpen_ && !CommitBatchLocked(notes)) return false;
  return FlushLocked(notes);
}

void PrefsStore::ForgetPiecesLocked(std::string_view key) {
  if (auto it = batchPieces_.find(key); it != batchPieces_.end()) batchPieces_.erase(it);
}

bool PrefsStore::BatchTransactionLocked() {
  if (batchOpen_) return true;
  if (batchInMemory_ || !db_ || readOnly_) return false;
  // Begun on the batch's first change, so a batch that changes nothing writes nothing. What is
  // still pending from before goes first, into the same transaction.
  std::string reason;
  int rc = BeginWithPendingLocked(reason);
  if (rc != SQLITE_OK) {
    // A writer elsewhere or a full disk: the batch waits in memory and is written at its end.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", reason);
    batchInMemory_ = true;
    return false;
  }
  batchDeletedAll_ = pendingDeleteAll_;
  for (auto& entry : pending_) batchKeys_.insert(entry.first);
  pending_.clear();
  pendingDeleteAll_ = false;
  batchOpen_ = true;
  return true;
}

bool PrefsStore::CommitBatchLocked(Notes& notes) {
  std::string reason;
  const int rc = Exec(db_, "COMMIT", reason);
  if (rc != SQLITE_OK) {
    AbandonBatchLocked(rc, notes);
    return false;
  }
  // Committed: long texts are read from the file from now on, like any other.
  for (const std::string& key : batchKeys_) {
    auto it = cache_.find(key);
    if (it == cache_.end()) continue;
    if (const auto* text = std::get_if<std::string>(&it->second); text && text->size() >= kLargeTextBytes)
      it->second = InFile{};
  }
  const std::size_t count = batchKeys_.size();
  batchKeys_.clear();
  batchPieces_.clear();
  batchDeletedAll_ = false;
  batchOpen_ = false;
  if (failing_ && count > 0) notes.Warning(fmt::format("PrefsStore: {} kept value(s) are now saved in {}", count, path_));
  failing_ = false;
  return true;
}

void PrefsStore::AbandonBatchLocked(int rc, Notes& notes) {
  if (!failing_)
    notes.Error(fmt::format("PrefsStore: cannot save {} value(s) to {}: {}; kept in memory and written again later",
                            batchKeys_.size() + (batchDeletedAll_ ? 1 : 0), path_, ErrorText(db_, rc)));
  failing_ = true;
  // SQLite may have rolled back already (a full disk does): nothing of the batch is in the file.
  std::string reason;
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", reason);
  if (batchDeletedAll_) pendingDeleteAll_ = true;
  for (const std::string& key : batchKeys_) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      pending_.insert_or_assign(key, std::nullopt);
      continue;
    }
    if (std::holds_alternative<InFile>(it->second)) {
      // Written from its pieces: put together now, held whole only because it could not be saved.
      auto pieces = batchPieces_.find(key);
      if (pieces == batchPieces_.end()) {
        notes.Error(fmt::format("PrefsStore: \"{}\" could not be saved to {} and is lost", key, path_));
        continue;
      }
      std::string text;
      pieces->second([&text](std::string_view piece) { text.append(piece); });
      it->second = std::move(text);
    }
    pending_.insert_or_assign(key, std::optional<Value>(it->second));
  }
  batchKeys_.clear();
  batchPieces_.clear();
  batchDeletedAll_ = false;
  batchOpen_ = false;
  // The rest of the batch waits in memory too and is written at its end, all together.
  if (batchDepth_ > 0) batchInMemory_ = true;
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return PutLocked(key, Value(value), notes);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return PutLocked(key, Value(value), notes);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return PutLocked(key, Value(std::string(value)), notes);
}

bool PrefsStore::SetOwnedString(std::string_view key, std::string value) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return PutLocked(key, Value(std::move(value)), notes);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    if (std::holds_alternative<InFile>(it->second)) {
      if (std::optional<std::string> text = ReadTextLocked(key, notes)) return std::move(*text);
    }
  }
  return std::string(defaultValue);
}

std::optional<std::string> PrefsStore::ReadTextLocked(std::string_view key, Notes& notes) const {
  sqlite3_stmt* stmt = nullptr;
  std::optional<std::string> text;
  int rc = db_ ? sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) : SQLITE_MISUSE;
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const char* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    text.emplace(value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  } else {
    notes.Error(fmt::format("PrefsStore: cannot read \"{}\" from {}: {}", key, path_,
                            rc == SQLITE_DONE ? "no longer there" : ErrorText(db_, rc)));
  }
  sqlite3_finalize(stmt);
  return text;
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cache_.find(key) != cache_.end();
}

bool PrefsStore::DeleteKey(std::string_view key) {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_ || readOnly_) {
    notes.Error(fmt::format("PrefsStore: {}; \"{}\" was not deleted", db_ ? "opened for reading only" : "not open", key));
    return false;
  }
  auto it = cache_.find(key);
  if (it == cache_.end()) return true;
  const std::string name = it->first;
  cache_.erase(it);
  if (batchDepth_ > 0) {
    ForgetPiecesLocked(name);
    if (!BatchTransactionLocked()) {
      pending_.insert_or_assign(name, std::nullopt);
      return true;
    }
    batchKeys_.insert(name);
    const int rc = DeleteRowLocked(name);
    if (rc != SQLITE_DONE) AbandonBatchLocked(rc, notes);
    return true;
  }
  if (!FlushLocked(notes)) {
    pending_.insert_or_assign(name, std::nullopt);
    return false;
  }
  int rc = DeleteRowLocked(name);
  if (rc != SQLITE_DONE) {
    KeepPendingLocked(name, std::nullopt, rc, notes);
    return false;
  }
  return true;
}

bool PrefsStore::DeleteAll() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_ || readOnly_) {
    notes.Error(fmt::format("PrefsStore: {}; nothing was deleted", db_ ? "opened for reading only" : "not open"));
    return false;
  }
  cache_.clear();
  pending_.clear();
  pendingDeleteAll_ = true;
  if (batchDepth_ > 0) {
    batchPieces_.clear();
    if (BatchTransactionLocked()) {
      batchKeys_.clear();
      batchDeletedAll_ = true;
      pendingDeleteAll_ = false;
      const int rc = DeleteAllRowsLocked();
      if (rc != SQLITE_DONE) AbandonBatchLocked(rc, notes);
    }
    return true;
  }
  return FlushLocked(notes);
}

bool PrefsStore::Save() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ != nullptr && !batchOpen_ && FlushLocked(notes);
}

bool PrefsStore::Flush() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  return !batchOpen_ && FlushLocked(notes);
}

std::size_t PrefsStore::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size() + (pendingDeleteAll_ ? 1 : 0);
}

std::vector<std::string> PrefsStore::Keys() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& entry : cache_) keys.push_back(entry.first);
  return keys;
}

nlohmann::ordered_json PrefsStore::ToJson() const {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : cache_) {
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      json[key] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      json[key] = JsonRecord::FloatNumber(*f);
    } else if (auto* text = std::get_if<std::string>(&value)) {
      json[key] = *text;
    } else {
      json[key] = ReadTextLocked(key, notes).value_or("");
    }
  }
  return json;
}

bool PrefsStore::Reload() {
  Notes notes;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_) {
    notes.Error("PrefsStore: not open; nothing to reload");
    return false;
  }
  int rc = LoadLocked(notes);
  if (rc != SQLITE_OK) {
    notes.Error(fmt::format("PrefsStore: cannot read {}: {}", path_, ErrorText(db_, rc)));
    return false;
  }
  // What is still only in memory stays what the game sees.
  if (pendingDeleteAll_) cache_.clear();
  for (const auto& [key, value] : pending_) {
    if (value)
      cache_.insert_or_assign(key, *value);
    else
      cache_.erase(key);
  }
  return true;
}

}  // namespace engine
