// The game on a fresh data folder, run as the player would: the managers come up in the headless
// start-up, and the only record written before the first change is the pet record owning the free
// pet.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

std::string RunGame(const std::string& args) {
  std::string out;
  FILE* pipe = ::popen((std::string(NOZZLE_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

}  // namespace

TEST(FreshStart, WritesOnlyTheDefaultPetRecord) {
  nztest::TempDir data;
  const auto summary = nlohmann::json::parse(LastLine(RunGame("--headless --frames 600 --data-dir " + data.path())), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary.value("errors", -1), 0);

  const auto prefs = nlohmann::json::parse(LastLine(RunGame("prefs --data-dir " + data.path())), nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("PetData", ""),
            R"({"List_Data":[{"Key":"Pet1","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":""})");
  for (const char* key : {"PlayerData", "LevelData", "PlayerSkinData", "VehicleData", "GeneratorData",
                          "LevelMaxPlayData", "LevelLastPlayData", "_GeneratorOpen_"})
    EXPECT_FALSE(prefs.contains(key)) << key;

  // A second launch reads the records back and writes nothing new.
  RunGame("--headless --frames 60 --data-dir " + data.path());
  const auto again = nlohmann::json::parse(LastLine(RunGame("prefs --data-dir " + data.path())), nullptr, false);
  EXPECT_EQ(again.value("PetData", ""), prefs.value("PetData", ""));
}
