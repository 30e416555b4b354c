// Skins and vehicles: the fresh records, gaining items, previews that announce without saving,
// and riding nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "state/SkinManager.h"
#include "state/SkinSetting.h"
#include "state/VehicleManager.h"
#include "state/VehicleSetting.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::Prefs;

namespace {

// Three skins and two vehicles stand in the settings before a test adds its manager. Basic gets no
// skinType of its own, Fancy and Cart cost money, and Gift and Board are free, so each list has an
// item that counts as owned without being gained and one that does not.
class Wardrobe : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    auto& skins = nztest::AddAsset<SkinSetting>(SkinSetting::kResourceName);
    nztest::AddAsset<SkinConfig>("Test/Skin/Basic");
    nztest::AddAsset<SkinConfig>("Test/Skin/Fancy").skinType = EUnlockType::Money;
    nztest::AddAsset<SkinConfig>("Test/Skin/Gift").skinType = EUnlockType::Free;
    // The lists hold full resource paths, while the tests ask by the last part only, so
    // "Test/Skin/Fancy" is the skin "Fancy".
    skins.DefaultSkin = {"Test/Skin/Basic"};
    skins.Skins = {{"Test/Skin/Basic"}, {"Test/Skin/Fancy"}, {"Test/Skin/Gift"}};
    auto& vehicles = nztest::AddAsset<VehicleSetting>(VehicleSetting::kResourceName);
    nztest::AddAsset<VehicleConfig>("Test/Vehicle/Cart").skinType = EUnlockType::Money;
    nztest::AddAsset<VehicleConfig>("Test/Vehicle/Board").skinType = EUnlockType::Free;
    vehicles.Vehicles = {{"Test/Vehicle/Cart"}, {"Test/Vehicle/Board"}};
  }
};

}  // namespace

TEST_F(Wardrobe, SkinsFromAFreshInstallOn) {
  SkinManager* m = nztest::AddManager<SkinManager>();
  EXPECT_EQ(m->UseSkin(), "Basic");
  EXPECT_TRUE(m->m_SkinOwn.Own.empty());
  EXPECT_TRUE(m->CheckSkinOwn("Basic"));
  EXPECT_TRUE(m->CheckSkinOwn("Gift"));
  EXPECT_FALSE(m->CheckSkinOwn("Fancy"));
  EXPECT_FALSE(m->CheckSkinOwn("Nobody"));
  // Basic and Gift both check as owned, yet the count is 1 with Own empty. The count is therefore
  // not the number of skins CheckSkinOwn accepts.
  EXPECT_EQ(m->GetOwnSkinCount(), 1);
  EXPECT_FALSE(Prefs::HasKey("PlayerSkinData"));

  int announced = 0;
  m->OnUseSkinChange.Add([&] { ++announced; });
  m->AddSkin("Fancy");
  // A planted text shows whether the second AddSkin saves: gaining a skin already held must leave
  // the stored text untouched.
  Prefs::SetString("PlayerSkinData", "saved once");
  m->AddSkin("Fancy");
  EXPECT_EQ(Prefs::GetString("PlayerSkinData"), "saved once");
  // Reading the flag clears it, so one gain is seen by one caller.
  EXPECT_TRUE(m->IsNewUnlock());
  EXPECT_FALSE(m->IsNewUnlock());
  EXPECT_EQ(m->GetOwnSkinCount(), 2);

  // A preview announces and leaves the save alone; the commit saves.
  m->SetUseSkinNoSave("Fancy");
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(m->UseSkin(), "Fancy");
  EXPECT_EQ(Prefs::GetString("PlayerSkinData"), "saved once");
  m->SetUseSkin("Fancy");
  // Committing the skin already worn from the preview still announces, which takes the count from
  // 1 to 2.
  EXPECT_EQ(announced, 2);
  // The whole text is compared, so field names and their order are part of the saved format. Fancy
  // stands in it once although it was added twice.
  EXPECT_EQ(Prefs::GetString("PlayerSkinData"), R"({"ShowIndex":0,"ProgressValue":0,"Own":["Fancy"],"UseSkin":"Fancy"})");

  // A saved text without the worn skin keeps the default on.
  Prefs::SetString("PlayerSkinData", R"({"Own":["Fancy"]})");
  EXPECT_EQ(nztest::AddManager<SkinManager>()->UseSkin(), "Basic");
}

TEST_F(Wardrobe, SkinProgressAndShownIndex) {
  SkinManager* m = nztest::AddManager<SkinManager>();
  // Progress stops at 100: 60 + 60 returns 100 rather than 120, and the stored value starts over
  // at 0. A negative step from 0 stays at 0.
  EXPECT_EQ(m->AddProgress(60), 60);
  EXPECT_EQ(m->CurrentProgressValue(), 60);
  EXPECT_EQ(m->AddProgress(60), 100);
  EXPECT_EQ(m->CurrentProgressValue(), 0);
  EXPECT_EQ(m->AddProgress(-5), 0);
  m->SetShowSkinIndex(2);
  EXPECT_EQ(m->ShowIndexValue(), 2);
  // With three skins the last index is 2, so 3 falls back to 0.
  m->SetShowSkinIndex(3);
  EXPECT_EQ(m->ShowIndexValue(), 0);
}

TEST_F(Wardrobe, VehiclesPreviewRideAndGetOff) {
  VehicleManager* m = nztest::AddManager<VehicleManager>();
  EXPECT_EQ(m->UseKey(), "");
  EXPECT_FALSE(m->Config);
  // A free vehicle is owned from the start but not ridden, so UseKey stays empty.
  EXPECT_TRUE(m->CheckOwn("Board"));
  EXPECT_FALSE(m->CheckOwn("Cart"));
  EXPECT_FALSE(Prefs::HasKey("VehicleData"));

  int announced = 0;
  m->OnUseVehicleChange.Add([&] { ++announced; });
  // The preview works for a vehicle that is not owned yet; Cart is gained only further down.
  m->SetUseNoSave("Cart");
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(m->Config.get(), VehicleSetting::Instance()->GetVehicleData("Cart"));
  EXPECT_FALSE(Prefs::HasKey("VehicleData"));

  m->AddVehicle("Cart");
  m->AddVehicle("Cart");
  m->SetUse("Cart");
  EXPECT_EQ(Prefs::GetString("VehicleData"), R"({"List_Data":[{"Key":"Cart"}],"UseKey":"Cart"})");
  EXPECT_TRUE(nztest::AddManager<VehicleManager>()->Config);

  // The listener belongs to one manager, so it is added again on the instance now in charge. The
  // count runs 1 for the preview, 2 for SetUse("Cart") and 3 for getting off; were this still the
  // first manager, both listeners would fire and give 4.
  m = VehicleManager::Instance();
  m->OnUseVehicleChange.Add([&] { ++announced; });
  m->SetUse("");
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(m->UseKey(), "");
  EXPECT_FALSE(m->Config);
  EXPECT_EQ(Prefs::GetString("VehicleData"), R"({"List_Data":[{"Key":"Cart"}],"UseKey":""})");

  // A key that names no vehicle rides nothing either.
  m->SetUse("Rocket");
  EXPECT_FALSE(m->Config);
}
