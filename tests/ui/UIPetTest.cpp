// The pet station over a small pet table made here: what a pet shows by ownership and unlock type,
// the ability's text, price, bar and ticks (decimal values included), the first pet put in use
// when none is, browsing (switching the pet in use only onto an owned pet), upgrading and buying
// with diamonds (refused when short, nothing paid twice), the video unlock, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/PetUnit.h"
#include "field/PlayerController.h"
#include "state/GameSetting.h"
#include "state/LevelDataManager.h"
#include "state/PetConfig.h"
#include "state/PetManager.h"
#include "state/PetSetting.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "ui/MachineWindowFixture.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIPet.h"

using namespace engine;

namespace {

class PetWindow : public nztest::MachineWindowFixture {
 protected:
  void SetUp() override {
    MachineWindowFixture::SetUp();
    auto& table = nztest::AddAsset<PetSetting>(PetSetting::kResourceName);
    auto& free = nztest::AddAsset<PetConfig>("Test/PetWin/Free");
    free.Unlock = EUnlockType::Free;
    free.PlayerSpeedLv = {{0, 0.15f}, {10, 0.3f}, {25, 0.45f}};
    auto& money = nztest::AddAsset<PetConfig>("Test/PetWin/Money");
    money.Index = 1;
    money.Unlock = EUnlockType::Money;
    money.Diamond = 60;
    money.UnLockInfo = {"Localization/6302"};
    money.SellPriceLv = {{0, 0.15f}, {15, 0.2f}};
    auto& video = nztest::AddAsset<PetConfig>("Test/PetWin/Video");
    video.Index = 2;
    video.Unlock = EUnlockType::Video;
    video.BagLv = {{0, 5}, {10, 10}};
    auto& none = nztest::AddAsset<PetConfig>("Test/PetWin/None");
    none.Index = 3;
    table.Pets = {{"Test/PetWin/Free"}, {"Test/PetWin/Money"}, {"Test/PetWin/Video"}, {"Test/PetWin/None"}};
    for (const char* key : {"Free", "Money", "Video", "None"})
      Resources::RegisterTemplate(std::string("Pet/") + key, [key] {
        SceneObject* pet = SceneObject::Create(key);
        pet->AddComponent<PetUnit>();
        return pet;
      });
    nztest::AddManager<LevelDataManager>();
    nztest::AddManager<SkinManager>();
    nztest::AddManager<PlayerDataManager>();
    pets_ = nztest::AddManager<PetManager>();
    nztest::AddManager<VehicleManager>();
    SceneObject* body = SceneObject::Create("Player");
    body->SetTag("Player");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* root = SceneObject::Create("PlayerRoot", &body->transform());
    SceneObject* petPoint = SceneObject::Create("PetPoint", &root->transform());
    player_ = body->AddComponent<PlayerController>();
    player_->m_Root = &root->transform();
    player_->m_PetPoint = &petPoint->transform();
    Step();
  }
  UIPet* Open() {
    UIPet* w = manager().OpenWindow<UIPet>(EUIName::Pet);
    Step();
    return w;
  }
  Transform* ShowPoint() const { return Machine(CarMachine::Pet)->Point(); }
  PetUnit* Pet() const { return player_->m_Pet.get(); }
  static int ActiveTicks(const UIPet& w) {
    int n = 0;
    for (auto& line : w.List_Line) n += line && line->gameObject().activeSelf();
    return n;
  }
  bool GroupShown(const UIPet& w) const { return w.ProgressFill->transform().parent()->gameObject().activeSelf(); }

  PetManager* pets_ = nullptr;
  PlayerController* player_ = nullptr;
};

}  // namespace

