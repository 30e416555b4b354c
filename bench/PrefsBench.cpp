// Preference store costs: a durable set (one committed WAL transaction), a cached get, and the
// game's record write next to a bare SQLite upsert of the same row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "state/GameData.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "nozzle-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    ok_ = !dir_.empty() && store_.Open(dir_ + "/prefs.db");
  }
  ~TempStore() {
    store_.Close();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  engine::PrefsStore& store() { return store_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  engine::PrefsStore store_;
  bool ok_ = false;
};

void BM_SetIntDurable(benchmark::State& state) {
  TempStore temp;
  if (!temp.ok()) {
    state.SkipWithError("cannot open a store");
    return;
  }
  std::int32_t value = 0;
  for (auto _ : state) {
    // A new value each time, so every set commits.
    benchmark::DoNotOptimize(temp.store().SetInt("通关次数", ++value));
  }
}
BENCHMARK(BM_SetIntDurable);

void BM_GetIntCached(benchmark::State& state) {
  TempStore temp;
  if (!temp.ok()) {
    state.SkipWithError("cannot open a store");
    return;
  }
  for (int i = 0; i < 200; ++i) temp.store().SetInt("Key" + std::to_string(i), i);
  temp.store().SetInt("通关次数", 12);
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store().GetInt("通关次数"));
  }
}
BENCHMARK(BM_GetIntCached);

// The same table, pragmas and upsert as the store, driven straight through SQLite (its own
// automatic checkpoints included), as a program with no store around it would write.
class RawUpsert {
 public:
  explicit RawUpsert(const std::string& path) {
    ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
          sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                       nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v3(db_,
                             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  ~RawUpsert() {
    sqlite3_finalize(stmt_);
    sqlite3_close(db_);
  }
  bool ok() const { return ok_; }
  bool Write(const std::string& key, const std::string& value) {
    sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt_, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text64(stmt_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// A player record of the size the game saves, with a number that changes on every write.
std::string PlayerRecord(int n) {
  std::string text = R"({"SuckPowerLevel":12,"WindLevel":9,"RotateLevel":7,"PartsLevel":4,"BagSizeLevel":11,)";
  text += R"("SpeedLevel":8,"UseSkin":"Role02","UseVehicle":"Vehicle02","TotalSuckMass":)" + std::to_string(n);
  text += R"(,"SellTimes":)" + std::to_string(n / 3) + R"(,"LastLevel":3,"Guide":[1,2,3,4],"Tag":"player"})";
  return text;
}

// One game write (GameData's record setter through the bound store: a set and a save) and one raw
// upsert of the same row per iteration, each timed on its own. ratio = game / raw (mean times);
// max_us = the slowest single game write, where a checkpoint on the writing thread would show;
// over_2ms counts the game writes that took longer than a frame can spare (raw_* the same for raw).
void BM_StoreWrite(benchmark::State& state) {
  TempStore temp;
  if (!temp.ok()) {
    state.SkipWithError("cannot open a store");
    return;
  }
  RawUpsert raw(temp.dir() + "/raw.db");
  if (!raw.ok()) {
    state.SkipWithError("cannot open the raw database");
    return;
  }
  engine::Prefs::Bind(&temp.store());
  using Clock = std::chrono::steady_clock;
  double gameTotal = 0, rawTotal = 0, gameMax = 0, rawMax = 0;
  int n = 0, gameSlow = 0, rawSlow = 0;
  bool failed = false;
  for (auto _ : state) {
    const std::string record = PlayerRecord(++n);
    auto t0 = Clock::now();
    GameData::SetPlayerData(record);
    auto t1 = Clock::now();
    failed |= !raw.Write("PlayerData", record);
    auto t2 = Clock::now();
    const double game = std::chrono::duration<double, std::micro>(t1 - t0).count();
    const double bare = std::chrono::duration<double, std::micro>(t2 - t1).count();
    gameTotal += game;
    rawTotal += bare;
    gameMax = std::max(gameMax, game);
    if (game > 2000) ++gameSlow;
    if (bare > 2000) ++rawSlow;
    rawMax = std::max(rawMax, bare);
  }
  temp.store().WaitForCheckpoints();
  engine::Prefs::Bind(nullptr);
  if (failed || temp.store().PendingCount() != 0) state.SkipWithError("a write failed");
  if (n == 0) return;
  state.counters["game_us"] = gameTotal / n;
  state.counters["raw_us"] = rawTotal / n;
  state.counters["ratio"] = rawTotal > 0 ? gameTotal / rawTotal : 0;
  state.counters["max_us"] = gameMax;
  state.counters["raw_max_us"] = rawMax;
  state.counters["over_2ms"] = gameSlow;
  state.counters["raw_over_2ms"] = rawSlow;
  state.counters["checkpoints"] = static_cast<double>(temp.store().CheckpointCount());
}
BENCHMARK(BM_StoreWrite)->Iterations(20000);

}  // namespace
