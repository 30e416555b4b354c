// The in-play screen: star payments against the stored stars, the unlocked level index and the
// diamond reel; the input block when screens replace each other or hide; the joystick; the
// sell-boost video and the windows it opens over itself.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/PlayerLevelData.h"
#include "support/InFrame.h"
#include "support/WriteCuts.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIGamePlay.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {

class InPlay : public UiFixture {
 protected:
  // The play field of a level as the windows see it, then the screen opened and started.
  UIGamePlay* Play(int index) {
    // Today's calendar claim is taken: the daily reward stays shut unless a test wants it.
    if (!dailyReward_) GameData::SetLoginAwardGet(true);
    SceneObject* keep = SceneObject::Create("Managers");
    keep->DontDestroyOnLoad();
    levels_ = keep->AddComponent<LevelDataManager>();
    SceneObject* field = SceneObject::Create("Field");
    input_ = field->AddComponent<InputManager>();
    player_ = field->AddComponent<PlayerController>();
    GameManager::SetCurrentLevel(LevelSetting::GetLevelByIndex(index));
    game_ = field->AddComponent<GameManager>();
    UIGamePlay* w = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
    Step(1);
    return w;
  }
  LevelConfig& Level() { return *GameManager::CurrentLevel(); }

  bool dailyReward_ = false;
  LevelDataManager* levels_ = nullptr;
  InputManager* input_ = nullptr;
  PlayerController* player_ = nullptr;
  GameManager* game_ = nullptr;
};

struct StarRow {
  const char* name;
  int levels;         // levels in the table
  int index;          // the level played
  int unlocked;       // stored unlocked level index before
  int stored;         // stars stored for the level before
  std::vector<int> raised;
  bool coins, diamonds, reel, unlockAnime;
  int unlockedAfter;
  int storedAfter;
};

struct Payment {
  int amount;
  std::optional<Vector3> from;
};

}  // namespace

TEST_F(InPlay, StarsPayOncePerLevelOverAllPlays) {
  const std::vector<StarRow> rows = {
      {"first play of the first level", 6, 0, 0, 0, {1, 2, 3}, true, true, false, true, 1, 3},
      {"first play of a later level opens the reel", 6, 2, 2, 0, {1, 2, 3}, true, true, true, true, 3, 3},
      {"replay with two stored stars pays the third only", 6, 1, 4, 2, {1, 2, 3}, false, true, true, false, 4, 3},
      {"replay with every star stored pays nothing", 6, 1, 4, 3, {1, 2, 3}, false, false, false, false, 4, 3},
      {"two stars raised in one step", 6, 0, 0, 1, {2, 3}, true, true, false, false, 1, 3},
      {"the last level unlocks up to the table's length", 6, 5, 5, 0, {1}, false, false, false, true, 6, 1},
      {"a short table's last level", 3, 2, 2, 0, {1, 2}, true, false, false, true, 3, 2},
  };
  for (const StarRow& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    auto table = std::make_unique<LevelSetting>();
    for (int i = 0; i < r.levels; ++i)
      table->Levels.push_back({"Configs/Level/Level0" + std::to_string(i + 1)});
    Resources::Add<LevelSetting>("Level Setting", std::move(table));
    LevelSetting::Init();
    GameData::SetLevelIndex(r.unlocked);
    UIGamePlay* w = Play(r.index);
    ASSERT_NE(w, nullptr);
    const int key = Level().Index;
    ASSERT_EQ(key, r.index);
    levels_->AddLevePlayTimes(key);
    levels_->SetLevelStar(key, r.stored);
    std::vector<Payment> coins, diamonds;
    GameData::OnCoinUpdate().Add([&](int, std::optional<Vector3> p) { coins.push_back({0, p}); });
    GameData::OnDiamondUpdate().Add([&](int, std::optional<Vector3> p) { diamonds.push_back({0, p}); });
    const int coin0 = GameData::GetCoin(), diamond0 = GameData::GetDiamond();
    auto starSound = [] {
      auto it = Common::SoundIds().find("Common:Star");
      return it == Common::SoundIds().end() ? -1 : it->second;
    };

    for (int star : r.raised) {
      const int before = starSound();
      game_->NowStar = star;
      game_->OnGetStar.Raise(star);
      // Every raised star sounds, paid or not.
      EXPECT_NE(starSound(), before) << star;
    }

    EXPECT_EQ(GameData::GetCoin() - coin0, r.coins ? Level().Money : 0);
    EXPECT_EQ(GameData::GetDiamond() - diamond0, r.diamonds ? Level().Diamond : 0);
    ASSERT_EQ(coins.size(), r.coins ? 1u : 0u);
    ASSERT_EQ(diamonds.size(), r.diamonds ? 1u : 0u);
    // Coins fly from the second star's reward icon, diamonds from the third's.
    if (r.coins) {
      EXPECT_EQ(coins[0].from, w->StarAward[1]->transform().position());
    }
    if (r.diamonds) {
      EXPECT_EQ(diamonds[0].from, w->StarAward[2]->transform().position());
    }
    EXPECT_EQ(manager().GetOpenWindow<UIDiamondDouble>(EUIName::DiamondDouble) != nullptr, r.reel);
    if (auto* reel = manager().GetOpenWindow<UIDiamondDouble>(EUIName::DiamondDouble)) {
      EXPECT_EQ(reel->startDiamond, Level().Diamond);
      EXPECT_EQ(reel->nowSource, UIDiamondDouble::ESource::LevelStar);
    }
    EXPECT_EQ(w->LevelUnlockAnime->IsPlaying("LevelUnlock"), r.unlockAnime);
    EXPECT_EQ(GameData::GetLevelIndex(), r.unlockedAfter);
    EXPECT_EQ(levels_->GetLevelStar(key), r.storedAfter);
    // "task" goes out for every star of every play; "getDiamond" with each diamond payment.
    std::vector<int> tasks;
    int diamondEvents = 0;
    for (const auto& rec : QuillfenHelper::PendingRecords()) {
      if (rec.name == "task") {
        ASSERT_EQ(rec.param.size(), 2u);
        tasks.push_back(std::get<int>(rec.param[0]));
        EXPECT_TRUE(std::holds_alternative<float>(rec.param[1]));
      }
      if (rec.name == "getDiamond") {
        ++diamondEvents;
        EXPECT_EQ(rec.param, (std::vector<QuillfenHelper::Value>{Level().Diamond, 1, GameData::GetDiamond()}));
      }
    }
    EXPECT_EQ(tasks, r.raised);
    EXPECT_EQ(diamondEvents, r.diamonds ? 1 : 0);
    const int last = r.raised.back();
    const bool paid = r.coins || r.diamonds || r.unlockAnime;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(w->Stars[i]->activeSelf(), i < last) << i;
      EXPECT_EQ(w->StarAward[i]->activeSelf(), i >= last) << i;
      EXPECT_EQ(w->StarEffect[i]->activeSelf(), paid && i < last) << i;
    }
  }
}

