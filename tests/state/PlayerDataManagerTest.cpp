// The player record: derived values from a small vacuum table (with saved levels beyond it), the
// model change, saving on every change and the tracking texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Prefs.h"
#include "state/GameData.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::Prefs;
using nztest::Floats;
using nztest::Ints;

namespace {

// Small tables are built by hand so that each expected number can be traced to one row. The tests
// store a record text or call setters, then read the derived values back through the manager.
// Three rows per table make 0, 1 and 2 the levels inside it.
class PlayerRecord : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    auto& table = nztest::AddAsset<VacuumSetting>(VacuumSetting::kResourceName);
    auto& a = nztest::AddAsset<VacuumConfig>("Test/Vacuum/ModelA");
    // Hundreds for suction, tens for wind power and units for rotation keep the digits of the
    // total apart. A total of 456 can only be 400 + 50 + 6, so a wrong row shows which table it
    // came from.
    a.WindPowerLv = Ints({10, 20, 30});
    a.WindRotateLv = Ints({1, 2, 3});
    a.SuckPowerLv = Ints({100, 200, 300});
    // The second number of a row is read back as the suck mass and the third as the parts number.
    // One parts level therefore drives both values.
    a.PartsLv = {{0, 5, 0}, {10, 8, 1}, {20, 12, 2}};
    auto& b = nztest::AddAsset<VacuumConfig>("Test/Vacuum/ModelB");
    b.WindPowerLv = Ints({40, 50, 60});
    b.WindRotateLv = Ints({4, 5, 6});
    b.SuckPowerLv = Ints({400, 500, 600});
    b.PartsLv = {{0, 20, 1}, {10, 30, 2}, {20, 40, 3}};
    // The place in this list is the saved model index: 0 picks ModelA and 1 picks ModelB. The
    // entries are resource paths, so they must match the names the assets were added under.
    table.Configs = {{"Test/Vacuum/ModelA"}, {"Test/Vacuum/ModelB"}};
    table.BagSizeLv = Ints({30, 45, 60});
    table.PlayerSpeedLv = Floats({4.0f, 4.5f, 5.25f});
    table.DroneSpeedLv = Floats({2.0f, 2.5f, 3.0f});
    table.DroneSizeLv = Ints({20, 30, 40});
  }

  // Filled by position in Read, so the order of these fields must stay the order of the values
  // there. Swapping two ints would still compile and quietly mix up the results.
  struct Stats {
    VacuumConfig* model;
    int windPower, windRotate, suckPower, suckMass, partsNum, bag, droneSize, total;
    float speed, droneSpeed;
  };
  static Stats Read(const PlayerDataManager& m) {
    return {m.Vacuum(),          m.VacuumWindPower(), m.VacuumWindRotate(), m.VacuumSuckPower(),
            m.VacuumSuckMass(),  m.VacuumPartsNum(),  m.BagSize(),          m.DroneSize(),
            m.GetVaccumTotalPower(), m.PlayerSpeed(), m.DroneSpeed()};
  }
  // Loads by the same path that the table lists, which lets a test compare the model by pointer
  // and not by its contents.
  static VacuumConfig* Model(const char* name) {
    return engine::LoadSettings<VacuumConfig>(std::string("Test/Vacuum/") + name);
  }
};

}  // namespace

