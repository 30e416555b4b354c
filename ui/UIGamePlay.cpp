/*
 * Feeds the in-play screen by two routes: events pushed by the game and input managers, and values
 * polled every frame in Update. Awake makes this window the current one, Start subscribes and
 * fills the labels, and Close or OnDestroy drops the subscriptions. Rewards run through OnGetStar,
 * which compares the reported star with the one stored for the level and pays when it is higher.
 * Switching the window off blocks play input and switching it on frees it, so the shop and daily
 * reward only deactivate this screen and reactivate it in their close callbacks.
 */
#include "ui/UIGamePlay.h"

#include "base/PerRun.h"
#include "engine/anim/Animation.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "field/GamePlayProps.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "native/BZNative.h"
#include "services/AdsManager.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/LocalizationSetting.h"
#include "state/PlayerDataManager.h"
#include "state/TUtility.h"
#include "ui/UIDailyReward.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIManager.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UITest.h"

// OnDragStart schedules HideGuide by this same string, so the method and its registered name have
// to change together.
NZ_DEFINE_COMPONENT(UIGamePlay) {
  t.Field("RootTop", &UIGamePlay::RootTop)
      .Field("Label_Level", &UIGamePlay::Label_Level)
      .Field("Label_Bag", &UIGamePlay::Label_Bag)
      .Field("Label_SellBuff", &UIGamePlay::Label_SellBuff)
      .Field("Fill_Level", &UIGamePlay::Fill_Level)
      .Field("Fill_Bag", &UIGamePlay::Fill_Bag)
      .Field("BagInfinity", &UIGamePlay::BagInfinity)
      .Field("SellBuffRoot", &UIGamePlay::SellBuffRoot)
      .Field("GuideRoot", &UIGamePlay::GuideRoot)
      .Field("Stars", &UIGamePlay::Stars)
      .Field("StarAward", &UIGamePlay::StarAward)
      .Field("StarEffect", &UIGamePlay::StarEffect)
      .Field("RootRectTrans", &UIGamePlay::RootRectTrans)
      .Field("JoystickRoot", &UIGamePlay::JoystickRoot)
      .Field("JoystickPoint", &UIGamePlay::JoystickPoint)
      .Field("Btn_Debug", &UIGamePlay::Btn_Debug)
      .Field("Props", &UIGamePlay::Props)
      .Field("FullAnime", &UIGamePlay::FullAnime)
      .Field("LevelUnlockAnime", &UIGamePlay::LevelUnlockAnime)
      .Method("SetBagInfinity", &UIGamePlay::SetBagInfinity)
      .Method("HideGuide", &UIGamePlay::HideGuide)
      .Method("OnGetStar", &UIGamePlay::OnGetStar)
      .Method("ButtonEvent_VideoSellAdd", &UIGamePlay::ButtonEvent_VideoSellAdd)
      .Method("ButtonEvent_Setting", &UIGamePlay::ButtonEvent_Setting)
      .Method("ButtonEvent_Shop", &UIGamePlay::ButtonEvent_Shop)
      .Method("ButtonEvent_Debug", &UIGamePlay::ButtonEvent_Debug)
      .Method("OnGameOver", &UIGamePlay::OnGameOver);
}

namespace {
engine::Ref<UIGamePlay>& Slot() {
  static PerRun<engine::Ref<UIGamePlay>> instance;
  return *instance;
}

// An unset reference counts as hidden.
bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}

// Counts from 0, and gives 0 as well when no level is loaded; callers add 1 for the number shown
// to players.
int LevelIndex() {
  LevelConfig* level = GameManager::CurrentLevel();
  return level ? level->Index : 0;
}

void Block(bool block) {
  if (InputManager* input = InputManager::Instance()) input->SetBlockInput(block);
}
}  // namespace

UIGamePlay* UIGamePlay::Instance() { return Slot().get(); }

void UIGamePlay::Awake() {
  UIWindowBase::Awake();
  // Replaces the previous window as the current one. From here on the older window fails the
  // Instance() checks in OnEnable and OnDisable.
  Slot() = this;
  LevelConfig* level = GameManager::CurrentLevel();
  // Index 1 is the level labelled 2. The flag is written straight after the request, so it is made
  // once whatever the player does with it.
  if (level && level->Index == 1 && engine::Prefs::GetInt("first_rate_show", 0) == 0) {
    engine::Log::Info("==========FirstTimeRating===========");
    BRISEL::BZNative::Instance().FirstTimeRating("", "", UIManager::kStorePage);
    engine::Prefs::SetInt("first_rate_show", 1);
    engine::Prefs::Save();
  }
}

