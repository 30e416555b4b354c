// The item tables' lookups: levels by index, free items, animator and scene names, and a table
// with two items of one name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/AwardSetting.h"
#include "state/LevelSetting.h"
#include "state/PetSetting.h"
#include "state/PropsSetting.h"
#include "state/SkinSetting.h"
#include "state/VehicleSetting.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

namespace {

// Each test puts a setting table and its item records into the resource cache, fills the table's
// list of paths, then checks what the lookups answer. Records are registered by full path but
// looked up by its last part, so "Test/Skin/Gold" answers to "Gold". The static lookups take no
// table, so they depend on the one registered under kResourceName.
class ItemTables : public nztest::EngineFixture {};

}  // namespace

TEST_F(ItemTables, LevelsByIndexAndTheirSceneNames) {
  auto& table = nztest::AddAsset<LevelSetting>(LevelSetting::kResourceName);
  nztest::AddAsset<LevelConfig>("Test/Level/Harbour").Index = 0;
  auto& second = nztest::AddAsset<LevelConfig>("Test/Level/Market");
  second.Index = 1;
  second.ForceSceneName = "MarketNight";
  table.Levels = {{"Test/Level/Harbour"}, {"Test/Level/Market"}};

  // An index off either end gives the first level, not the nearest one: with two levels, 2 answers
  // Harbour and not Market.
  const std::vector<std::pair<int, const char*>> cases = {{-1, "Harbour"}, {0, "Harbour"}, {1, "Market"}, {2, "Harbour"}};
  for (const auto& [index, name] : cases) {
    LevelConfig* level = LevelSetting::GetLevelByIndex(index);
    ASSERT_NE(level, nullptr) << index;
    EXPECT_EQ(level->name(), name) << index;
  }
  EXPECT_EQ(LevelSetting::LevelCount(), 2);
  EXPECT_EQ(LevelSetting::GetLevelByIndex(0)->SceneName(), "Harbour");
  // ForceSceneName wins over the record's own name; Harbour leaves it unset, so its name is the
  // scene name.
  EXPECT_EQ(LevelSetting::GetLevelByIndex(1)->SceneName(), "MarketNight");
  EXPECT_EQ(LevelSetting::GetLevelByIndex(1)->QFIndex(), 1002);
}

TEST_F(ItemTables, FreeItemsAndLookupsOfKeysThatNameNothing) {
  auto& skins = nztest::AddAsset<SkinSetting>(SkinSetting::kResourceName);
  nztest::AddAsset<SkinConfig>("Test/Skin/Plain").skinType = EUnlockType::Free;
  nztest::AddAsset<SkinConfig>("Test/Skin/Gold").skinType = EUnlockType::Video;
  skins.Skins = {{"Test/Skin/Plain"}, {"Test/Skin/Gold"}};
  EXPECT_TRUE(skins.CheckSkinFree("Plain"));
  EXPECT_FALSE(skins.CheckSkinFree("Gold"));
  // An unknown key counts as not free instead of failing.
  EXPECT_FALSE(skins.CheckSkinFree("Nobody"));
  EXPECT_EQ(skins.GetSkinData("Nobody"), nullptr);
  EXPECT_EQ(skins.GetSkinIndex("Gold"), 1);
  // Index 0 is also the answer for Plain, so the index alone cannot show that a key is unknown;
  // GetSkinData can, with its null.
  EXPECT_EQ(skins.GetSkinIndex("Nobody"), 0);
  EXPECT_EQ(skins.GetSkinData("Gold")->Icon(), "Texture/SkinIcon/Gold");
  EXPECT_EQ(skins.DefaultSkinKey(), "");

  auto& pets = nztest::AddAsset<PetSetting>(PetSetting::kResourceName);
  nztest::AddAsset<PetConfig>("Test/Pet/Cat").Unlock = EUnlockType::Free;
  pets.Pets = {{"Test/Pet/Cat"}};
  EXPECT_TRUE(pets.CheckFree("Cat"));
  EXPECT_FALSE(pets.CheckFree("Dog"));

  auto& awards = nztest::AddAsset<AwardSetting>(AwardSetting::kResourceName);
  nztest::AddAsset<AwardConfig>("Test/Award/Coins");
  nztest::AddAsset<AwardConfig>("Test/Award/GoldSkin").Skin = {"Test/Skin/Gold"};
  // The Coins award carries no skin and comes first, so the search has to pass over it to reach
  // GoldSkin.
  awards.Turntable_Skin = {{"Test/Award/Coins"}, {"Test/Award/GoldSkin"}};
  EXPECT_EQ(awards.FindAwardSkin("Gold"), engine::LoadSettings<AwardConfig>("Test/Award/GoldSkin"));
  // Plain is a real skin, but no award in the list carries it.
  EXPECT_EQ(awards.FindAwardSkin("Plain"), nullptr);
}

