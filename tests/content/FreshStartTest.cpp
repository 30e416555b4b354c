// The game on a fresh data folder, run as the player would: the managers come up in the headless
// start-up, and the only record written before the first change is the pet record owning the free
// pet.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameRun.h"

TEST(FreshStart, WritesOnlyTheDefaultPetRecord) {
  nztest::TempDir data;
  const nztest::GameRun run = nztest::GameRun::Run("--headless --frames 600 --data-dir " + data.path());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.summary.is_object());
  EXPECT_EQ(run.summary.value("errors", -1), 0);

  const nztest::GameRun shown = nztest::GameRun::Run("prefs --data-dir " + data.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  const nlohmann::json& prefs = shown.summary;
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("PetData", ""),
            R"({"List_Data":[{"Key":"Pet1","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":""})");
  for (const char* key : {"PlayerData", "LevelData", "PlayerSkinData", "VehicleData", "GeneratorData",
                          "LevelMaxPlayData", "LevelLastPlayData", "_GeneratorOpen_"})
    EXPECT_FALSE(prefs.contains(key)) << key;

  // A second launch reads the records back and writes nothing new.
  const nztest::GameRun second = nztest::GameRun::Run("--headless --frames 60 --data-dir " + data.path());
  EXPECT_EQ(second.status, 0) << second.err;
  const nztest::GameRun again = nztest::GameRun::Run("prefs --data-dir " + data.path());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.summary.value("PetData", ""), prefs.value("PetData", ""));
}