void UIGamePlay::Start() {
  if (Btn_Debug) Btn_Debug->gameObject().SetActive(GameSetting::Test_ShowGMTools());

  // The callbacks hold a reference that is tested on each call instead of a bare this, because an
  // event can arrive after the window is gone.
  engine::Ref<UIGamePlay> self(this);
  if (GameManager* gm = GameManager::Instance()) {
    gameManager_ = gm;
    subscriptions_.push_back(gm->OnAddTrashSuck.Subscribe([self] {
      if (UIGamePlay* w = self.get()) w->OnAddTrashSuck();
    }));
    subscriptions_.push_back(gm->OnGetStar.Subscribe([self](int star) {
      if (UIGamePlay* w = self.get()) w->OnGetStar(star);
    }));
  }
  if (InputManager* input = InputManager::Instance()) {
    inputManager_ = input;
    subscriptions_.push_back(input->OnJoyStickBegin.Subscribe([self](engine::Vector2 p) {
      if (UIGamePlay* w = self.get()) w->OnDragStart(p);
    }));
    subscriptions_.push_back(input->OnJoyStickDrag.Subscribe([self](engine::Vector2 v) {
      if (UIGamePlay* w = self.get()) w->OnDrag(v);
    }));
    subscriptions_.push_back(input->OnJoyStickEnd.Subscribe([self](engine::Vector2 p) {
      if (UIGamePlay* w = self.get()) w->OnDragEnd(p);
    }));
  }

  UIManager::CreatPlayerInfoItem(RootTop.get());
  if (Label_Level) {
    // The 3 is the length of "{0}". With index 4 the placeholder becomes 5; a text without the
    // placeholder is shown unchanged.
    std::string format = LocalizationSetting::GetString("2001");
    const std::string number = std::to_string(LevelIndex() + 1);
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, number);
    Label_Level->SetText(format);
  }
  // Called once by hand so that a bag already full when the screen opens plays its animation
  // without waiting for the next event.
  OnAddTrashSuck();

  LevelDataManager* levels = LevelDataManager::Instance();
  // Two different counts: stored belongs to the level across plays, now to the current play. With
  // stored 2 and now 1, the first star is lit and only the third reward icon is left showing.
  const int stored = levels ? levels->GetLevelStar(LevelIndex()) : 0;
  GameManager* gm = GameManager::Instance();
  const int now = gm ? gm->NowStar : 0;
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    const int star = static_cast<int>(i);
    Show(Stars[i], star < now);
    if (i < StarAward.size()) Show(StarAward[i], stored < star + 1);
  }

  // The active flag of BagInfinity is the mode itself: Update reads it back to choose the bar's
  // target, so no separate boolean exists.
  SetBagInfinity(true);

  // The flag is saved before the guide appears, so it is shown on the first opening only.
  // OnDragStart takes it away again.
  if (engine::Prefs::GetInt("GamePlayUIGuide", 0) == 0) {
    engine::Prefs::SetInt("GamePlayUIGuide", 1);
    engine::Prefs::Save();
    Show(GuideRoot, true);
  }

  if (UIDailyReward::CheckOpen()) {
    if (UIManager* m = UIManager::Instance()) {
      m->OpenWindow<UIDailyReward>(EUIName::DailyReward, [self](UIDailyReward* w) {
        // Deactivating runs OnDisable, which blocks play input while the reward window is open;
        // the close callback brings both back.
        if (UIGamePlay* g = self.get()) g->gameObject().SetActive(false);
        w->AddCloseCallback([self] {
          if (UIGamePlay* g = self.get()) g->gameObject().SetActive(true);
        });
      });
    }
  }
}

void UIGamePlay::Update() {
  PlayerController* player = PlayerController::Instance();
  const float mass = player ? player->TotalSuckMass : 0.0f;
  const int maxBag = player ? player->MaxBagSize() : 0;
  const bool infinity = Shown(BagInfinity);
  if (Label_Bag) Label_Bag->SetText(std::to_string(static_cast<int>(mass)) + "/" + std::to_string(maxBag));
  // Share of the remaining gap closed this frame. At 60 frames a second it is about 0.17; from 0.1
  // s upward the clamp makes it 1, so a slow frame lands on the target and cannot overshoot.
  const float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * 10.0f);
  if (Fill_Bag) {
    // Unlimited mode aims at a full bar, and a bag size of 0 aims at an empty one instead of
    // dividing by it.
    const float target = infinity ? 1.0f : (maxBag > 0 ? mass / static_cast<float>(maxBag) : 0.0f);
    Fill_Bag->SetFillAmount(engine::Mathf::Lerp(Fill_Bag->fillAmount(), target, step));
  }
  GameManager* gm = GameManager::Instance();
  if (Fill_Level) Fill_Level->SetFillAmount(engine::Mathf::Lerp(Fill_Level->fillAmount(), gm ? gm->LevelRatio() : 0.0f, step));
  if (gm && gm->SellBuffOn()) {
    // The cast cuts the fraction, so 61.9 is passed on as 61.
    if (Label_SellBuff) Label_SellBuff->SetText(TUtility::GetTimeLED_Min(static_cast<int>(gm->SellBuffTime)));
    Show(SellBuffRoot, true);
  } else {
    Show(SellBuffRoot, false);
  }
}

