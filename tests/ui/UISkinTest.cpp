// The wardrobe over small skin and vehicle tables made here: what each cell shows by ownership and
// unlock type (the advanced skin's look included), tapping to wear or try on, a try-on undone on
// closing, the vehicle cancel, buying with diamonds (refused when short, never twice), the video
// unlock, each tab keeping its own highlight, and the window's own sorting, camera and tracking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "state/GameSetting.h"
#include "state/SkinConfig.h"
#include "state/SkinManager.h"
#include "state/SkinSetting.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "state/VehicleSetting.h"
#include "ui/MachineWindowFixture.h"
#include "ui/SkinItem.h"
#include "ui/UISkin.h"

using namespace engine;

namespace {

class Wardrobe : public nztest::MachineWindowFixture {
 protected:
  void SetUp() override {
    MachineWindowFixture::SetUp();
    auto& skins = nztest::AddAsset<SkinSetting>(SkinSetting::kResourceName);
    const EUnlockType skinTypes[] = {EUnlockType::Free, EUnlockType::Money, EUnlockType::Video, EUnlockType::None};
    for (int i = 0; i < 4; ++i) {
      auto& s = nztest::AddAsset<SkinConfig>("Test/Wardrobe/Role0" + std::to_string(i + 1));
      s.skinType = skinTypes[i];
      s.Price = i == 1 ? 50 : 0;
      s.Advanced = i == 1;
      skins.Skins.push_back({"Test/Wardrobe/Role0" + std::to_string(i + 1)});
    }
    skins.DefaultSkin = {"Test/Wardrobe/Role01"};
    auto& vehicles = nztest::AddAsset<VehicleSetting>(VehicleSetting::kResourceName);
    const EUnlockType vehicleTypes[] = {EUnlockType::Video, EUnlockType::Money, EUnlockType::Free};
    for (int i = 0; i < 3; ++i) {
      auto& v = nztest::AddAsset<VehicleConfig>("Test/Wardrobe/Vehicle0" + std::to_string(i + 1));
      v.skinType = vehicleTypes[i];
      v.Price = i == 1 ? 80 : 0;
      vehicles.Vehicles.push_back({"Test/Wardrobe/Vehicle0" + std::to_string(i + 1)});
    }
    skins_ = nztest::AddManager<SkinManager>();
    vehicles_ = nztest::AddManager<VehicleManager>();
  }
  UISkin* Open() {
    UISkin* w = manager().OpenWindow<UISkin>(EUIName::Skin);
    Step();
    return w;
  }
  // The cells of a tab, in table order (the hidden template is not among them).
  static std::vector<SkinItem*> Cells(UISkin& w, int tab) {
    std::vector<SkinItem*> out;
    for (SkinItem* c : w.TabScroll[static_cast<std::size_t>(tab)]->content()->GetComponentsInChildren<SkinItem>(true))
      out.push_back(c);
    return out;
  }

  SkinManager* skins_ = nullptr;
  VehicleManager* vehicles_ = nullptr;
};

}  // namespace

TEST_F(Wardrobe, CellsByOwnershipAndUnlockType) {
  UISkin* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Obj_SkinItem->gameObject().activeSelf());
  struct Cell {
    bool lock, buy, video, select;
  };
  const std::vector<Cell> skinCells = {
      {false, false, false, true},   // the default skin, worn
      {false, true, false, false},   // for diamonds
      {false, false, true, false},   // for a video
      {true, false, false, false},   // not obtainable
  };
  const std::vector<Cell> vehicleCells = {
      {false, false, true, false},
      {false, true, false, false},
      {false, false, false, false},  // free, owned, not ridden
  };
  for (int tab = 0; tab < 2; ++tab) {
    const auto& expected = tab == 0 ? skinCells : vehicleCells;
    const std::vector<SkinItem*> cells = Cells(*w, tab);
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(i));
      EXPECT_TRUE(cells[i]->gameObject().activeSelf());
      EXPECT_EQ(cells[i]->IsLock(), expected[i].lock);
      EXPECT_EQ(Shown(cells[i]->Btn_Buy), expected[i].buy);
      EXPECT_EQ(Shown(cells[i]->Btn_Video), expected[i].video);
      EXPECT_EQ(cells[i]->IsSelect(), expected[i].select);
    }
  }
  const std::vector<SkinItem*> skins = Cells(*w, 0);
  EXPECT_EQ(w->selectSkin.get(), skins[0]);
  EXPECT_EQ(w->selectVehicle.get(), nullptr);
  // The advanced skin: its own background, the glow and the star decoration as fourth child.
  SkinItem* advanced = skins[1];
  EXPECT_EQ(advanced->Im_BG->sprite(), advanced->Sp_SpecialBG.get());
  EXPECT_EQ(skins[0]->Im_BG->sprite(), skins[0]->Sp_NormalBG.get());
  EXPECT_TRUE(advanced->Root_Light->activeSelf());
  EXPECT_FALSE(skins[0]->Root_Light->activeSelf());
  EXPECT_EQ(advanced->transform().GetChild(3)->gameObject().name().rfind("SkinStar", 0), 0u);
  EXPECT_EQ(advanced->Label_Price->text(), "50");
  EXPECT_EQ(advanced->Im_Icon->sprite()->name(), "Role02");
}

