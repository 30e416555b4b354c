// The game played end to end by the autoplay driver on a small level of 60 pieces, at a fixed dt:
// the truck brings the player in, the driver sweeps the room through its door and sells at the
// truck; the first star is reached, the bag is sold, and the coins and the saved level record
// agree with what happened.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayDriver.h"
#include "content/Content.h"
#include "content/templates/LevelBuilder.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "tests/state/ItemFixtures.h"

namespace {

// The coins the saved upgrade levels cost, each level paid at its table row's price.
int SpentOnUpgrades() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumSetting* table = VacuumSetting::Instance();
  VacuumConfig* model = data->Vacuum();
  int spent = 0;
  auto add = [&](const auto& rows, int level) {
    for (int l = 1; l <= level && l < static_cast<int>(rows.size()); ++l) spent += rows[static_cast<std::size_t>(l)].money;
  };
  add(table->BagSizeLv, data->BagLv());
  add(table->PlayerSpeedLv, data->PlayerSpeedLv());
  add(model->WindPowerLv, data->WindPowerLv());
  add(model->WindRotateLv, data->WindRotateLv());
  add(model->SuckPowerLv, data->SuckPowerLv());
  add(model->PartsLv, data->PartsLv());
  return spent;
}

class Autoplay : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    engine::Screen::SetSize(720, 1280);
    auto& level = nztest::AddAsset<LevelConfig>("Test/Autoplay/Level60");
    level.Index = 0;
    level.TrashSellPrice = 2;
    level.Money = 100;
    level.Diamond = 10;
    nztest::AddAsset<LevelSetting>(LevelSetting::kResourceName).Levels = {{"Test/Autoplay/Level60"}};
    LevelSetting::Init();
    LevelBuilder::RegisterLevelScene("Level60", nlohmann::json::parse(R"({
      "width": 20, "seed": 7,
      "rooms": [{"x": -6, "z": 9, "w": 12, "d": 10, "doorX": 0, "trash": 60, "weights": [1, 2]}]
    })"));
    // The managers live on the application object across the load of the game scene.
    nztest::AddManager<LevelDataManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<SkinManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<PlayerDataManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<PetManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<VehicleManager>()->gameObject().DontDestroyOnLoad();
    engine::InstantiateTemplate("UI/UIRoot");
    GameData::SetLevelLastPlay(0);
    engine::Scenes::LoadScene("GameScene");
    driver_ = &nozzle::AutoplayDriver::Install();
  }
  nozzle::AutoplayDriver* driver_ = nullptr;
};

}  // namespace

TEST_F(Autoplay, SweepsTheLevelAndSellsTheBag) {
  // Two simulated minutes at most; the first star and a finished sale end the run.
  LevelDataManager* levels = LevelDataManager::Instance();
  int frames = 0;
  for (; frames < 7200; ++frames) {
    Step();
    PlayerController* player = PlayerController::Instance();
    if (levels->GetLevelStar(0) >= 1 && PlayerController::SoldCoins() > 0 && player && player->TotalSuckMass == 0)
      break;
  }
  ASSERT_LT(frames, 7200) << driver_->Describe();
  GameManager* level = GameManager::Instance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->TrashMaxNum, 60);
  EXPECT_GE(level->LevelRatio(), 0.4f);
  EXPECT_GE(driver_->report().roomsEntered, 1);
  EXPECT_GE(driver_->report().sales, 1);

  // Coins: the sales at 2 a unit and the second star's reward once it was reached, less what the
  // upgrades bought on the way cost.
  const int stars = levels->GetLevelStar(0);
  EXPECT_EQ(stars, level->NowStar);
  EXPECT_EQ(GameData::GetCoin(), PlayerController::SoldCoins() + (stars >= 2 ? 100 : 0) - SpentOnUpgrades());
  EXPECT_EQ(GameData::GetDiamond(), stars >= 3 ? 10 : 0);
  EXPECT_EQ(PlayerController::SoldCoins() % 2, 0);
  // Everything sold was collected: the bag is empty and the sold units match the counted pieces'
  // weights at most (some weight may still be on its way into a sale).
  EXPECT_LE(PlayerController::SoldCoins() / 2, 2 * level->TrashSuckNum);
  EXPECT_GE(PlayerController::SoldCoins() / 2, level->TrashSuckNum);

  // The saved level record, as the next launch will read it.
  const auto saved = nlohmann::json::parse(engine::Prefs::GetString("LevelData", ""), nullptr, false);
  ASSERT_TRUE(saved.is_object()) << engine::Prefs::GetString("LevelData", "");
  nlohmann::json record;
  for (const auto& r : saved["List_Data"])
    if (r.value("Key", -1) == 0) record = r;
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record.value("Stars", 0), stars);
  EXPECT_EQ(record.value("TotalTimes", 0), 1);
  EXPECT_GE(record.value("SellTimes", 0), 1);
  // Each way out of the room counts: the room is left once for every time it was entered.
  EXPECT_EQ(record.value("CleanTimes", -1), driver_->report().roomsEntered);
  EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), GameData::GetCoin());
  // The first star unlocked the next level.
  EXPECT_GE(GameData::GetLevelIndex(), 1);
}