// Sets the bar at once, without the easing in Update. On leaving unlimited mode it starts from the
// mass over PlayerDataManager's bag size, and Update then eases it toward the mass over the
// player's own MaxBagSize.
void UIGamePlay::SetBagInfinity(bool on) {
  Show(BagInfinity, on);
  if (Label_Bag) Label_Bag->gameObject().SetActive(!on);
  if (!Fill_Bag) return;
  if (on) {
    Fill_Bag->SetFillAmount(1.0f);
    return;
  }
  PlayerController* player = PlayerController::Instance();
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int bagSize = data ? data->BagSize() : 0;
  Fill_Bag->SetFillAmount(player && bagSize > 0 ? player->TotalSuckMass / static_cast<float>(bagSize) : 0.0f);
}

void UIGamePlay::UpdateLevelIndex() {
  const int index = LevelIndex();
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->SetLevelClear(index);
  const int count = LevelSetting::LevelCount();
  // With 10 levels, clearing index 3 stores 4, while clearing index 9 stores 10, one past the last
  // level.
  if (index < count - 1) {
    LevelConfig* next = LevelSetting::GetLevelByIndex(index + 1);
    GameData::SetLevelIndex(next ? next->Index : index + 1);
  } else {
    GameData::SetLevelIndex(count);
  }
}

void UIGamePlay::HideGuide() { Show(GuideRoot, false); }

// Tested on each event, so Play is called again for every further item while the mass is at or
// above the limit.
void UIGamePlay::OnAddTrashSuck() {
  PlayerController* player = PlayerController::Instance();
  if (player && FullAnime && player->TotalSuckMass >= static_cast<float>(player->MaxBagSize())) FullAnime->Play();
}

// The star is the total reached in this play, not an increment. Only the reward of the reported
// star is paid, so stars have to arrive one by one for each to pay out. A star of 0 pays nothing
// and only redraws the marks.
void UIGamePlay::OnGetStar(int star) {
  LevelConfig* level = GameManager::CurrentLevel();
  const int index = level ? level->Index : 0;
  LevelDataManager* levels = LevelDataManager::Instance();
  if (star > 0) {
    GameManager* gm = GameManager::Instance();
    // Adds the time already recorded for the level to that of the running play.
    const float duration = (levels ? levels->GetLevelDuration(index) : 0.0f) + (gm ? gm->PlayDuration() : 0.0f);
    QuillfenHelper::Track("task", {star, duration});
    // The first star on the newest unlocked level already clears it and opens the next. Replays of
    // earlier levels fail the test, so they do not pull the unlocked index back.
    if (index >= GameData::GetLevelIndex()) UpdateLevelIndex();
    Common::PlaySoundEffect("Common:Star");
  }

  bool paid = false;
  const int stored = levels ? levels->GetLevelStar(index) : 0;
  if (stored < star) {
    // Raised before anything is paid. With 1 stored, star 2 stores 2 and pays; the same event
    // again finds 2 < 2 false and pays nothing.
    if (levels) levels->SetLevelStar(index, star);
    // Gives the place of the reward icon, where slot i belongs to star i + 1. Without an icon the
    // reward is still granted, just with no position.
    auto awardPosition = [&](std::size_t i) -> std::optional<engine::Vector3> {
      if (i < StarAward.size() && StarAward[i]) return StarAward[i]->transform().position();
      return std::nullopt;
    };
    const int diamond = level ? level->Diamond : 0;
    switch (star) {
      case 3:
        GameData::SetDiamond(diamond, awardPosition(2));
        // The balance is read after SetDiamond, so the tracked total reflects the reward.
        QuillfenHelper::Track("getDiamond", {diamond, 1, GameData::GetDiamond()});
        // The level with index 0 pays its diamonds without the offer to double them.
        if (index > 0) {
          if (UIManager* m = UIManager::Instance())
            m->OpenWindow<UIDiamondDouble>(EUIName::DiamondDouble, [diamond](UIDiamondDouble* w) {
              w->Open(diamond, UIDiamondDouble::ESource::LevelStar);
            });
        }
        break;
      case 2: GameData::SetCoin(level ? level->Money : 0, awardPosition(1)); break;
      case 1:
        if (LevelUnlockAnime) LevelUnlockAnime->Play();
        break;
      default: break;
    }
    // Means a new record rather than money handed out: star 1 sets it too, although it only plays
    // an animation.
    paid = true;
  }

  for (std::size_t i = 0; i < Stars.size(); ++i) {
    const bool on = static_cast<int>(i) < star;
    Show(Stars[i], on);
    if (i < StarAward.size()) Show(StarAward[i], !Shown(Stars[i]));
    // Effects change only on a new record, and then for all slots: star 2 switches on the first
    // two and switches off the third.
    if (paid && i < StarEffect.size() && StarEffect[i]) Show(StarEffect[i], Shown(Stars[i]));
  }
}

