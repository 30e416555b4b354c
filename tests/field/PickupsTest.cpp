// Pickups: the flight onto a player standing still and the offer it opens, the walk-off timer
// that removes it and reveals its panel button once, what taking each booster grants; the booster
// panel's buttons (which boosters get one, hidden until revealed, idle and running states, the
// video that starts them) and its slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/BlackHoleUnit.h"
#include "field/GamePlayProps.h"
#include "field/GamePlayPropsButton.h"
#include "field/PropsUnit.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/PropsSetting.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIGamePlay.h"
#include "ui/UIProps.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// The scene has the windows that show the offer and the panel, a floor to stand on and a player
// whom no test moves, so walking off and coming back are acted out by calling the pickup's trigger
// handlers with the player's collider.
class Pickups : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    AddWindows();
    AddInput();
    Floor();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Pickups");
    level_ = AddLevel(10, config_);
    player_ = AddPlayer();
    Step();
  }

  PropsUnit* Spawn(const std::string& key) {
    SceneObject* o = GameManager::CreatProps(key);
    return o ? o->GetComponent<PropsUnit>() : nullptr;
  }
  // A pickup of any booster, made like the templates make theirs.
  PropsUnit* SpawnOf(const std::string& key) {
    PropsUnit* unit = Spawn("Props_Sale");
    // Swapped before the pickup has had a frame, so the new booster is in place when its flight
    // starts.
    unit->config = PropsSetting::Instance()->GetPropsData(key);
    return unit;
  }
  UIProps* Offer() { return UIManager::Instance()->GetOpenWindow<UIProps>(EUIName::Props); }
  engine::Collider& Body() { return *player_->GetComponent<engine::Collider>(); }

  LevelConfig* config_ = nullptr;
  GameManager* level_ = nullptr;
  PlayerController* player_ = nullptr;
};

}  // namespace