TEST_F(PlayerRecord, DerivedValuesFollowTheSavedLevelsAndClampToTheTable) {
  struct Case {
    const char* name;
    const char* saved;
    const char* model;
    std::vector<int> ints;  // wind power, rotate, suck power, suck mass, parts, bag, drone size, total
    float speed, droneSpeed;
  };
  // In the second case index 1 picks ModelB, wind level 1 gives 50, rotation level 2 gives 6 and
  // suction level 0 gives 400, so the total is 456. Parts level 1 reads the row {10, 30, 2}, hence
  // mass 30 and parts 2. In the third case the levels of exactly 3 test the first step past a
  // three-row table, and index 7 ends on the last model.
  const std::vector<Case> cases = {
      {"fresh install: first rows", "", "ModelA", {10, 1, 100, 5, 0, 30, 20, 111}, 4.0f, 2.0f},
      {"within the tables",
       R"({"Vacuum":{"Index":1,"WindPowerLv":1,"WindRotateLv":2,"SuckPowerLv":0,"PartsLv":1},"BagLv":2,"PlayerSpeedLv":1,"DroneSpeedLv":2,"DroneSizeLv":1})",
       "ModelB", {50, 6, 400, 30, 2, 60, 30, 456}, 4.5f, 3.0f},
      {"levels past the end read the last row",
       R"({"Vacuum":{"Index":7,"WindPowerLv":9,"WindRotateLv":3,"SuckPowerLv":99,"PartsLv":5},"BagLv":12,"PlayerSpeedLv":3,"DroneSpeedLv":40,"DroneSizeLv":8})",
       "ModelB", {60, 6, 600, 40, 3, 60, 40, 666}, 5.25f, 3.0f},
      {"negative levels read the first row",
       R"({"Vacuum":{"Index":-1,"WindPowerLv":-2,"WindRotateLv":-1,"SuckPowerLv":-1,"PartsLv":-1},"BagLv":-1,"PlayerSpeedLv":-1,"DroneSpeedLv":-1,"DroneSizeLv":-1})",
       "ModelA", {10, 1, 100, 5, 0, 30, 20, 111}, 4.0f, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has to be in place before the manager is added, because the values read next come
    // from the record it loads.
    Prefs::SetString("PlayerData", c.saved);
    const Stats s = Read(*nztest::AddManager<PlayerDataManager>());
    EXPECT_EQ(s.model, Model(c.model));
    EXPECT_EQ((std::vector<int>{s.windPower, s.windRotate, s.suckPower, s.suckMass, s.partsNum, s.bag, s.droneSize,
                                s.total}),
              c.ints);
    // Exact comparison works here because the speeds, such as 4.5 and 5.25, are exact in binary
    // and come straight from the table.
    EXPECT_EQ(s.speed, c.speed);
    EXPECT_EQ(s.droneSpeed, c.droneSpeed);
    // Reading never writes.
    EXPECT_EQ(Prefs::GetString("PlayerData"), c.saved);
  }
}

TEST_F(PlayerRecord, EmptyTablesGiveZeroAndNoModel) {
  auto& table = *VacuumSetting::Instance();
  table.Configs.clear();
  table.BagSizeLv.clear();
  table.PlayerSpeedLv.clear();
  PlayerDataManager* m = nztest::AddManager<PlayerDataManager>();
  // Level 2 on an empty bag table has no last row to fall back to, so the size must come out as 0
  // and not as a read past the end.
  m->SetBagLv(2);
  EXPECT_EQ(m->Vacuum(), nullptr);
  EXPECT_EQ(m->VacuumWindPower(), 0);
  EXPECT_EQ(m->VacuumPartsNum(), 0);
  EXPECT_EQ(m->GetVaccumTotalPower(), 0);
  EXPECT_EQ(m->BagSize(), 0);
  EXPECT_EQ(m->PlayerSpeed(), 0.0f);
  // The drone size table was not cleared, so level 0 still reads its first row, 20. An empty table
  // affects only its own value.
  EXPECT_EQ(m->DroneSize(), 20);

  // A model whose own tables are empty.
  table.Configs = {{"Test/Vacuum/Empty"}};
  nztest::AddAsset<VacuumConfig>("Test/Vacuum/Empty");
  // The same manager now returns the new model, so the model is looked up when asked for and not
  // fixed when the manager was added.
  EXPECT_EQ(m->Vacuum(), engine::LoadSettings<VacuumConfig>("Test/Vacuum/Empty"));
  EXPECT_EQ(m->VacuumSuckMass(), 0);
  EXPECT_EQ(m->GetVaccumTotalPower(), 0);
}

TEST_F(PlayerRecord, ANewModelRestartsItsLevelsAndEveryChangeRewritesTheRecord) {
  PlayerDataManager* m = nztest::AddManager<PlayerDataManager>();
  // Adding the manager without a saved record writes nothing. The key first appears with the first
  // setter.
  EXPECT_FALSE(Prefs::HasKey("PlayerData"));
  m->SetWindPowerLv(2);
  m->SetPartsLv(1);
  m->SetBagLv(2);
  // Level 3 is past the three-row bag table, yet it is saved as 3. Clamping belongs to reading a
  // value and leaves the stored level alone.
  m->SetBagLv(3);
  EXPECT_EQ(Prefs::GetString("PlayerData"),
            R"({"Vacuum":{"Index":0,"WindPowerLv":2,"WindRotateLv":0,"SuckPowerLv":0,"PartsLv":1},"BagLv":3,"PlayerSpeedLv":0,"DroneSpeedLv":0,"DroneSizeLv":0})");

  // The same model changes nothing, not even the saved text.
  Prefs::SetString("PlayerData", "untouched");
  // The marker text stands in for the record, so a write of any kind would replace it. The manager
  // works from its copy in memory, which is why the wind level still reads 2.
  m->SetVacuumIndex(0);
  EXPECT_EQ(Prefs::GetString("PlayerData"), "untouched");
  EXPECT_EQ(m->WindPowerLv(), 2);

  // Changing the model clears the four vacuum levels but keeps BagLv at 3. The whole record is
  // written again, over the marker.
  m->SetVacuumIndex(1);
  EXPECT_EQ(Prefs::GetString("PlayerData"),
            R"({"Vacuum":{"Index":1,"WindPowerLv":0,"WindRotateLv":0,"SuckPowerLv":0,"PartsLv":0},"BagLv":3,"PlayerSpeedLv":0,"DroneSpeedLv":0,"DroneSizeLv":0})");

  // The next launch reads it back.
  PlayerDataManager* again = nztest::AddManager<PlayerDataManager>();
  // The manager added last becomes the instance, as after a restart. Its values can only have come
  // from the saved text.
  EXPECT_EQ(PlayerDataManager::Instance(), again);
  EXPECT_EQ(again->VacuumIndex(), 1);
  EXPECT_EQ(again->BagLv(), 3);
}

TEST_F(PlayerRecord, TrackingTextsNameLevelsSkinAndVehicle) {
  PlayerDataManager* m = nztest::AddManager<PlayerDataManager>();
  EXPECT_EQ(m->VacuumDataQF(), "0,0,0,0,0");
  EXPECT_EQ(m->DroneDataQF(), "0,0");
  // Without the skin and vehicle managers their keys stay empty.
  EXPECT_EQ(m->PlayerDataQF(), "0,0;;");

  // These managers are added after the player manager, so the keys must be looked up each time the
  // text is made.
  SkinManager* skins = nztest::AddManager<SkinManager>();
  VehicleManager* vehicles = nztest::AddManager<VehicleManager>();
  skins->SetUseSkin("Role02");
  // The model has to be set before the vacuum levels. Set afterwards, it would reset the rotation
  // level 2 and the parts level 1 to 0.
  m->SetVacuumIndex(1);
  m->SetWindRotateLv(2);
  m->SetPartsLv(1);
  m->SetBagLv(4);
  m->SetPlayerSpeedLv(1);
  m->SetDroneSizeLv(3);
  m->SetDroneSpeedLv(2);
  EXPECT_EQ(m->VacuumDataQF(), "1,0,2,0,1");
  // Size comes before speed here, the reverse of their order in the saved record, so the unequal
  // levels 3 and 2 prove the order.
  EXPECT_EQ(m->DroneDataQF(), "3,2");
  EXPECT_EQ(m->PlayerDataQF(), "4,1;Role02;");
  vehicles->SetUse("Vehicle02");
  EXPECT_EQ(m->PlayerDataQF(), "4,1;Role02;Vehicle02");
  // The backslashes are part of the expected text, since a raw string keeps them. With its quotes
  // escaped like this, the record can be placed inside a quoted JSON string.
  EXPECT_EQ(m->PlayerDataQFJson(),
            R"({\"Vacuum\":{\"Index\":1,\"WindPowerLv\":0,\"WindRotateLv\":2,\"SuckPowerLv\":0,\"PartsLv\":1},)"
            R"(\"BagLv\":4,\"PlayerSpeedLv\":1,\"DroneSpeedLv\":2,\"DroneSizeLv\":3})");
}