// The in-play screen, with every write of the store cut in turn.
using InPlaySaves = nztest::WithWriteCuts<InPlay>;

// A star saves the level's stars and pays its reward: a kill at any moment of that save keeps both
// or neither, so the next launch neither loses the reward of a star it shows nor pays one twice.
TEST_F(InPlaySaves, AKillWhileAStarSavesKeepsTheStarAndItsRewardTogether) {
  struct Row {
    int star;
    const char* key;  // where the reward is kept
  };
  const Row rows[] = {{2, "Coin"}, {3, "Diamond"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    Fresh();
    Play(0);
    const int key = Level().Index;
    levels_->AddLevePlayTimes(key);
    levels_->SetLevelStar(key, r.star - 1);
    const int reward = r.star == 2 ? Level().Money : Level().Diamond;
    ASSERT_GT(reward, 0);
    const int before = Prefs::GetInt(r.key);
    ASSERT_TRUE(cuts_.Record(dataDir() + "/prefs.db", [&] {
      nztest::RunInFrame(engine(), [this, &r] {
        game_->NowStar = r.star;
        game_->OnGetStar.Raise(r.star);
      });
    }));
    ASSERT_EQ(levels_->GetLevelStar(key), r.star);
    cuts_.ForEachKill([&](engine::PrefsStore& next) {
      PlayerLevelData records;
      ASSERT_TRUE(records.Deserialize(next.GetString("LevelData")));
      const LevelData* record = records.Dic_Data.Find(key);
      ASSERT_TRUE(record);
      const bool starred = record->Stars == r.star;
      EXPECT_EQ(next.GetInt(r.key) - before, starred ? reward : 0) << "stars " << record->Stars;
    });
  }
}

TEST_F(InPlay, ScreenShowsStoredRewardsTitleAndMeters) {
  UIGamePlay* first = Play(0);
  levels_->AddLevePlayTimes(0);
  levels_->SetLevelStar(0, 2);
  first->Close();
  UIGamePlay* w = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
  game_->NowStar = 1;
  Step(1);
  EXPECT_EQ(w->Label_Level->text(), "Level 1");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->Stars[i]->activeSelf(), i < 1);
    EXPECT_EQ(w->StarAward[i]->activeSelf(), i >= 2);  // the rewards still to earn
  }
  // The bag has no limit: the unlimited look, full meter.
  EXPECT_TRUE(w->BagInfinity->activeSelf());
  EXPECT_FALSE(w->Label_Bag->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(w->Fill_Bag->fillAmount(), 1.0f);
  game_->TrashMaxNum = 10;
  game_->TrashSuckNum = 5;
  Step(40);
  EXPECT_NEAR(w->Fill_Level->fillAmount(), 0.5f, 1e-3f);
  EXPECT_FALSE(w->SellBuffRoot->activeSelf());
  // A ticket pays the sell-boost video at once: 300 s, shown as minutes and seconds.
  GameData::SetVideoTicket(1);
  w->ButtonEvent_VideoSellAdd();
  EXPECT_FLOAT_EQ(game_->SellBuffTime, 300.0f);
  EXPECT_EQ(GameData::GetVideoTicket(), 0);
  Step(1);
  EXPECT_TRUE(w->SellBuffRoot->activeSelf());
  EXPECT_EQ(w->Label_SellBuff->text(), "04:59");
}