TEST_F(Pickups, FliesOntoAStillPlayerInOneSecondAndOffersItsBooster) {
  const Vector3 home = player_->transform().position();
  const Vector3 ahead = home + player_->transform().forward() * 4.0f;
  // The reference reads false once the pickup is destroyed, which is how the tests watch for its
  // removal.
  engine::Ref<PropsUnit> pickup(Spawn("Props_Sale"));
  ASSERT_TRUE(pickup);
  ASSERT_TRUE(pickup->config);
  Step();  // its first frame places it ahead of the player at scale zero
  EXPECT_LT(Vector3::Distance(pickup->transform().position(), ahead), 0.2f);
  EXPECT_LT(pickup->transform().localScale().x, 0.1f);
  Step(30);  // half a second: full size, halfway along the arc
  EXPECT_NEAR(pickup->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_GT(Vector3::Distance(pickup->transform().position(), home), 0.5f);
  EXPECT_EQ(Offer(), nullptr);
  // 1 + 30 + 32 frames are 1.05 s, just past the flight of one second; the two frames after that
  // let the landing open the offer.
  Step(32);
  EXPECT_FALSE(pickup->IsEntering());
  EXPECT_LT(Vector3::Distance(pickup->transform().position(), player_->transform().position()), 1e-3f);
  Step(2);
  UIProps* offer = Offer();
  ASSERT_NE(offer, nullptr) << "landing on the player opens the offer";
  EXPECT_EQ(offer->Key(), "Props_Sale");
}

TEST_F(Pickups, WalkingOffStartsTheRemovalAndComingBackCancelsIt) {
  engine::Prefs::DeleteKey("Props_Safe");
  UIGamePlay* play = UIManager::Instance()->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  ASSERT_NE(play, nullptr);
  Step(2);
  GamePlayPropsButton* safeButton = play->Props->Dic_Button["Props_Safe"].get();
  ASSERT_NE(safeButton, nullptr);
  EXPECT_FALSE(safeButton->gameObject().activeSelf()) << "hidden until a pickup of it has gone";

  engine::Ref<PropsUnit> pickup(SpawnOf("Props_Safe"));
  // 70 frames are about 1.17 s, so the flight is over before the player is said to leave.
  Step(70);
  pickup->OnTriggerExit(Body());
  Step(9 * 60);
  pickup->OnTriggerEnter(Body());  // back within 10 s: it stays
  // 9 s off and 2 s back make 11 s since the first exit: a timer still running would have removed
  // it by now.
  Step(2 * 60);
  ASSERT_TRUE(pickup);
  pickup->OnTriggerExit(Body());
  // The second exit counts a full 10 s afresh: after 595 frames, 9.92 s, the pickup is still
  // there, and after 605, 10.08 s, it is gone.
  Step(10 * 60 - 5);
  ASSERT_TRUE(pickup);
  Step(10);
  EXPECT_FALSE(pickup) << "10 s off it removes it";
  EXPECT_EQ(engine::Prefs::GetInt("Props_Safe"), 1);
  EXPECT_TRUE(safeButton->gameObject().activeSelf());
}

TEST_F(Pickups, GoneWhileThePlayScreenIsClosedStillRevealsOnTheNextPanel) {
  engine::Prefs::DeleteKey("Props_Safe");
  engine::Ref<PropsUnit> pickup(SpawnOf("Props_Safe"));
  Step();
  // Called directly to skip the 10 s. With no panel open the reveal is kept as a stored flag,
  // which shows the button when the panel opens later.
  pickup->WaitDestroy();
  Step();
  EXPECT_EQ(engine::Prefs::GetInt("Props_Safe"), 1);
  UIGamePlay* play = UIManager::Instance()->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  Step(2);
  EXPECT_TRUE(play->Props->Dic_Button["Props_Safe"]->gameObject().activeSelf());
}

TEST_F(Pickups, TakingEachBoosterGrantsItAndRemovesThePickup) {
  struct Case {
    const char* key;
    float sellBuff;
    bool booster;
    bool hole;
  } cases[] = {
      {"Props_Sale", 300.0f, false, false},
      {"Props_Drone", 0.0f, true, false},
      {"Props_BlackHole", 0.0f, false, true},
  };
  for (const Case& c : cases) {
    level_->SellBuffTime = 0.0f;
    level_->List_Booster.clear();
    engine::Ref<PropsUnit> pickup(Spawn(c.key));
    ASSERT_TRUE(pickup) << c.key;
    Step(70);
    // Kept now because taking the pickup removes it, and the black hole is compared with this
    // place.
    const Vector3 at = pickup->transform().position();
    pickup->OnGetProps();
    Step();
    EXPECT_FALSE(pickup) << c.key;
    // One frame has run since the grant, so the 300 s have lost one delta; a buff that was not
    // granted stays at zero and does not go below it.
    EXPECT_FLOAT_EQ(level_->SellBuffTime, c.sellBuff - (c.sellBuff > 0 ? engine::Time::deltaTime() : 0.0f)) << c.key;
    GameManager::BoosterProps* booster = level_->GetBooster(c.key);
    EXPECT_EQ(booster != nullptr, c.booster) << c.key;
    if (booster) {
      EXPECT_NEAR(booster->time, 30.0f, 0.05f);
    }
    auto holes = engine::FindObjectsOfType<BlackHoleUnit>();
    EXPECT_EQ(holes.size(), c.hole ? 1u : 0u) << c.key;
    if (!holes.empty()) {
      EXPECT_LT(Vector3::Distance(holes[0]->transform().position(), at), 0.2f);
    }
    // A hole outlives its pickup, so it is cleared to keep the next case's count its own.
    for (auto* h : holes) engine::Destroy(&h->gameObject());
    Step();
  }
}

TEST_F(Pickups, PanelHasButtonsOnlyForTimedBoostersAndSlidesWithTheRoom) {
  UIGamePlay* play = UIManager::Instance()->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  Step(2);
  GamePlayProps* panel = play->Props.get();
  for (auto& booster : PropsSetting::Instance()->Boosters) {
    const std::string key = booster->Key();
    const bool expected = key != "Props_BlackHole" && key != "Props_Sale" && !GameManager::IsPermanentBooster(key);
    EXPECT_EQ(panel->Dic_Button.count(key), expected ? 1u : 0u) << key;
  }
  panel->Active(true);
  Step(120);
  EXPECT_NEAR(panel->RootRect->anchoredPosition().x, 0.0f, 0.5f);
  // Setting the flag is enough: the panel slides in its own frames, and two seconds bring it
  // within half a unit of 200.
  panel->b_IsOpen = false;
  Step(120);
  EXPECT_NEAR(panel->RootRect->anchoredPosition().x, 200.0f, 0.5f);
}

TEST_F(Pickups, PanelButtonFollowsItsBoosterAndStartsItAfterAVideo) {
  engine::Prefs::SetInt("Props_Safe", 1);
  UIGamePlay* play = UIManager::Instance()->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  Step(2);
  GamePlayPropsButton* b = play->Props->Dic_Button["Props_Safe"].get();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->gameObject().activeSelf());
  // Idle shows the video icon and takes clicks; running shows the time label's parent instead and
  // takes none.
  auto idle = [&](bool expectIdle, const char* when) {
    EXPECT_EQ(b->Label_Time->transform().parent()->gameObject().activeSelf(), !expectIdle) << when;
    EXPECT_EQ(b->Im_Video->gameObject().activeSelf(), expectIdle) << when;
    EXPECT_EQ(b->Btn->interactable(), expectIdle) << when;
  };
  idle(true, "at start");

  // Another booster's events leave it alone.
  level_->AddBooster("Props_Other", 5.0f);
  idle(true, "other key");

  // A failed video (no ticket, no video ready) grants nothing.
  b->ButtonEvent_Click();
  Step();
  EXPECT_EQ(level_->GetBooster("Props_Safe"), nullptr);
  idle(true, "after a video that could not show");

  GameData::SetVideoTicket(1);
  b->ButtonEvent_Click();
  ASSERT_NE(level_->GetBooster("Props_Safe"), nullptr);
  // The grant comes within the click, with no frame between. Props_Safe starts at 30 s, and the
  // other booster, with nearly 5 s left, goes to almost 35.
  EXPECT_NEAR(level_->GetBooster("Props_Safe")->time, 30.0f, 1e-4f);
  EXPECT_GT(level_->GetBooster("Props_Other")->time, 30.0f) << "a video extends every running booster";
  idle(false, "running");
  Step(61);
  // 61 frames take about 1.017 s from 30, and the 28.98 left is cut down to whole seconds.
  EXPECT_EQ(b->Label_Time->text(), "00:28");
  // In all 1801 frames, about 30.02 s, have passed since the click. Props_Other still has nearly 5
  // s, so the button goes idle by its own key alone.
  Step(29 * 60);
  idle(true, "ended");
}
