// The built game killed with SIGKILL at moments drawn from a fixed seed while it plays by itself:
// after every kill the store passes SQLite's integrity check, and the next launch goes on from
// there: coins (with what the upgrades cost), the highest level, the upgrades and the stars
// never go back.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "content/Content.h"
#include "engine/core/PrefsStore.h"
#include "state/TableRow.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

constexpr int kCycles = 20;

struct Progress {
  int coins = 0;
  int levelIndex = 0;
  int vacuum = 0;
  std::vector<int> vacuumLevels = std::vector<int>(4, 0);  // of the model in use
  std::vector<int> playerLevels = std::vector<int>(4, 0);  // bag, speed, drone speed, drone size
  std::map<int, int> stars;       // by level
  long long wealth = 0;           // coins and what the upgrades bought so far cost
};

template <class Rows>
long long Cost(const Rows& rows, int level) {
  long long sum = 0;
  for (int l = 1; l <= level && l < static_cast<int>(rows.size()); ++l) sum += rows[static_cast<std::size_t>(l)].money;
  return sum;
}

class Crash : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    RegisterContent();
  }

  // What the store in `dir` holds, read as the game reads it.
  Progress Read(const std::string& dir) {
    Progress p;
    engine::PrefsStore store;
    EXPECT_TRUE(store.OpenReadOnly(dir + "/prefs.db")) << store.OpenError();
    p.coins = store.GetInt("Coin");
    p.levelIndex = store.GetInt("LevelIndex");
    const nlohmann::json player = nlohmann::json::parse(store.GetString("PlayerData", "{}"), nullptr, false);
    const nlohmann::json levels = nlohmann::json::parse(store.GetString("LevelData", "{}"), nullptr, false);
    auto at = [](const nlohmann::json& j, const char* key) { return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0; };
    const nlohmann::json vacuum = player.is_object() && player.contains("Vacuum") ? player["Vacuum"] : nlohmann::json::object();
    p.vacuum = at(vacuum, "Index");
    p.vacuumLevels = {at(vacuum, "WindPowerLv"), at(vacuum, "WindRotateLv"), at(vacuum, "SuckPowerLv"), at(vacuum, "PartsLv")};
    p.playerLevels = {at(player, "BagLv"), at(player, "PlayerSpeedLv"), at(player, "DroneSpeedLv"), at(player, "DroneSizeLv")};
    if (levels.is_object() && levels.contains("List_Data") && levels["List_Data"].is_array())
      for (const auto& l : levels["List_Data"]) p.stars[at(l, "Key")] = at(l, "Stars");

    VacuumSetting* table = VacuumSetting::Instance();
    if (!table) {
      ADD_FAILURE() << "no vacuum table";
      return p;
    }
    p.wealth = p.coins + Cost(table->BagSizeLv, p.playerLevels[0]) + Cost(table->PlayerSpeedLv, p.playerLevels[1]) +
               Cost(table->DroneSpeedLv, p.playerLevels[2]) + Cost(table->DroneSizeLv, p.playerLevels[3]);
    // A model is given up for the next one only when its rows are all bought.
    for (int m = 0; m <= p.vacuum; ++m) {
      VacuumConfig* model = TableRow::Item(table->Configs, m);
      if (!model) continue;
      const bool current = m == p.vacuum;
      auto level = [&](std::size_t i, std::size_t size) { return current ? p.vacuumLevels[i] : static_cast<int>(size); };
      p.wealth += Cost(model->WindPowerLv, level(0, model->WindPowerLv.size())) +
                  Cost(model->WindRotateLv, level(1, model->WindRotateLv.size())) +
                  Cost(model->SuckPowerLv, level(2, model->SuckPowerLv.size())) +
                  Cost(model->PartsLv, level(3, model->PartsLv.size()));
    }
    return p;
  }
};

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (!result.empty()) result += "\n";
        result += text ? reinterpret_cast<const char*>(text) : "";
      }
    }
    sqlite3_finalize(stmt);
  } else {
    result = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return result;
}

// Waits until the game has committed `commits` more writes to its store (as another connection
// sees them), then lets `extraMicros` more pass; false when the game ended first.
bool AfterCommits(nztest::GameProcess& game, const std::string& path, int commits, int extraMicros) {
  sqlite3* db = nullptr;
  int seen = 0;
  long long last = -1;
  while (game.Running() && seen < commits) {
    if (!db && sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    if (db && sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const long long version = sqlite3_column_int64(stmt, 0);
      if (last >= 0 && version != last) ++seen;
      last = version;
    }
    sqlite3_finalize(stmt);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  sqlite3_close(db);
  std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
  return game.Running();
}

}  // namespace

TEST_F(Crash, KilledAtRandomMomentsTheStoreStaysSoundAndProgressNeverGoesBack) {
  nztest::TempDir data;
  const std::string path = data.path() + "/prefs.db";
  std::mt19937 random(20261229u);
  std::uniform_int_distribution<int> commits(1, 30);
  std::uniform_int_distribution<int> extra(0, 20000);
  Progress before;
  int kills = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const int wait = commits(random);
    const int micros = extra(random);
    nztest::GameProcess game(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", std::to_string(cycle), "--seconds",
                                              "100000", "--data-dir", data.path()});
    ASSERT_TRUE(AfterCommits(game, path, wait, micros)) << "the game ended by itself: " << game.Wait().err;
    ASSERT_TRUE(game.Signal(SIGKILL));
    const nztest::GameProcess::Result killed = game.Wait();
    ASSERT_EQ(killed.signal, SIGKILL) << killed.err;
    ++kills;

    ASSERT_EQ(IntegrityCheck(path), "ok");
    const Progress now = Read(data.path());
    EXPECT_GE(now.wealth, before.wealth);
    EXPECT_GE(now.levelIndex, before.levelIndex);
    EXPECT_GE(now.vacuum, before.vacuum);
    if (now.vacuum == before.vacuum) {
      for (std::size_t i = 0; i < now.vacuumLevels.size(); ++i) EXPECT_GE(now.vacuumLevels[i], before.vacuumLevels[i]) << i;
    }
    for (std::size_t i = 0; i < now.playerLevels.size(); ++i) EXPECT_GE(now.playerLevels[i], before.playerLevels[i]) << i;
    for (const auto& [level, stars] : before.stars) EXPECT_GE(now.stars.count(level) ? now.stars.at(level) : 0, stars) << level;
    before = now;
  }
  EXPECT_EQ(kills, kCycles);
  // The cycles played: something was earned that could have been lost.
  EXPECT_GT(before.wealth, 0);
}