TEST_F(InPlay, OnlyTheCurrentScreenTouchesTheInputBlock) {
  UIGamePlay* old = Play(0);
  EXPECT_FALSE(input_->b_IsBlockInput);
  // The level load closes the screen and a new one opens in the same frame.
  manager().CloseAllWindow();
  UIGamePlay* next = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
  Ref<UIGamePlay> gone(old);
  Step(1);
  ASSERT_FALSE(gone);
  EXPECT_EQ(UIGamePlay::Instance(), next);
  EXPECT_FALSE(input_->b_IsBlockInput);
  // Hiding the current screen blocks, showing it unblocks.
  next->gameObject().SetActive(false);
  EXPECT_TRUE(input_->b_IsBlockInput);
  next->gameObject().SetActive(true);
  EXPECT_FALSE(input_->b_IsBlockInput);
  // Closing the current screen blocks until the next one opens.
  next->Close();
  Step(1);
  EXPECT_EQ(UIGamePlay::Instance(), nullptr);
  EXPECT_TRUE(input_->b_IsBlockInput);
}

TEST_F(InPlay, SettingsBlockInputShopAndDailyRewardHideTheScreen) {
  dailyReward_ = true;
  GameData::SetLevelIndex(3);  // past the new player's days
  UIGamePlay* w = Play(0);
  auto* daily = manager().GetOpenWindow<UIWindowBase>(EUIName::DailyReward);
  ASSERT_NE(daily, nullptr);
  EXPECT_FALSE(w->gameObject().activeSelf());
  EXPECT_TRUE(input_->b_IsBlockInput);
  daily->Close();
  EXPECT_TRUE(w->gameObject().activeSelf());
  EXPECT_FALSE(input_->b_IsBlockInput);

  ASSERT_TRUE(Click(EUIName::GamePlay, "Btn_Setting"));
  EXPECT_TRUE(input_->b_IsBlockInput);
  EXPECT_TRUE(w->gameObject().activeSelf());
  ASSERT_TRUE(Click(EUIName::Setting, "Panel/Btn_Close"));
  EXPECT_FALSE(input_->b_IsBlockInput);

  ASSERT_TRUE(Click(EUIName::GamePlay, "Btn_Shop"));
  EXPECT_FALSE(w->gameObject().activeSelf());
  EXPECT_TRUE(input_->b_IsBlockInput);
  manager().CloseWindow<UIShop>(EUIName::Shop);
  EXPECT_TRUE(w->gameObject().activeSelf());
  EXPECT_FALSE(input_->b_IsBlockInput);
}

TEST_F(InPlay, JoystickFollowsTheThumbAndTheHintHidesAfterThreeSeconds) {
  UIGamePlay* w = Play(0);
  ASSERT_TRUE(w->GuideRoot->activeSelf());  // the first play's hint
  const Vector2 press(360, 320);  // a quarter up the 720 x 1280 screen
  input_->OnJoyStickBegin.Raise(press);
  EXPECT_TRUE(w->JoystickRoot->gameObject().activeSelf());
  EXPECT_NEAR(w->JoystickRoot->anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(w->JoystickRoot->anchoredPosition().y, -320.0f, 1e-3f);
  const float radius = GameSetting::JoyStickRadius();
  struct Drag {
    Vector2 offset;
    float reach;
  };
  for (const Drag& d : {Drag{{radius * 0.5f, 0}, 64.0f}, Drag{{0, -radius * 3}, 128.0f}, Drag{{0, 0}, 0.0f}}) {
    input_->OnJoyStickDrag.Raise(d.offset);
    EXPECT_NEAR(w->JoystickPoint->anchoredPosition().magnitude(), d.reach, 1e-3f);
  }
  input_->OnJoyStickEnd.Raise(press);
  EXPECT_FALSE(w->JoystickRoot->gameObject().activeSelf());
  Step(47);
  EXPECT_TRUE(w->GuideRoot->activeSelf());
  Step(1);
  EXPECT_FALSE(w->GuideRoot->activeSelf());
  // The hint is shown once per installation.
  w->Close();
  Step(1);
  UIGamePlay* again = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
  Step(1);
  EXPECT_FALSE(again->GuideRoot->activeSelf());
}
