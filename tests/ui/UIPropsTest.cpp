// The item offer panel: which buttons an offer shows before and after the first free use, a
// safe's offer, leaving only the offer it shows, an offer while it slides out, diamond payment
// refused and made, and videos that grant or do not.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/PropsSetting.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIProps.h"

namespace {

class Offer : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    AddWindows();
    auto& config = nztest::AddAsset<LevelConfig>("Test/Level/Offer");
    config.PropsDiamond = 15;
    GameManager::SetCurrentLevel(&config);
    Step();
  }
  static PropsConfig* Item(const std::string& key) { return PropsSetting::Instance()->GetPropsData(key); }
  UIProps* Panel() { return UIManager::Instance()->GetOpenWindow<UIProps>(EUIName::Props); }
  UIProps* Show(const std::string& key) {
    UIProps::OpenWin(Item(key), [this, key] { granted_ += key + " "; });
    Step();
    return Panel();
  }
  // "D V O F" for the shown buttons (diamond, video, open, free use).
  static std::string Buttons(const UIProps& w) {
    std::string s;
    for (auto [b, c] : {std::pair{&w.Btn_Diamond, 'D'}, {&w.Btn_Video, 'V'}, {&w.Btn_Open, 'O'}, {&w.Btn_FreeUse, 'F'}})
      if ((*b)->gameObject().activeSelf()) s += c;
    return s;
  }
  static std::string Params(const QuillfenHelper::Record& r) {
    std::string s;
    for (std::size_t i = 0; i < r.param.size(); ++i) s += std::to_string(Param<int>(r, i)) + " ";
    return s;
  }
  std::string granted_;
};

}  // namespace

TEST_F(Offer, FirstOfferIsFreeThenDiamondsOrVideo) {
  engine::Prefs::DeleteKey("Props_Sale_Use");
  UIProps* w = Show("Props_Sale");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Buttons(*w), "F");
  EXPECT_EQ(w->Label_Diamond->text(), "15");
  EXPECT_EQ(w->Label_Title->text(), "Big sale");
  EXPECT_EQ(w->QFPopType, 9);
  EXPECT_EQ(w->MYUseDiamondType, 10);
  EXPECT_EQ(w->QFRVType, AdsManager::ERewardVideoType::ScenePropsSale);
  w->ButtonEvent_FreeUse();
  EXPECT_EQ(granted_, "Props_Sale ");
  EXPECT_FALSE(w->b_IsOpen);
  EXPECT_EQ(engine::Prefs::GetInt("Props_Sale_Use"), 1);
  auto pops = Tracked("itemPopup");
  ASSERT_EQ(pops.size(), 2u);
  EXPECT_EQ(Params(pops[0]), "0 9 ");
  EXPECT_EQ(Params(pops[1]), "2 9 3 ");

  // The same item again (the panel is still fading): diamonds and video now.
  UIProps* again = Show("Props_Sale");
  EXPECT_EQ(again, w);
  EXPECT_EQ(Buttons(*again), "DV");
  // Another item keeps its own first free use.
  engine::Prefs::DeleteKey("Props_BlackHole_Use");
  Show("Props_BlackHole");
  EXPECT_EQ(Buttons(*w), "F");
  EXPECT_EQ(w->QFPopType, 8);
}

TEST_F(Offer, SafeOffersOnlyItsOpenButtonAndTracksAsASafe) {
  UIProps* w = Show("Props_Safe");
  EXPECT_EQ(Buttons(*w).find_first_of("DV"), std::string::npos);
  EXPECT_NE(Buttons(*w).find('O'), std::string::npos);
  w->ButtonEvent_Open();
  EXPECT_EQ(granted_, "Props_Safe ");
  UIProps::CloseWin(Item("Props_Safe"));
  auto safes = Tracked("safePopup");
  ASSERT_EQ(safes.size(), 2u);
  EXPECT_EQ(Params(safes[0]), "0 ");
  EXPECT_EQ(Params(safes[1]), "1 ");
  EXPECT_TRUE(Tracked("itemPopup").empty());
}

TEST_F(Offer, LeavingClosesOnlyTheOfferShownAndAReofferWhileClosingStillCloses) {
  UIProps* w = Show("Props_Sale");
  UIProps::CloseWin(Item("Props_BlackHole"));
  EXPECT_TRUE(w->b_IsOpen) << "it shows another offer";
  Step(120);
  EXPECT_NEAR(w->RootRect->anchoredPosition().y, 0.0f, 1.0f) << "slid up from below the screen";
  UIProps::CloseWin(Item("Props_Sale"));
  EXPECT_FALSE(w->b_IsOpen);
  Step(10);
  engine::Ref<UIProps> panel(w);
  Show("Props_BlackHole");  // arrives while sliding out: new content, still closing
  EXPECT_EQ(panel->Key(), "Props_BlackHole");
  EXPECT_FALSE(panel->b_IsOpen);
  Step(120);
  EXPECT_FALSE(panel) << "faded out, unlisted and gone";
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_NE(Show("Props_Sale"), nullptr) << "the next offer opens a new panel";
}

TEST_F(Offer, DiamondPriceIsRefusedWhenShortAndPaidOtherwise) {
  engine::Prefs::SetInt("Props_BlackHole_Use", 1);
  GameData::SetDiamond(14, std::nullopt, false);
  UIProps* w = Show("Props_BlackHole");
  w->ButtonEvent_Diamond();
  EXPECT_EQ(granted_, "");
  EXPECT_EQ(GameData::GetDiamond(), 14);
  EXPECT_TRUE(w->b_IsOpen);
  GameData::SetDiamond(20, std::nullopt, false);
  w->ButtonEvent_Diamond();
  EXPECT_EQ(granted_, "Props_BlackHole ");
  EXPECT_EQ(GameData::GetDiamond(), 5);
  auto uses = Tracked("useDiamond");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(Params(uses[0]), "15 2 5 ");
}

TEST_F(Offer, VideoGrantsOnlyWhenItPays) {
  engine::Prefs::SetInt("Props_BlackHole_Use", 1);
  UIProps* w = Show("Props_BlackHole");
  w->ButtonEvent_Video();  // no ticket and no video ready: never calls back
  Step();
  EXPECT_EQ(granted_, "");
  EXPECT_TRUE(w->b_IsOpen);
  GameData::SetVideoTicket(1);
  w->ButtonEvent_Video();
  EXPECT_EQ(granted_, "Props_BlackHole ");
  auto pops = Tracked("itemPopup");
  ASSERT_FALSE(pops.empty());
  EXPECT_EQ(Params(pops.back()), "2 8 4 ") << "taken by a video ticket";
}
