// Pets: the free pets owned at wake, bonuses of the pet in use from a small table (levels past a
// table, empty tables, a pet in use that is not owned), the tracking text and the level raisers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "state/GameData.h"
#include "state/PetManager.h"
#include "state/PetSetting.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::Prefs;
using nztest::Floats;
using nztest::Ints;

namespace {

class Pets : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    auto& table = nztest::AddAsset<PetSetting>(PetSetting::kResourceName);
    auto& walker = nztest::AddAsset<PetConfig>("Test/Pet/Walker");
    walker.Unlock = EUnlockType::Free;
    walker.PlayerSpeedLv = Floats({0.5f, 1.0f, 1.5f});
    walker.BagLv = Ints({5, 10});
    walker.SellPriceLv = Floats({0.25f, 0.5f});
    auto& seller = nztest::AddAsset<PetConfig>("Test/Pet/Seller");
    seller.Unlock = EUnlockType::Money;
    seller.AutoSellLv = Ints({4, 6, 9});
    seller.AutoPropsLv = Ints({60, 45});
    auto& sitter = nztest::AddAsset<PetConfig>("Test/Pet/Sitter");
    sitter.Unlock = EUnlockType::Free;
    sitter.VacuumPowerLv = Ints({3, 7});
    table.Pets = {{"Test/Pet/Walker"}, {"Test/Pet/Seller"}, {"Test/Pet/Sitter"}};
  }
};

}  // namespace

TEST_F(Pets, AFreshInstallOwnsTheFreePetsAndUsesNone) {
  PetManager* m = nztest::AddManager<PetManager>();
  const std::string saved = Prefs::GetString("PetData");
  EXPECT_EQ(saved,
            R"({"List_Data":[{"Key":"Walker","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0},)"
            R"({"Key":"Sitter","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":""})");
  EXPECT_EQ(m->UseKey(), "");
  EXPECT_FALSE(m->Config);
  EXPECT_EQ(m->PetPlayerSpeed(), 0.0f);
  EXPECT_EQ(m->PetBag(), 0);
  EXPECT_EQ(m->PetDataQF(), "");
  EXPECT_TRUE(m->CheckOwn("Walker"));
  EXPECT_FALSE(m->CheckOwn("Seller"));

  // The next launch has nothing to add and leaves the text as it is.
  Prefs::SetString("PetData", R"({"List_Data": [{"Key":"Walker"}, {"Key":"Sitter"}], "UsePetKey": ""})");
  const std::string spaced = Prefs::GetString("PetData");
  nztest::AddManager<PetManager>();
  EXPECT_EQ(Prefs::GetString("PetData"), spaced);
}

TEST_F(Pets, BonusesComeFromThePetInUseAtItsLevels) {
  PetManager* m = nztest::AddManager<PetManager>();
  int announced = 0;
  m->OnUsePetChange.Add([&] { ++announced; });
  m->SetUse("Walker");
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(m->Config.get(), PetSetting::Instance()->GetPetData("Walker"));
  EXPECT_EQ(m->PetPlayerSpeed(), 0.5f);
  EXPECT_EQ(m->PetBag(), 5);
  EXPECT_EQ(m->PetSellPrice(), 0.25f);
  EXPECT_EQ(m->PetVacuumPower(), 0);  // empty table

  m->AddPetPlayerSpeedLv("Walker");
  m->AddPetPlayerSpeedLv("Walker");
  EXPECT_EQ(m->PetPlayerSpeed(), 1.5f);
  // Past the end of its table (the table shrank, or the save was edited): the last row.
  for (int i = 0; i < 5; ++i) m->AddPetBagLv("Walker");
  EXPECT_EQ(m->GetPetBagLv("Walker"), 5);
  EXPECT_EQ(m->PetBag(), 10);
  // The first table that has rows names the level in the tracking text.
  EXPECT_EQ(m->PetDataQF(), "Walker;2");
  EXPECT_NE(Prefs::GetString("PetData").find(R"("UsePetKey":"Walker")"), std::string::npos);
}

TEST_F(Pets, APetInUseThatIsNotOwnedGivesNothing) {
  PetManager* m = nztest::AddManager<PetManager>();
  m->SetUse("Seller");
  EXPECT_TRUE(m->Config);
  EXPECT_EQ(m->PetAutoSell(), 0);
  EXPECT_EQ(m->PetAutoProps(), 0);
  EXPECT_EQ(m->PetDataQF(), "");
  // Raising the levels of a pet not owned changes nothing.
  const std::string saved = Prefs::GetString("PetData");
  m->AddPetAutoSellLv("Seller");
  m->AddPetBagLv("Seller");
  EXPECT_EQ(m->GetPetAutoSellLv("Seller"), 0);
  EXPECT_EQ(Prefs::GetString("PetData"), saved);

  // Once bought it gives its first rows; its first non-empty table is the auto-sell one.
  m->AddPet("Seller");
  m->AddPet("Seller");
  EXPECT_EQ(m->PetAutoSell(), 4);
  m->AddPetAutoSellLv("Seller");
  m->AddPetAutoSellLv("Seller");
  EXPECT_EQ(m->PetAutoSell(), 9);
  EXPECT_EQ(m->PetAutoProps(), 60);
  EXPECT_EQ(m->PetDataQF(), "Seller;2");

  // A key that names no pet has no config.
  m->SetUse("Ghost");
  EXPECT_FALSE(m->Config);
  EXPECT_EQ(m->PetAutoSell(), 0);
  EXPECT_EQ(m->PetDataQF(), "");
}

TEST_F(Pets, UnlockAndIntroductionFlags) {
  GameData::SetLevelIndex(3);
  EXPECT_FALSE(PetManager::IsUnlock());
  GameData::SetLevelIndex(4);
  EXPECT_TRUE(PetManager::IsUnlock());

  PetManager::SetIsGuide(false);
  EXPECT_FALSE(Prefs::HasKey("_PetGuide_"));
  PetManager::SetIsGuide(true);
  EXPECT_TRUE(PetManager::IsGuide());
  PetManager::SetIsGuide(false);
  EXPECT_TRUE(PetManager::IsGuide());
}
