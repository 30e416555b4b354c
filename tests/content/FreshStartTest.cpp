// The game on a fresh data folder, run as the player would: the managers come up in the headless
// start-up, and the only record written before the first change is the pet record owning the free
// pet.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

TEST(FreshStart, WritesOnlyTheDefaultPetRecord) {
  nztest::TempDir data;
  using nztest::GameProcess;
  const GameProcess::Result run = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "600", "--data-dir", data.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.Summary().is_object());
  EXPECT_EQ(run.Summary().value("errors", -1), 0);

  const GameProcess::Result shown = GameProcess::Run(NOZZLE_BINARY, {"prefs", "--data-dir", data.path()});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const nlohmann::json prefs = shown.Summary();
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("PetData", ""),
            R"({"List_Data":[{"Key":"Pet1","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":""})");
  for (const char* key : {"PlayerData", "LevelData", "PlayerSkinData", "VehicleData", "GeneratorData",
                          "LevelMaxPlayData", "LevelLastPlayData", "_GeneratorOpen_"})
    EXPECT_FALSE(prefs.contains(key)) << key;

  // A second launch reads the records back and writes nothing new.
  const GameProcess::Result second = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "60", "--data-dir", data.path()});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  const GameProcess::Result again = GameProcess::Run(NOZZLE_BINARY, {"prefs", "--data-dir", data.path()});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.Summary().value("PetData", ""), prefs.value("PetData", ""));
}
