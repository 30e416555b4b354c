#pragma once
// Stands in for a kill at every moment of a stretch of saving: while armed, each write SQLite makes
// to a store's file or its -wal is followed by a copy of both as they then lie on disk. A copy is
// the store that a process killed right after that write leaves behind (the kernel keeps what was
// written; nothing after it happens). Installed as SQLite's default file layer while it lives, so
// it must exist before the store is opened.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PrefsStore.h"

namespace nztest {

class TempDir;

class WriteCuts {
 public:
  WriteCuts();
  ~WriteCuts();  // every connection opened while it lived must be closed by then
  WriteCuts(const WriteCuts&) = delete;
  WriteCuts& operator=(const WriteCuts&) = delete;

  // Cuts the writes to the store at `dbPath` (and its -wal): copies both as they are now (the state
  // before the first write), then after every write, into `outDir` as cut-<n>.db and cut-<n>.db-wal.
  void Arm(const std::string& dbPath, const std::string& outDir);
  void Disarm();
  // The copies made so far, oldest first: paths of the database copies.
  std::vector<std::string> Cuts() const;

  // Runs `action` with the writes to the store at `dbPath` cut, the copies in a folder of its own;
  // false (with a test failure) when nothing was written.
  bool Record(const std::string& dbPath, const std::function<void()>& action);
  // Opens every copy in turn, as the next launch would, and hands it to `check` (traced with the
  // write it was cut after).
  void ForEachKill(const std::function<void(engine::PrefsStore& next)>& check) const;

 private:
  std::unique_ptr<TempDir> out_;
};

// A test fixture with every write of its store cut in turn: the cuts are made before the fixture's
// set-up opens the store.
template <class Fixture>
class WithWriteCuts : public Fixture {
 protected:
  WriteCuts cuts_;
};

}  // namespace nztest
