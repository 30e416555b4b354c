// The level map over a table of six levels made here: the houses' lock rule, the cool-downs
// settled by the time passed and counted down while open, the progress mark moving to a newly
// reached house, what entering a level does in each case, and the drifting clouds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/SceneManager.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/LevelCloud.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "tests/field/FieldFixture.h"
#include "ui/LevelItem.h"
#include "ui/UILevel.h"

using engine::Prefs;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Drives the level map window over six made-up levels, with the stored stars, cool-downs and map
// progress as its input. A test writes those values first and opens the map afterwards, because
// the houses take their look from the store on opening. It then steps frames or clicks houses by
// path, and reads back both the house items and the store. The store is shared by all cases of a
// test, so the loops set again the values their cases depend on. map_ is valid only between Open
// and the closing of the window.
class LevelMap : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    auto& table = nztest::AddAsset<LevelSetting>(LevelSetting::kResourceName);
    for (int i = 0; i < 6; ++i) {
      const std::string path = "Test/Map/L" + std::to_string(i);
      // Index equals the position in the table, so one number names the level, its house and its
      // stored record throughout these tests.
      nztest::AddAsset<LevelConfig>(path).Index = i;
      table.Levels.push_back({path});
    }
    // Runs after the table is filled, so that Level(i) can find all six entries.
    LevelSetting::Init();
    ui_ = AddWindows();
    input_ = AddInput();
    levels_ = LevelDataManager::Instance();
    for (int i = 0; i < 6; ++i) levels_->AddLevePlayTimes(i);
    Step();
  }

  static LevelConfig* Level(int i) { return LevelSetting::GetLevelByIndex(i); }
  UILevel* Open() {
    map_ = ui_->OpenWindow<UILevel>(EUIName::Level);
    Step();
    return map_;
  }
  // Does nothing to the window if none is open, but still steps 20 frames, a third of a second at
  // 60 frames a second, so a closing map is gone before the next case opens another.
  void Close() {
    if (map_) map_->Close();
    map_ = nullptr;
    Step(20);
  }
  LevelItem* House(int i) const { return map_->levelItems[static_cast<std::size_t>(i)].get(); }
  // Turns seconds into whole frames at 60 a second; the added 0.5 rounds to the nearest frame
  // instead of cutting down. 40.5 s gives 2430 frames.
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Returns the last id stored for the sound, or -1 if there is none. Equal ids before and after
  // an action mean that it played no such sound.
  static int Sound(const char* key) {
    auto it = Common::SoundIds().find(key);
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  static bool Shown(const engine::Ref<SceneObject>& o) { return o && o->activeSelf(); }
  // Houses count from 0 in the tests but from 1 in the scene, so house 0 is looked up as "House1".
  static std::string Path(int house, const std::string& child) {
    return "UIRoot(Clone)/Canvas/RootWindow/Level/Scroll/Viewport/RectContent/House" + std::to_string(house + 1) + "/" +
           child;
  }
  static bool Click(int house, const std::string& child) {
    return engine::EventSystem::current().ClickByPath(Path(house, child));
  }

  UIManager* ui_ = nullptr;
  InputManager* input_ = nullptr;
  LevelDataManager* levels_ = nullptr;
  UILevel* map_ = nullptr;
};

}  // namespace