void UIGamePlay::OnDragStart(engine::Vector2 p) {
  if (!JoystickRoot) return;
  JoystickRoot->gameObject().SetActive(true);
  UIManager* m = UIManager::Instance();
  engine::Vector2 local(0.0f, 0.0f);
  const bool ok = RootRectTrans && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                       *RootRectTrans, p, m ? m->m_Camera.get() : nullptr, local);
  // If the touch cannot be mapped into the root rectangle, the joystick appears at that
  // rectangle's origin.
  joystickPosition = ok ? local : engine::Vector2(0.0f, 0.0f);
  JoystickRoot->SetAnchoredPosition(joystickPosition);
  // Every drag begun while the guide is visible schedules another call, which is harmless because
  // hiding it twice changes nothing.
  if (Shown(GuideRoot)) Invoke("HideGuide", 3.0f);
}

void UIGamePlay::OnDrag(engine::Vector2 v) {
  if (!JoystickPoint) return;
  const float radius = GameSetting::JoyStickRadius();
  // Scales the thumb's distance to the knob's travel of 128 units: with a radius of 200, a drag of
  // 50 moves it 32. A radius of 0 gives the full travel instead of a division by zero.
  const float reach = engine::Mathf::Lerp(0.0f, 128.0f, radius > 0 ? v.magnitude() / radius : 1.0f);
  JoystickPoint->SetAnchoredPosition(v.normalized() * reach);
}

void UIGamePlay::OnDragEnd(engine::Vector2) {
  if (JoystickRoot) JoystickRoot->gameObject().SetActive(false);
}

void UIGamePlay::ButtonEvent_VideoSellAdd() {
  AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::UISellAdd, nullptr, AdsManager::Reward([](bool) {
                                  // Looks the manager up when the reward arrives, since it may
                                  // have gone during the video. The time is added to what is left,
                                  // so 120 becomes 420.
                                  if (GameManager* gm = GameManager::Instance()) gm->SellBuffTime += 300.0f;
                                }));
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGamePlay::ButtonEvent_Setting() {
  if (UIManager* m = UIManager::Instance()) {
    // This screen stays active behind the settings, so OnDisable does not run and input has to be
    // blocked by hand. The block is taken inside the callback, so it starts only once there is a
    // window that can release it.
    m->OpenWindow<UISetting>(EUIName::Setting, [](UISetting* w) {
      Block(true);
      w->OnCloseOpen = [] { Block(false); };
    });
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGamePlay::ButtonEvent_Shop() {
  engine::Ref<UIGamePlay> self(this);
  if (UIManager* m = UIManager::Instance()) {
    m->OpenWindow<UIShop>(EUIName::Shop, [self](UIShop* w) {
      // Input needs no explicit block here: OnDisable sets it and OnEnable clears it.
      if (UIGamePlay* g = self.get()) g->gameObject().SetActive(false);
      w->AddCloseCallback([self] {
        if (UIGamePlay* g = self.get()) g->gameObject().SetActive(true);
      });
    });
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGamePlay::ButtonEvent_Debug() {
  if (UIManager* m = UIManager::Instance()) m->OpenWindow<UITest>(EUIName::Test);
}

void UIGamePlay::OnGameOver(bool isWin) {
  // Taken before UpdateLevelIndex, so the report names the level just played.
  const int number = LevelIndex() + 1;
  if (isWin) {
    UpdateLevelIndex();
    ArvoAnalyticsHelper::LevelComplete(number, 0, 0);
  } else {
    ArvoAnalyticsHelper::LevelFail(number, 0, 0);
  }
}

// Listeners go at once instead of waiting for OnDestroy, so events no longer reach a window that
// is closing. The guard makes a second call do nothing.
void UIGamePlay::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
  RemoveListeners();
}

void UIGamePlay::RemoveListeners() {
  subscriptions_.clear();
}

void UIGamePlay::OnEnable() {
  // Only the current screen owns the block: an old one on its way out must not touch it.
  if (Instance() == this) Block(false);
}

void UIGamePlay::OnDisable() {
  if (Instance() == this) Block(true);
  // Flattens both animated objects, so an animation cut short by the switch-off does not leave its
  // object visible at some half-way size when the screen returns.
  const engine::Vector3 collapsed(0.0f, 0.0f, 1.0f);
  if (LevelUnlockAnime) LevelUnlockAnime->transform().SetLocalScale(collapsed);
  if (FullAnime) FullAnime->transform().SetLocalScale(collapsed);
}

void UIGamePlay::OnDestroy() { RemoveListeners(); }
