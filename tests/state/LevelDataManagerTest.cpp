// Level records: operations before a level's first start, the cool-down stamp at load, and the
// routing of level snapshots between the highest level's key and the last-played key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "field/DustCamera.h"
#include "state/GameData.h"
#include "state/LevelDataManager.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::Prefs;
using engine::Vector3;

namespace {

// Drives LevelDataManager and checks the text it leaves in Prefs and the dust image files on disk.
// Level records are read while the manager is being added, so a test that needs saved records
// writes them first. Snapshots are read at each LoadLevelPlayData call, so their text can also be
// put in place afterwards.
class LevelRecords : public nztest::EngineFixture {
 protected:
  // A step of 1/16 s is exact in binary, so sums of steps can be compared with EXPECT_EQ: 8 steps
  // are exactly 0.5.
  void SetUp() override { StartEngine(1.0 / 16.0, /*withData=*/true); }

  // The root name and the key both come from levelKey, so a test can tell which snapshot it got
  // back; the 45 degree yaw shows that object data survives the save.
  static LevelPlayData Snapshot(int levelKey, const std::string& object) {
    LevelPlayData s;
    s.RootName = "Root" + std::to_string(levelKey);
    s.LevelKey = levelKey;
    s.Dic_Objects.Set(object, LevelSceneObject(object, Vector3(1, 0, 2), Vector3(0, 45, 0)));
    return s;
  }
  // Only the file's existence matters, not its content. The temporary stream closes at the end of
  // the statement, so the file is on disk before the next call.
  static void TouchDustImage(int level) { std::ofstream(DustCamera::DustTexturePath(level)) << "png"; }
  static bool DustImageExists(int level) { return std::filesystem::exists(DustCamera::DustTexturePath(level)); }
};

}  // namespace

TEST_F(LevelRecords, EveryOperationBeforeTheFirstStartDoesNothing) {
  LevelDataManager* m = nztest::AddManager<LevelDataManager>();
  const std::vector<std::pair<const char*, std::function<void()>>> setters = {
      {"SetLevelClear", [&] { m->SetLevelClear(2); }},
      {"SetLevelStar", [&] { m->SetLevelStar(2, 3); }},
      {"SetLevelRefreshTime", [&] { m->SetLevelRefreshTime(2, 1800); }},
      {"AddLevelDuration", [&] { m->AddLevelDuration(2, 5.5f); }},
      {"AddLevelCleanTimes", [&] { m->AddLevelCleanTimes(2); }},
      {"AddLevelSellTimes", [&] { m->AddLevelSellTimes(2); }},
      {"AddLevelUpgradeTimes", [&] { m->AddLevelUpgradeTimes(2); }},
      {"ResetLevelStateQF", [&] { m->ResetLevelStateQF(2); }},
  };
  // The key is checked after each call, so a failure names the setter that saved too early.
  for (const auto& [name, call] : setters) {
    call();
    EXPECT_FALSE(Prefs::HasKey("LevelData")) << name;
  }
  EXPECT_EQ(m->GetLevelStar(2) + m->GetLevelPlayTimes(2) + m->GetLevelRefreshTime(2) + m->GetLevelCleanTimes(2) +
                m->GetLevelSellTimes(2) + m->GetLevelUpgradeTimes(2),
            0);
  EXPECT_EQ(m->GetLevelDuration(2), 0.0f);
  EXPECT_EQ(m->GetLevelRefreshTimeTick(2), 0.0f);

  // CheckLevelData makes the record without saving; the first start saves it.
  m->CheckLevelData(2);
  EXPECT_FALSE(Prefs::HasKey("LevelData"));
  // Counts the first start and is the first call here to write the key; the setters after it find
  // a record to change.
  m->AddLevePlayTimes(2);
  m->SetLevelStar(2, 1);
  m->AddLevelDuration(2, 35.5f);
  m->AddLevelSellTimes(2);
  // The whole text is compared, so the field order and the number format (0.0 for a float, 0 for
  // an int) are fixed too.
  EXPECT_EQ(Prefs::GetString("LevelData"),
            R"({"List_Data":[{"Key":2,"TotalTimes":1,"Stars":1,"IsClear":false,"RefreshTimeSecond":0,"RefreshTimeTick":0.0,"Duration":35.5,"CleanTimes":0,"SellTimes":1,"UpgradeTimes":0}]})");

  // The reset zeroes the counters only.
  m->SetLevelClear(2);
  m->ResetLevelStateQF(2);
  // Duration 35.5 and SellTimes 1 go back to zero, while TotalTimes keeps its 1 although it is a
  // count as well.
  EXPECT_EQ(Prefs::GetString("LevelData"),
            R"({"List_Data":[{"Key":2,"TotalTimes":1,"Stars":1,"IsClear":true,"RefreshTimeSecond":0,"RefreshTimeTick":0.0,"Duration":0.0,"CleanTimes":0,"SellTimes":0,"UpgradeTimes":0}]})");
}