TEST_F(PetWindow, WhatAPetShowsByOwnershipAndUnlockType) {
  pets_->SetUse("Free");
  SetDiamonds(500);
  UIPet* w = Open();
  struct Case {
    const char* name;
    int index;
    bool owned, buy, video;
    const char* info;
    const char* price;
    bool atMax;
  } cases[] = {
      // A speed bonus of 0.15 shows as 1.5.
      {"free", 0, true, false, false, "Player speed +1.5", "10", false},
      {"for diamonds", 1, false, true, false, "", "", false},
      {"for a video", 2, false, false, true, "", "", false},
      {"not obtainable", 3, false, false, false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (w->showIndex < c.index) w->ButtonEvent_Arrow(false);
    ASSERT_EQ(w->showIndex, c.index);
    EXPECT_EQ(w->Im_Icon->color() == Color::white, c.owned);
    EXPECT_EQ(Shown(w->Btn_Buy), c.buy);
    EXPECT_EQ(Shown(w->Btn_Video), c.video);
    EXPECT_EQ(GroupShown(*w), c.owned);
    EXPECT_EQ(Shown(w->Root_Lock), !c.owned);
    EXPECT_EQ(w->Label_UnlcokInfo->gameObject().activeSelf(), !c.owned);
    if (c.owned) {
      EXPECT_EQ(w->Label_Info->text(), c.info);
      EXPECT_EQ(w->Label_Price->text(), c.price);
      EXPECT_EQ(Shown(w->Btn_Max), c.atMax);
      EXPECT_EQ(Shown(w->Btn_Upgrade), !c.atMax);
      EXPECT_FLOAT_EQ(w->ProgressFill->fillAmount(), 0.0f);
      EXPECT_EQ(ActiveTicks(*w), 2);
    }
  }
  // The diamond pet's own texts, and its sale bonus of 0.15 as 15 once it is owned.
  w->ButtonEvent_Arrow(true);
  w->ButtonEvent_Arrow(true);
  EXPECT_EQ(w->Label_BuyDiamond->text(), "60");
  EXPECT_EQ(w->Label_UnlcokInfo->text(), "Buy with diamonds");
  pets_->AddPet("Money");
  w->UpdateButtonState();
  EXPECT_EQ(w->Label_Info->text(), "Sale price +15%");
  EXPECT_EQ(ActiveTicks(*w), 1);
  // A pet without any ability: no texts, the maximum mark.
  pets_->AddPet("None");
  w->ButtonEvent_Arrow(false);
  w->ButtonEvent_Arrow(false);
  EXPECT_EQ(w->Label_Info->text(), "");
  EXPECT_EQ(w->Label_Price->text(), "");
  EXPECT_TRUE(Shown(w->Btn_Max));
  EXPECT_FALSE(Shown(w->Btn_Upgrade));
  EXPECT_EQ(ActiveTicks(*w), 0);
}

TEST_F(PetWindow, OpeningAndBrowsing) {
  ASSERT_EQ(pets_->UseKey(), "");
  ASSERT_EQ(Pet(), nullptr);
  UIPet* w = Open();
  // No pet in use: the table's first becomes it, and its model jumps to the show point.
  EXPECT_EQ(pets_->UseKey(), "Free");
  ASSERT_NE(Pet(), nullptr);
  EXPECT_EQ(Pet()->followPoint.get(), ShowPoint());
  EXPECT_EQ(Pet()->transform().position(), ShowPoint()->position());
  EXPECT_NE(w->GetComponentInChildren<PlayerInfoItem>(), nullptr);
  EXPECT_EQ(camera_->target.get(), &Machine(CarMachine::Pet)->transform());
  EXPECT_FLOAT_EQ(camera_->targetFOV, 10.0f);
  EXPECT_EQ(Param<int>(Tracked("petShop").back(), 0), 1);
  EXPECT_FALSE(Shown(w->Btn_Left));
  EXPECT_TRUE(Shown(w->Btn_Right));

  // Beyond the first pet nothing happens, not even a sound.
  const int close = SoundId("Common:close");
  w->ButtonEvent_Arrow(true);
  EXPECT_EQ(w->showIndex, 0);
  EXPECT_EQ(SoundId("Common:close"), close);
  // Onto a pet not owned: the pet in use stays.
  ASSERT_TRUE(Click(EUIName::Pet, "Btn_Right"));
  EXPECT_EQ(w->showIndex, 1);
  EXPECT_NE(SoundId("Common:close"), close);
  EXPECT_EQ(pets_->UseKey(), "Free");
  // Onto an owned pet: it is put in use at once and walks to the show point.
  pets_->AddPet("Video");
  w->ButtonEvent_Arrow(false);
  EXPECT_EQ(pets_->UseKey(), "Video");
  ASSERT_NE(Pet(), nullptr);
  EXPECT_EQ(Pet()->gameObject().name().rfind("Video", 0), 0u);
  EXPECT_EQ(Pet()->followPoint.get(), ShowPoint());
  w->ButtonEvent_Arrow(false);
  EXPECT_FALSE(Shown(w->Btn_Right));
  EXPECT_TRUE(Shown(w->Btn_Left));

  // Closing gives the pet back to the player's pet point and the camera to the player.
  ASSERT_TRUE(Click(EUIName::Pet, "Panel/Btn_Close"));
  EXPECT_EQ(Pet()->followPoint.get(), player_->m_PetPoint.get());
  EXPECT_EQ(camera_->targetDir, GameSetting::CameraFollowDir());
  EXPECT_EQ(Param<int>(Tracked("petShop").back(), 0), 3);
  Step(8);
  EXPECT_EQ(Listed(), "");
}

TEST_F(PetWindow, UpgradingTheAbilityWithDiamonds) {
  pets_->SetUse("Free");
  UIPet* w = Open();
  SetDiamonds(9);
  const int close = SoundId("Common:close");
  w->ButtonEvent_Upgrade();
  EXPECT_EQ(pets_->GetPetPlayerSpeedLv("Free"), 0);
  EXPECT_EQ(GameData::GetDiamond(), 9);
  EXPECT_EQ(SoundId("Common:close"), close);

  SetDiamonds(10);
  const float speed = player_->maxSpeed;
  ASSERT_TRUE(Click(EUIName::Pet, "Panel/Root_Level/Btn_Upgrade"));
  EXPECT_EQ(pets_->GetPetPlayerSpeedLv("Free"), 1);
  EXPECT_NE(Prefs::GetString("PetData", "").find("\"PlayerSpeedLv\":1"), std::string::npos);
  EXPECT_EQ(GameData::GetDiamond(), 0);
  EXPECT_EQ(w->Label_Info->text(), "Player speed +3");
  EXPECT_EQ(w->Label_Price->text(), "25");
  EXPECT_FLOAT_EQ(w->ProgressFill->fillAmount(), 0.5f);
  EXPECT_NEAR(player_->maxSpeed - speed, 0.15f, 1e-5f);
  const auto up = Tracked("petShop").back();
  EXPECT_EQ(Param<int>(up, 0), 2);
  EXPECT_EQ(Param<std::string>(up, 1), "Free");
  EXPECT_EQ(Param<int>(up, 2), 1);
  const auto paid = Tracked("useDiamond").back();
  EXPECT_EQ(Param<int>(paid, 0), 10);
  EXPECT_EQ(Param<int>(paid, 1), 5);
  EXPECT_EQ(Param<int>(paid, 2), 0);

  // The last level: the maximum mark instead of the button, and nothing more is sold.
  SetDiamonds(25);
  w->ButtonEvent_Upgrade();
  EXPECT_EQ(pets_->GetPetPlayerSpeedLv("Free"), 2);
  EXPECT_TRUE(Shown(w->Btn_Max));
  EXPECT_FALSE(Shown(w->Btn_Upgrade));
  SetDiamonds(100);
  w->ButtonEvent_Upgrade();
  EXPECT_EQ(pets_->GetPetPlayerSpeedLv("Free"), 2);
  EXPECT_EQ(GameData::GetDiamond(), 100);
}

TEST_F(PetWindow, BuyingAndTheVideoUnlock) {
  pets_->SetUse("Free");
  UIPet* w = Open();
  w->ButtonEvent_Arrow(false);
  ASSERT_EQ(w->currentConfig->Key(), "Money");
  SetDiamonds(59);
  w->ButtonEvent_Buy();
  EXPECT_FALSE(pets_->CheckOwn("Money"));
  EXPECT_EQ(GameData::GetDiamond(), 59);
  SetDiamonds(60);
  ASSERT_TRUE(Click(EUIName::Pet, "Panel/Btn_Buy"));
  EXPECT_TRUE(pets_->CheckOwn("Money"));
  EXPECT_EQ(pets_->UseKey(), "Money");
  EXPECT_EQ(GameData::GetDiamond(), 0);
  EXPECT_TRUE(GroupShown(*w));
  EXPECT_FALSE(Shown(w->Btn_Buy));
  // An owned pet is never paid for again.
  SetDiamonds(60);
  w->ButtonEvent_Buy();
  EXPECT_EQ(GameData::GetDiamond(), 60);

  VideoReady();
  w->ButtonEvent_Arrow(false);
  ASSERT_EQ(w->currentConfig->Key(), "Video");
  w->ButtonEvent_Video();
  EndVideo(false);
  EXPECT_FALSE(pets_->CheckOwn("Video"));
  EXPECT_EQ(pets_->UseKey(), "Money");
  w->ButtonEvent_Video();
  EndVideo(true);
  EXPECT_TRUE(pets_->CheckOwn("Video"));
  EXPECT_EQ(pets_->UseKey(), "Video");
  EXPECT_FALSE(Shown(w->Btn_Video));
}