// A house other than the first opens only if the level before it has a star and the map's stored
// mark has reached its index. Row {1, 0, 5} has the mark but no star, and {3, 3, 2} has three
// stars but a mark one short; both stay locked.
TEST_F(LevelMap, HousesLockUntilThePreviousLevelHasAStarAndTheMapHasRevealedThem) {
  struct Case {
    int index, previousStars, mapUnlock;
    bool locked;
  } cases[] = {
      {0, 0, 0, false},  // the first level is never locked
      {1, 0, 5, true},   {1, 1, 0, true}, {1, 1, 1, false}, {3, 3, 2, true}, {3, 1, 3, false}, {5, 1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("house " + std::to_string(c.index) + ", map at " + std::to_string(c.mapUnlock));
    Prefs::SetInt(UILevel::KEY_MAPUNLOCK, c.mapUnlock);
    if (c.index > 0) levels_->SetLevelStar(c.index - 1, c.previousStars);
    Open();
    LevelItem* house = House(c.index);
    EXPECT_EQ(house->IsLocked(), c.locked);
    EXPECT_EQ(Shown(house->RootLock), c.locked);
    EXPECT_EQ(house->Btn_House->IsInteractable(), !c.locked);
    EXPECT_EQ(house->Btn_House->targetGraphic()->gameObject().activeSelf(), !c.locked);
    EXPECT_EQ(Shown(house->RootTop), !c.locked);
    EXPECT_EQ(house->Label_Index->text(), std::to_string(c.index + 1));
    Close();
    // Takes the star back, so a later row cannot open a house with a star left by an earlier one.
    if (c.index > 0) levels_->SetLevelStar(c.index - 1, 0);
  }
}

TEST_F(LevelMap, HousesShowTheirStarsAndTheLevelInPlay) {
  levels_->SetLevelStar(0, 3);
  levels_->SetLevelStar(1, 1);
  Prefs::SetInt(UILevel::KEY_MAPUNLOCK, 2);
  // Set before opening, since the map picks its first selection from the level in play.
  GameManager::SetCurrentLevel(Level(1));
  Open();
  auto stars = [&](int i) {
    int n = 0;
    for (auto& s : House(i)->Im_Star) n += s->gameObject().activeSelf();
    return n;
  };
  EXPECT_EQ(stars(0), 3);
  EXPECT_EQ(stars(1), 1);
  EXPECT_EQ(stars(2), 0);
  EXPECT_TRUE(Shown(House(1)->RootCurrent));
  EXPECT_FALSE(Shown(House(0)->RootCurrent));
  // The house of the level in play is selected, without an enter button; another one has one.
  EXPECT_EQ(map_->selectItem.get(), House(1));
  EXPECT_FALSE(House(1)->Btn_InLevel->gameObject().activeSelf());
  ASSERT_TRUE(Click(0, "Btn_House"));
  EXPECT_EQ(map_->selectItem.get(), House(0));
  EXPECT_TRUE(House(0)->Btn_InLevel->gameObject().activeSelf());
  // The selected house cannot be pressed again; selecting another one gives the old house its
  // button back.
  EXPECT_FALSE(House(0)->Btn_House->IsInteractable());
  EXPECT_TRUE(House(1)->Btn_House->IsInteractable());
}

TEST_F(LevelMap, CoolDownsSettleByTheTimePassedAndCountDownWhileOpen) {
  // Stars on levels 0 to 4, with the mark at 5, unlock houses 1 to 5, so only the cool-downs
  // decide what these houses show.
  for (int i = 1; i <= 5; ++i) levels_->SetLevelStar(i - 1, 1);
  Prefs::SetInt(UILevel::KEY_MAPUNLOCK, 5);
  levels_->SetLevelRefreshTime(1, 100);
  levels_->SetLevelRefreshTime(2, 30);
  levels_->SetLevelRefreshTime(3, 41);
  levels_->SetLevelRefreshTime(4, 41);
  // The extra half second keeps the checks away from a whole-second boundary, so a frame more or
  // less does not change the result.
  StepSeconds(40.5f);
  Open();
  // 40.5 s of game time take 40 whole seconds off, stored again.
  EXPECT_EQ(House(1)->Label_RefreshTime->text(), "01:00");
  EXPECT_EQ(levels_->GetLevelRefreshTime(1), 60);
  EXPECT_TRUE(Shown(House(1)->RootBottom));
  // Run out while the map was closed: no countdown.
  EXPECT_FALSE(Shown(House(2)->RootBottom));
  EXPECT_LE(levels_->GetLevelRefreshTime(2), 0);
  // 100 - 40 leaves 60 and 41 - 40 leaves 1 for houses 3 and 4, so these three are listed. House 2
  // had only 30 and is left out.
  ASSERT_EQ(map_->List_LevelRefresh.size(), 3u);

  // One tick a second: two houses reach zero in the same pass and both leave the list.
  StepSeconds(1.0f);
  EXPECT_EQ(House(1)->Label_RefreshTime->text(), "00:59");
  EXPECT_EQ(levels_->GetLevelRefreshTime(1), 59);
  // Houses 3 and 4 go from 1 to 0 in one pass. Removing entries while walking the list must not
  // skip the neighbour of a removed one, or one of them would stay here.
  ASSERT_EQ(map_->List_LevelRefresh.size(), 1u);
  EXPECT_FALSE(Shown(House(3)->RootBottom));
  EXPECT_FALSE(Shown(House(4)->RootBottom));

  // A cooling house only shakes its clock: no selection, no sound.
  const int sound = Sound("Common:button");
  engine::Ref<LevelItem> selected = map_->selectItem;
  ASSERT_TRUE(Click(1, "Btn_House"));
  EXPECT_TRUE(House(1)->ClockAni->isPlaying());
  EXPECT_EQ(map_->selectItem.get(), selected.get());
  EXPECT_EQ(Sound("Common:button"), sound);

  // A video skips the cool-down; the house leaves the list at the next tick, stored at -1.
  GameData::SetVideoTicket(1);
  ASSERT_TRUE(Click(1, "RootBottom/Btn_VideoFresh"));
  EXPECT_FALSE(Shown(House(1)->RootBottom));
  EXPECT_TRUE(House(1)->b_IsVideoReset);
  EXPECT_EQ(map_->selectItem.get(), House(1));
  EXPECT_EQ(Sound("Common:button"), sound);
  // The skip hides the countdown at once but leaves the list alone; the entry goes with the next
  // tick. Code that reads the list in between must expect a house that is already free.
  EXPECT_EQ(map_->List_LevelRefresh.size(), 1u);
  StepSeconds(1.0f);
  EXPECT_TRUE(map_->List_LevelRefresh.empty());
  // A plain tick would have stored 58, one less than the 59 above, so this value shows that the
  // skip replaced the running count.
  EXPECT_EQ(levels_->GetLevelRefreshTime(1), -1);
}

TEST_F(LevelMap, TheMarkMovesToANewlyReachedHouseWhichUnlocks) {
  // House 3 needs the star of level 2, so the mark's arrival is all it still waits for in the
  // second row.
  for (int i = 0; i < 4; ++i) levels_->SetLevelStar(i, 1);
  struct Case {
    const char* name;
    int mapUnlock, progress;
    int markedAfter;
  } cases[] = {
      {"no progress", 0, 0, 0},
      {"two houses ahead", 1, 3, 3},
      {"every level done", 2, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt(UILevel::KEY_MAPUNLOCK, c.mapUnlock);
    Prefs::SetInt("LevelIndex", c.progress);
    Open();
    EXPECT_FALSE(map_->redMark->gameObject().activeSelf());
    const bool moves = c.markedAfter != c.mapUnlock;
    if (moves) {
      // The mark is stored as 1 when the map opens, below house 3, so the target still shows its
      // lock until the mark arrives.
      EXPECT_TRUE(House(c.markedAfter)->IsLocked());
    }
    const float scrollBefore = map_->ScrollValue();
    StepSeconds(2.5f);
    EXPECT_TRUE(map_->redMark->gameObject().activeSelf());
    EXPECT_EQ(map_->MapUnlock(), c.markedAfter);
    EXPECT_EQ(Prefs::GetInt(UILevel::KEY_MAPUNLOCK, -1), c.markedAfter);
    // Beside the marked house: to the right of even ones, to the left of odd ones.
    LevelItem* marked = House(c.markedAfter);
    const float side = map_->redMark->anchoredPosition().x - static_cast<engine::RectTransform&>(marked->transform()).anchoredPosition().x;
    // House 3 is odd: the mark stands to its left, side is negative, and the sign is turned before
    // the comparison. Houses 0 and 2 use side as it is.
    EXPECT_GT(c.markedAfter % 2 == 0 ? side : -side, 0.0f);
    if (moves) {
      // The view went up to the new house, which unlocked and is selected.
      EXPECT_GT(map_->ScrollValue(), scrollBefore);
      EXPECT_NEAR(map_->GetScrollValue(marked->RootCurrent->transform().position()), 0.0f, 0.02f);
      EXPECT_FALSE(marked->IsLocked());
      EXPECT_EQ(map_->selectItem.get(), marked);
      EXPECT_TRUE(marked->Btn_InLevel->gameObject().activeSelf());
      // Houses passed on the way keep the lock they showed until the map opens again.
      EXPECT_TRUE(Shown(House(c.markedAfter - 1)->RootLock));
    }
    Close();
  }
}

TEST_F(LevelMap, EnteringALevelClosesTheOneInPlayAndSendsTheTruckOff) {
  Floor();
  AddPlayer(Vector3(0, 0.05f, 5));
  SceneObject* car = SceneObject::Create("Car");
  auto* truck = car->AddComponent<CarController>();
  truck->PointSell = &SceneObject::Create("PointSell", &car->transform())->transform();
  truck->PointPlayer = &SceneObject::Create("PointPlayer", &car->transform())->transform();
  SceneObject* rig = SceneObject::Create("CameraRig");
  auto* clips = rig->AddComponent<engine::Animation>();
  // With automatic play off, the camera clip runs only once something asks for it.
  clips->SetPlayAutomatically(false);
  clips->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Camera_Run"));
  auto* camera = rig->AddComponent<CameraController>();
  camera->CameraAni = clips;
  SceneObject::Create("Road")->AddComponent<SceneManager>();
  // Level 1 is the one in play and house 0 the one entered, so the stars, cool-down and snapshot
  // checked below belong to the level being left.
  GameManager* level = AddLevel(4, Level(1));
  Step();
  for (int i = 0; i < 3; ++i) levels_->SetLevelStar(i, 1);
  Prefs::SetInt(UILevel::KEY_MAPUNLOCK, 3);

  struct Case {
    const char* name;
    int stars, progress;
    bool video, snapshot, coolDown;
  } cases[] = {
      {"no star, the progress level", 0, 1, false, true, false},
      {"a star", 1, 3, false, false, true},
      {"no star, an earlier level", 0, 3, false, false, false},
      {"after a video skip", 1, 3, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levels_->SetLevelStar(1, c.stars);
    levels_->SetLevelRefreshTime(1, 0);
    Prefs::SetInt("LevelIndex", c.progress);
    // Emptied so that a snapshot found after entering was written by this case, not by the one
    // before.
    Prefs::SetString("LevelMaxPlayData", "");
    // A record of another level serves as a marker: it must survive when the level is left without
    // a star and be gone when a cool-down starts.
    Prefs::SetString("LevelLastPlayData", R"({"LevelKey":5})");
    // The truck is stopped and the camera's lerp turned on, the opposite of what entering must
    // leave behind, so both checks below can fail.
    truck->SetMove(false, false);
    camera->IsLerp = true;
    Open();
    StepSeconds(2.5f);
    if (c.video) {
      // The skip selects the house itself.
      GameData::SetVideoTicket(1);
      House(0)->ButtonEvent_VideoFresh();
    } else {
      ASSERT_TRUE(Click(0, "Btn_House"));
    }
    ASSERT_TRUE(Click(0, "Btn_InLevel"));
    const std::optional<LevelPlayData> snapshot = levels_->LoadLevelPlayData(1);
    EXPECT_EQ(snapshot && snapshot->LevelKey == 1, c.snapshot);
    EXPECT_EQ(levels_->GetLevelRefreshTime(1), c.coolDown ? LevelItem::kRefreshSeconds : 0);
    EXPECT_EQ(Prefs::GetString("LevelLastPlayData", "").empty(), c.coolDown);
    const QuillfenHelper::Record sale = Tracked("sell").back();
    EXPECT_EQ(Param<int>(sale, 0), 4);
    EXPECT_FALSE(camera->IsLerp);
    EXPECT_TRUE(clips->IsPlaying("Camera_Run"));
    EXPECT_TRUE(truck->IsMove);
    EXPECT_EQ(SceneManager::Instance()->loadConfig.get(), Level(0));
    EXPECT_EQ(SceneManager::EnterSceneType(), c.video ? QuillfenHelper::LevelselectRV : QuillfenHelper::LevelSelectNoRV);
    EXPECT_EQ(GameData::GetLevelLastPlay(), 0);
    Step(20);
    EXPECT_EQ(UIManager::Instance()->List_Window.size(), 0u);
    // The map leaves the joystick blocked; the in-play screen lifts it when it comes back.
    EXPECT_TRUE(input_->b_IsBlockInput);
    // Entering closed the map by itself, so the pointer is dropped rather than closed a second
    // time.
    map_ = nullptr;
  }
  (void)level;
}

TEST_F(LevelMap, TheCloseButtonLiftsTheJoystickBlock) {
  Open();
  EXPECT_TRUE(input_->b_IsBlockInput);
  ASSERT_TRUE(engine::EventSystem::current().ClickByPath("UIRoot(Clone)/Canvas/RootWindow/Level/Btn_Close"));
  // Checked without a step: the click itself must lift the block, unlike entering a level, which
  // leaves it on.
  EXPECT_FALSE(input_->b_IsBlockInput);
}

TEST_F(LevelMap, CloudsDriftRightAndComeBackBeyondTheLeftEdge) {
  Open();
  auto clouds = map_->GetComponentsInChildren<LevelCloud>();
  ASSERT_FALSE(clouds.empty());
  LevelCloud* cloud = clouds.front();
  ASSERT_TRUE(cloud->rectTrans);
  EXPECT_GE(cloud->nowSpeed, 30.0f);
  EXPECT_LE(cloud->nowSpeed, 100.0f);
  const float y = cloud->rectTrans->anchoredPosition().y;
  // Just short of the right half-width: the next frame crosses it.
  cloud->tempPosition.x = 360.0f - 0.5f;
  cloud->nowSpeed = 60.0f;
  Step();
  EXPECT_FLOAT_EQ(cloud->rectTrans->anchoredPosition().x, -360.0f - static_cast<float>(cloud->textWidth));
  EXPECT_FLOAT_EQ(cloud->rectTrans->anchoredPosition().y, y);
  EXPECT_GT(cloud->textWidth, 0);
  const float x = cloud->rectTrans->anchoredPosition().x;
  Step();
  // Uses the speed the cloud has now instead of 60, so the check holds even if the return changed
  // it.
  EXPECT_FLOAT_EQ(cloud->rectTrans->anchoredPosition().x, x + cloud->nowSpeed / 60.0f);
}