TEST_F(LevelRecords, ACoolDownCountsAgainFromTheLaunch) {
  Step(8);  // half a second of game time before the managers come up
  Prefs::SetString("LevelData",
                   R"({"List_Data":[{"Key":0,"RefreshTimeSecond":1800,"RefreshTimeTick":5000.0},)"
                   R"({"Key":1,"RefreshTimeSecond":0,"RefreshTimeTick":5000.0}]})");
  const std::string saved = Prefs::GetString("LevelData");
  LevelDataManager* m = nztest::AddManager<LevelDataManager>();
  EXPECT_EQ(m->GetLevelRefreshTime(0), 1800);
  // Level 0 still has 1800 seconds to wait, so its saved stamp of 5000 is replaced by the game
  // time at load, 8 × 1/16 = 0.5.
  EXPECT_EQ(m->GetLevelRefreshTimeTick(0), 0.5f);
  // A level without a cool-down keeps its stamp, and loading saves nothing.
  EXPECT_EQ(m->GetLevelRefreshTimeTick(1), 5000.0f);
  EXPECT_EQ(Prefs::GetString("LevelData"), saved);

  Step(16);
  // Setting the remaining time also renews the stamp: 0.5 plus 16 steps of 1/16 gives 1.5.
  m->SetLevelRefreshTime(0, 1700);
  EXPECT_EQ(m->GetLevelRefreshTimeTick(0), 1.5f);
  EXPECT_EQ(engine::Time::time(), 1.5f);
}

TEST_F(LevelRecords, SnapshotsOfTheHighestLevelAndOfOthersHaveTheirOwnKeys) {
  // Snapshots are routed by comparing their level with this index: 4 goes to LevelMaxPlayData, 1
  // and 2 to LevelLastPlayData.
  GameData::SetLevelIndex(4);
  LevelDataManager* m = nztest::AddManager<LevelDataManager>();
  EXPECT_FALSE(m->LoadLevelPlayData(4).has_value());
  EXPECT_FALSE(m->LoadLevelPlayData(1).has_value());

  LevelPlayData max = Snapshot(4, "Trash_A");
  m->SaveLevelPlayData(max);
  LevelPlayData other = Snapshot(1, "Trash_B");
  m->SaveLevelPlayData(other);
  LevelPlayData later = Snapshot(2, "Trash_C");
  // There is one last-played slot, so this replaces the snapshot of level 1.
  m->SaveLevelPlayData(later);
  EXPECT_EQ(Prefs::GetString("LevelMaxPlayData"), max.Serialize());
  EXPECT_EQ(Prefs::GetString("LevelLastPlayData"), later.Serialize());

  // Any index but the highest reads the one last-played snapshot, whatever level it holds.
  auto read = m->LoadLevelPlayData(3);
  ASSERT_TRUE(read.has_value());
  // Level 3 was asked for and level 2 came back, so LevelKey is the only sign of which level was
  // read.
  EXPECT_EQ(read->LevelKey, 2);
  ASSERT_NE(read->Dic_Objects.Find("Trash_C"), nullptr);
  EXPECT_EQ(read->Dic_Objects.Find("Trash_C")->eulerAngles.y, 45.0f);
  EXPECT_EQ(m->LoadLevelPlayData(4)->RootName, "Root4");

  // Clearing drops the last-played snapshot and its dust image only.
  TouchDustImage(2);
  TouchDustImage(4);
  // No level is passed: the image to delete follows from the stored snapshot, here level 2.
  m->ClearLevelLastPlayData();
  // The fallback tells a blanked key from a removed one; the key stays.
  EXPECT_EQ(Prefs::GetString("LevelLastPlayData", "absent"), "");
  EXPECT_FALSE(DustImageExists(2));
  EXPECT_TRUE(DustImageExists(4));
  EXPECT_FALSE(m->LoadLevelPlayData(2).has_value());
  // Clearing again with nothing stored must change nothing, so the image of level 4 is checked
  // once more.
  m->ClearLevelLastPlayData();
  EXPECT_EQ(Prefs::GetString("LevelLastPlayData", "absent"), "");
  EXPECT_TRUE(DustImageExists(4));
}

TEST_F(LevelRecords, WithEveryLevelClearedAllSnapshotsAreLastPlayed) {
  GameData::SetLevelIndex(6);
  LevelDataManager* m = nztest::AddManager<LevelDataManager>();
  LevelPlayData last = Snapshot(5, "Trash_Z");
  m->SaveLevelPlayData(last);
  // Level 5 is not the current index 6, so its snapshot must not reach the highest level's key.
  EXPECT_FALSE(Prefs::HasKey("LevelMaxPlayData"));
  EXPECT_EQ(m->LoadLevelPlayData(5)->LevelKey, 5);
}

TEST_F(LevelRecords, AnUnreadableSnapshotIsKeptAsideAndReadsAsNone) {
  LevelDataManager* m = nztest::AddManager<LevelDataManager>();
  Prefs::SetString("LevelLastPlayData", "{\"RootName\":");
  EXPECT_FALSE(m->LoadLevelPlayData(3).has_value());
  // The text that failed to parse is copied unchanged under the key plus ".corrupt".
  EXPECT_EQ(Prefs::GetString("LevelLastPlayData.corrupt"), "{\"RootName\":");
  TouchDustImage(3);
  m->ClearLevelLastPlayData();
  EXPECT_EQ(Prefs::GetString("LevelLastPlayData", "absent"), "");
  // No level can be read from the broken text, so the clear blanks the key but deletes no image.
  EXPECT_TRUE(DustImageExists(3));
}
