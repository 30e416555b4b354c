/*
 * Wraps SQLite's default VFS in one that forwards file calls and copies the watched files after a
 * successful write or truncation. The constructor registers the layer, Open puts a wrapper before
 * each real file, and Write and Truncate call CopyNow while armed. They share the single Layer,
 * whose mutex guards the armed flag, the paths and the list of copies. Record arms, acts and
 * disarms; ForEachKill then opens the copies.
 */
#include "support/WriteCuts.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <mutex>

#include "support/EngineFixture.h"

namespace nztest {
namespace {

namespace fs = std::filesystem;

// A file of the layer: SQLite's own file follows it in the same allocation.
struct CutFile {
  // The casts from sqlite3_file to CutFile rely on base being the first member.
  sqlite3_file base;
  sqlite3_file* real;
  const char* name;  // SQLite keeps it until the file is closed
};

struct Layer {
  std::mutex mutex;
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  sqlite3_io_methods methods{};
  bool armed = false;
  std::string db, wal, outDir;
  std::vector<std::string> cuts;
};

Layer& L() {
  // Static, so the VFS and method table that SQLite holds pointers to outlive any one WriteCuts
  // object.
  static Layer layer;
  return layer;
}

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f)->real; }

// Under the layer's lock: whether a write to `f` is cut.
bool Watched(sqlite3_file* f) {
  Layer& l = L();
  const char* name = reinterpret_cast<CutFile*>(f)->name;
  // SQLite passes a null name for temporary files, and those are not cut.
  return l.armed && name && (l.db == name || l.wal == name);
}

// Under the layer's lock.
void CopyNow() {
  Layer& l = L();
  const std::string to = l.outDir + "/cut-" + std::to_string(l.cuts.size()) + ".db";
  std::error_code ec;
  for (const auto& [from, dest] : {std::pair{l.db, to}, std::pair{l.wal, to + "-wal"}}) {
    // An old copy goes first: when the store has no -wal yet, a leftover one must not sit beside
    // the new database copy.
    fs::remove(dest, ec);
    if (fs::exists(from, ec)) fs::copy_file(from, dest, fs::copy_options::overwrite_existing, ec);
  }
  l.cuts.push_back(to);
}

int Close(sqlite3_file* f) {
  sqlite3_file* real = Real(f);
  const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  Layer& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  // Write first, copy second, with the lock held over both, so that no other write through this
  // layer lands between them.
  const int rc = Real(f)->pMethods->xWrite(Real(f), p, n, at);
  if (rc == SQLITE_OK && Watched(f)) CopyNow();
  return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Layer& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  // Shrinking a file changes what a kill leaves behind, so it counts as a write.
  const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (rc == SQLITE_OK && Watched(f)) CopyNow();
  return rc;
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  Layer& l = L();
  auto* f = reinterpret_cast<CutFile*>(file);
  // The extra szOsFile bytes asked for in the constructor hold the real file, directly after this
  // struct.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->base.pMethods = nullptr;
  f->name = name;
  const int rc = l.real->xOpen(l.real, name, f->real, flags, outFlags);
  // With null methods SQLite does not call xClose. If the real open fails but sets methods, the
  // wrapper is still completed so that Close reaches the real file.
  if (!f->real->pMethods) return rc;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    // Filled from the first file opened, then shared. SQLite checks iVersion before using the
    // shared-memory methods (2) and Fetch and Unfetch (3), so the real version must not be
    // exceeded.
    if (l.methods.iVersion == 0) {
      // Only the methods the real file has are offered.
      l.methods = sqlite3_io_methods{std::min(f->real->pMethods->iVersion, 3), Close, Read, Write, Truncate, Sync,
                                     FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
    }
  }
  f->base.pMethods = &l.methods;
  return rc;
}

}  // namespace

WriteCuts::WriteCuts() {
  Layer& l = L();
  // Looked up before registering; afterwards the default would be this layer, and Open would call
  // itself.
  l.real = sqlite3_vfs_find(nullptr);
  l.vfs = *l.real;
  l.vfs.zName = "nozzle-write-cuts";
  l.vfs.szOsFile = static_cast<int>(sizeof(CutFile)) + l.real->szOsFile;
  l.vfs.xOpen = Open;
  l.vfs.pNext = nullptr;
  // Version 0 makes the next Open fill the table again.
  l.methods = sqlite3_io_methods{};
  sqlite3_vfs_register(&l.vfs, 1);
}

WriteCuts::~WriteCuts() {
  Disarm();
  sqlite3_vfs_unregister(&L().vfs);
}

void WriteCuts::Arm(const std::string& dbPath, const std::string& outDir) {
  Layer& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  // SQLite opens files by their full path.
  std::error_code ec;
  // Works for a store that does not exist yet; Watched compares the names as exact strings.
  l.db = fs::weakly_canonical(dbPath, ec).string();
  l.wal = l.db + "-wal";
  l.outDir = outDir;
  l.cuts.clear();
  l.armed = true;
  CopyNow();
}

void WriteCuts::Disarm() {
  Layer& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.armed = false;
}

std::vector<std::string> WriteCuts::Cuts() const {
  Layer& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.cuts;
}

bool WriteCuts::Record(const std::string& dbPath, const std::function<void()>& action) {
  out_ = std::make_unique<TempDir>();
  Arm(dbPath, out_->path());
  action();
  Disarm();
  // Arm itself adds one copy, so it takes at least two to prove a write.
  EXPECT_GT(Cuts().size(), 1u) << "nothing was written";
  return Cuts().size() > 1;
}

void WriteCuts::ForEachKill(const std::function<void(engine::PrefsStore& next)>& check) const {
  // Taken as a copy, with the lock released before any store opens, since Write takes the same
  // lock.
  const std::vector<std::string> cuts = Cuts();
  for (std::size_t n = 0; n < cuts.size(); ++n) {
    SCOPED_TRACE("killed after write " + std::to_string(n));
    // Number 0 is the state before any write; three writes give numbers 0 to 3.
    engine::PrefsStore next;
    if (!next.Open(cuts[n])) {
      ADD_FAILURE() << "the store left behind does not open: " << next.OpenError();
      continue;
    }
    check(next);
  }
}

}  // namespace nztest