TEST_F(Autoplay, PlaysOnWhenTheSavedUpgradeLevelsArePastTheTables) {
  // Saved levels are outside input: the largest one must leave nothing to buy, not a crash.
  PlayerDataManager* data = PlayerDataManager::Instance();
  constexpr int kHuge = std::numeric_limits<int>::max();
  data->SetBagLv(kHuge);
  data->SetPlayerSpeedLv(kHuge);
  data->SetWindPowerLv(kHuge);
  data->SetWindRotateLv(kHuge);
  data->SetSuckPowerLv(kHuge);
  data->SetPartsLv(kHuge);
  const int sold = [&] {
    for (int frames = 0; frames < 7200; ++frames) {
      Step();
      PlayerController* player = PlayerController::Instance();
      if (PlayerController::SoldCoins() > 0 && player && player->TotalSuckMass == 0) break;
    }
    return PlayerController::SoldCoins();
  }();
  ASSERT_GT(sold, 0) << driver_->Describe();
  // Past the sale the driver weighs the upgrades and finds none to buy.
  Step(600);
  EXPECT_EQ(driver_->report().upgradesClicked, 0);
  EXPECT_EQ(data->BagLv(), kHuge);
}

TEST(AutoplayRunner, PlaysTheFirstLevelHeadless) {
  nztest::TempDir data;
  const nztest::GameProcess::Result run = nztest::GameProcess::Run(
      NOZZLE_BINARY, {"--headless", "--autoplay", "--level", "1", "--seconds", "90", "--data-dir", data.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = run.Summary();
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["scene"], "GameScene");
  EXPECT_EQ(summary["level"], 0);
  EXPECT_GE(summary["bag_size"], 30);
  EXPECT_GT(summary["collected"].get<double>(), 0.4);
  EXPECT_GT(summary["sold_coins"].get<int>(), 0);
  // The coins the run reports are the ones it saved, and they came from the sales.
  const nztest::GameProcess::Result prefs = nztest::GameProcess::Run(NOZZLE_BINARY, {"prefs", "--data-dir", data.path()});
  ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
  EXPECT_EQ(summary["coins"], prefs.Summary().value("Coin", -1));
  EXPECT_GT(summary["coins"].get<int>(), 0);
  ASSERT_TRUE(summary["stars"].is_array());
  ASSERT_EQ(summary["stars"].size(), 6u);
  EXPECT_GE(summary["stars"][0].get<int>(), 1);
  EXPECT_EQ(summary["errors"], 0);
}

TEST(AutoplayRunner, PlaysFromLaunchThroughTheFirstLevelToTheSecond) {
  // From a fresh data folder: the truck brings the first level, the tutorial leads from the sale
  // to the upgrade and the map, the first level gets its three stars, and the map and the truck
  // bring the second level in.
  nztest::TempDir data;
  const nztest::GameProcess::Result run =
      nztest::GameProcess::Run(NOZZLE_BINARY, {"--headless", "--autoplay", "--seconds", "180", "--data-dir", data.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = run.Summary();
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["scene"], "GameScene");
  ASSERT_TRUE(summary["stars"].is_array());
  ASSERT_GE(summary["stars"].size(), 2u);
  EXPECT_EQ(summary["stars"][0], 3);
  EXPECT_GE(summary["upgrades_bought"].get<int>(), 1);
  EXPECT_EQ(summary["tutorial_step"], 4);
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["levels_entered"], 2);
  EXPECT_GT(summary["sold_coins"].get<int>(), 0);
  EXPECT_EQ(summary["errors"], 0);
}