TEST_F(Wardrobe, TappingWearsOrTriesOnAndClosingUndoesTheTryOn) {
  skins_->AddSkin("Role03");
  UISkin* w = Open();
  std::vector<SkinItem*> skins = Cells(*w, 0);
  int changes = 0;
  skins_->OnUseSkinChange.Add([&] { ++changes; });
  // Not owned: tried on, not saved, the highlight stays.
  const std::string saved = Prefs::GetString("PlayerSkinData", "");
  const int button = SoundId("Common:button");
  skins[1]->ButtonEvent_Click();
  EXPECT_EQ(skins_->UseSkin(), "Role02");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Prefs::GetString("PlayerSkinData", ""), saved);
  EXPECT_EQ(w->selectSkin.get(), skins[0]);
  EXPECT_NE(SoundId("Common:button"), button);
  // Tried on already: nothing more.
  skins[1]->ButtonEvent_Click();
  EXPECT_EQ(changes, 1);
  // Owned: worn for good and highlighted.
  skins[2]->ButtonEvent_Click();
  EXPECT_EQ(skins_->UseSkin(), "Role03");
  EXPECT_NE(Prefs::GetString("PlayerSkinData", "").find("\"UseSkin\":\"Role03\""), std::string::npos);
  EXPECT_EQ(w->selectSkin.get(), skins[2]);
  EXPECT_FALSE(skins[0]->IsSelect());
  // A try-on left at closing goes back to the skin worn at opening, saved.
  skins[3]->ButtonEvent_Click();
  EXPECT_EQ(skins_->UseSkin(), "Role04");
  ASSERT_TRUE(Click(EUIName::Skin, "Panel/Btn_Close"));
  EXPECT_EQ(skins_->UseSkin(), "Role01");
  EXPECT_NE(Prefs::GetString("PlayerSkinData", "").find("\"UseSkin\":\"Role01\""), std::string::npos);
  Step(8);
  EXPECT_EQ(Listed(), "");
}

TEST_F(Wardrobe, AVehicleTriedOnThenCancelledStaysOffAfterClosing) {
  vehicles_->SetUse("Vehicle03");
  UISkin* w = Open();
  std::vector<SkinItem*> vehicles = Cells(*w, 1);
  EXPECT_EQ(w->selectVehicle.get(), vehicles[2]);
  vehicles[1]->ButtonEvent_Click();
  EXPECT_EQ(vehicles_->UseKey(), "Vehicle02");
  ASSERT_TRUE(Click(EUIName::Skin, "Panel/Btn_Tab1"));
  ASSERT_TRUE(Click(EUIName::Skin, "Panel/TabScroll1/Btn_VehicleCancle"));
  EXPECT_EQ(vehicles_->UseKey(), "");
  EXPECT_EQ(w->selectVehicle.get(), nullptr);
  EXPECT_FALSE(vehicles[2]->IsSelect());
  w->Close();
  EXPECT_EQ(vehicles_->UseKey(), "");
  EXPECT_NE(Prefs::GetString("VehicleData", "").find("\"UseKey\":\"\""), std::string::npos);

  // A vehicle tried on and left on at closing goes back to the one ridden at opening.
  Step(8);
  vehicles_->SetUse("Vehicle03");
  w = Open();
  Cells(*w, 1)[0]->ButtonEvent_Click();
  EXPECT_EQ(vehicles_->UseKey(), "Vehicle01");
  w->Close();
  EXPECT_EQ(vehicles_->UseKey(), "Vehicle03");
}