TEST_F(ItemTables, VehicleAnimatorsFallBackToTheTableDefaults) {
  auto& table = nztest::AddAsset<VehicleSetting>(VehicleSetting::kResourceName);
  table.DefaultRoleAnimator = "RoleBase";
  auto& plain = nztest::AddAsset<VehicleConfig>("Test/Vehicle/Plain");
  auto& own = nztest::AddAsset<VehicleConfig>("Test/Vehicle/Own");
  own.RoleAnimator = "RoleKart";
  own.VacuumAnimator = "VacuumKart";
  own.TemplateName = "Kart";
  table.Vehicles = {{"Test/Vehicle/Plain"}, {"Test/Vehicle/Own"}};

  // The suffix is joined with an underscore, and an empty suffix drops the underscore as well.
  EXPECT_EQ(plain.RoleAniamtorPath("A"), "Animator/RoleBase_A");
  EXPECT_EQ(plain.RoleAniamtorPath(""), "Animator/RoleBase");
  EXPECT_EQ(plain.VacuumAnimatorPath(), "Animator/Vacuum");
  EXPECT_EQ(own.RoleAniamtorPath("A"), "Animator/RoleKart_A");
  EXPECT_EQ(own.VacuumAnimatorPath(), "Animator/VacuumKart");
  EXPECT_EQ(own.Icon(), "Texture/VehicleIcon/Own");
  // Riding nothing uses the same defaults.
  EXPECT_EQ(VehicleSetting::DefaultRoleAniamtorPath("A"), "Animator/RoleBase_A");
  EXPECT_EQ(VehicleSetting::DefaultVacuumAnimatorPath(), "Animator/Vacuum");
  // The table hands out the cached record itself, so the addresses match.
  EXPECT_EQ(table.GetVehicleData("Own"), &own);
  // Own never sets an unlock type, and that does not count as free.
  EXPECT_FALSE(table.CheckFree("Own"));
}

// Two items of one name are a fault of the data; the table still works with the first of them.
TEST_F(ItemTables, ASecondItemOfOneNameIsLeftOutAndLogged) {
  auto& table = nztest::AddAsset<PropsSetting>(PropsSetting::kResourceName);
  auto& first = nztest::AddAsset<PropsConfig>("Test/Props/Props_Sale");
  nztest::AddAsset<PropsConfig>("Test/Other/Props_Sale");
  nztest::AddAsset<PropsConfig>("Test/Props/Props_Safe");
  // The first two paths differ but end in the same name, which is what makes them collide.
  table.Boosters = {{"Test/Props/Props_Sale"}, {"Test/Other/Props_Sale"}, {"Test/Props/Props_Safe"}};
  // It has to be listening before the first lookup, because the repeated name is reported while
  // the table is read, not when the paths are assigned.
  nztest::ErrorLog errors;
  EXPECT_EQ(table.GetPropsData("Props_Sale"), &first);
  EXPECT_NE(table.GetPropsData("Props_Safe"), nullptr);
  // Three paths leave two entries: the repeat is dropped and the item after it is still added.
  EXPECT_EQ(table.Dic_Props.size(), 2u);
  EXPECT_TRUE(errors.Mentions("Props_Sale"));
}