TEST_F(Wardrobe, BuyingAndUnlockingMoveOnlyTheirTabsHighlight) {
  UISkin* w = Open();
  std::vector<SkinItem*> skins = Cells(*w, 0);
  std::vector<SkinItem*> vehicles = Cells(*w, 1);
  // Short of the price: the press sounds and changes nothing.
  SetDiamonds(49);
  int button = SoundId("Common:button");
  skins[1]->ButtonEvent_Buy();
  EXPECT_NE(SoundId("Common:button"), button);
  EXPECT_FALSE(skins_->CheckSkinOwn("Role02"));
  EXPECT_EQ(GameData::GetDiamond(), 49);
  EXPECT_TRUE(Shown(skins[1]->Btn_Buy));

  SetDiamonds(50);
  skins[1]->ButtonEvent_Buy();
  EXPECT_TRUE(skins_->CheckSkinOwn("Role02"));
  EXPECT_EQ(skins_->UseSkin(), "Role02");
  EXPECT_EQ(GameData::GetDiamond(), 0);
  EXPECT_FALSE(Shown(skins[1]->Btn_Buy));
  EXPECT_EQ(w->selectSkin.get(), skins[1]);
  auto got = Tracked("character").back();
  EXPECT_EQ(Param<int>(got, 0), 2);
  EXPECT_EQ(Param<std::string>(got, 1), "Role02");
  auto paid = Tracked("useDiamond").back();
  EXPECT_EQ(Param<int>(paid, 0), 50);
  EXPECT_EQ(Param<int>(paid, 1), 8);
  EXPECT_EQ(Param<int>(paid, 2), 0);
  // An owned skin is never paid for again.
  SetDiamonds(50);
  skins[1]->ButtonEvent_Buy();
  EXPECT_EQ(GameData::GetDiamond(), 50);

  // A vehicle bought: the vehicle tab's highlight moves, the skin tab's stays.
  SetDiamonds(80);
  vehicles[1]->ButtonEvent_Buy();
  EXPECT_EQ(vehicles_->UseKey(), "Vehicle02");
  EXPECT_EQ(w->selectVehicle.get(), vehicles[1]);
  EXPECT_EQ(w->selectSkin.get(), skins[1]);
  EXPECT_TRUE(skins[1]->IsSelect());
  EXPECT_EQ(Param<int>(Tracked("useDiamond").back(), 1), 9);

  // A video unlock pays only on success.
  VideoReady();
  vehicles[0]->ButtonEvent_Buy();
  EndVideo(false);
  EXPECT_FALSE(vehicles_->CheckOwn("Vehicle01"));
  vehicles[0]->ButtonEvent_Buy();
  EndVideo(true);
  EXPECT_TRUE(vehicles_->CheckOwn("Vehicle01"));
  EXPECT_EQ(vehicles_->UseKey(), "Vehicle01");
  EXPECT_FALSE(Shown(vehicles[0]->Btn_Video));
  EXPECT_EQ(w->selectVehicle.get(), vehicles[0]);
  EXPECT_FALSE(vehicles[1]->IsSelect());
  got = Tracked("character").back();
  EXPECT_EQ(Param<int>(got, 0), 3);
  EXPECT_EQ(Param<std::string>(got, 1), "Vehicle01");
}

TEST_F(Wardrobe, KeepsItsTemplateSortingAndShowsTheCharacterMachine) {
  const std::size_t before = Tracked("character").size();
  UISkin* w = Open();
  const int order = w->m_Canvas->sortingOrder();
  EXPECT_GT(order, 50);
  // A window opened after it still stacks over the last stacked one.
  manager().OpenWindow<UIWindowBase>(EUIName::Setting);
  Step();
  EXPECT_EQ(w->m_Canvas->sortingOrder(), order);
  manager().CloseWindow<UIWindowBase>(EUIName::Setting);
  Step(8);
  EXPECT_EQ(camera_->target.get(), Machine(CarMachine::Character)->Point());
  EXPECT_FALSE(camera_->IsLerp);
  EXPECT_FLOAT_EQ(camera_->targetFOV, 16.0f);
  ASSERT_TRUE(w->TabScroll[0]->gameObject().activeSelf());
  ASSERT_TRUE(Click(EUIName::Skin, "Panel/Btn_Tab1"));
  EXPECT_FALSE(w->TabScroll[0]->gameObject().activeSelf());
  EXPECT_TRUE(w->TabScroll[1]->gameObject().activeSelf());
  EXPECT_FALSE(w->Btn_Tab[1]->IsInteractable());
  w->Close();
  // The camera snaps back once the window is gone.
  Step(8);
  EXPECT_TRUE(camera_->IsLerp);
  EXPECT_FLOAT_EQ(camera_->targetFOV, GameSetting::CameraDefaultFOV());
  std::vector<int> codes;
  for (const auto& r : Tracked("character")) codes.push_back(Param<int>(r, 0));
  codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(codes, (std::vector<int>{1, 4}));
  EXPECT_EQ(Listed(), "");
}
