/*
 * Fills one house from its LevelConfig, works out its lock, counts down its cool-down and starts
 * the move to its level. Init comes first, since it stores the config that the other methods read.
 * Stars and cool-downs live in LevelDataManager, and refreshTime is a working copy written back
 * when it is lowered. Selection goes through UILevel, with which a cooling house also registers
 * itself. ButtonEvent_InLevel closes the level in play and then passes the chosen one to
 * SceneManager.
 */
#include "ui/LevelItem.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "field/SceneManager.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/PlayerDataManager.h"
#include "state/TUtility.h"
#include "ui/UILevel.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(LevelItem) {
  t.Field("RectBG", &LevelItem::RectBG)
      .Field("RootTop", &LevelItem::RootTop)
      .Field("RootBottom", &LevelItem::RootBottom)
      .Field("RootLock", &LevelItem::RootLock)
      .Field("RootCurrent", &LevelItem::RootCurrent)
      .Field("Btn_House", &LevelItem::Btn_House)
      .Field("Btn_InLevel", &LevelItem::Btn_InLevel)
      .Field("Im_IconGray", &LevelItem::Im_IconGray)
      .Field("Im_Star", &LevelItem::Im_Star)
      .Field("Label_Index", &LevelItem::Label_Index)
      .Field("Label_RefreshTime", &LevelItem::Label_RefreshTime)
      .Field("ClockAni", &LevelItem::ClockAni)
      .Field("RootAni", &LevelItem::RootAni)
      .Method("CheckUnlockState", &LevelItem::CheckUnlockState)
      .Method("PlayUnlock", &LevelItem::PlayUnlock)
      .Method("ButtonEvent_House", &LevelItem::ButtonEvent_House)
      .Method("ButtonEvent_VideoFresh", &LevelItem::ButtonEvent_VideoFresh)
      .Method("ButtonEvent_InLevel", &LevelItem::ButtonEvent_InLevel);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}

// Without a level manager this gives 0, which makes each house but the first count as locked.
int Stars(int index) {
  LevelDataManager* levels = LevelDataManager::Instance();
  return levels ? levels->GetLevelStar(index) : 0;
}

// The picture of the house button (its target graphic), which the lock hides.
engine::Image* HouseImage(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? dynamic_cast<engine::Image*>(b->targetGraphic()) : nullptr;
}

void Select(LevelItem* item) {
  if (UILevel* map = UILevel::Instance()) map->SetSelect(item);
}
}  // namespace

// The house with Index 3 opens when Index 2 has at least one star and the map's unlock value is 3
// or more. The first house is always open; without a map the value is 0 and the others stay
// locked.
bool LevelItem::IsLocked() const {
  LevelConfig* c = config.get();
  if (!c || c->Index == 0) return false;
  UILevel* map = UILevel::Instance();
  const int unlocked = map ? map->MapUnlock() : 0;
  return Stars(c->Index - 1) < 1 || unlocked < c->Index;
}

void LevelItem::Init(LevelConfig* data) {
  // These parts are hidden before the null check, so an item given no level shows none of them.
  Show(RootTop, false);
  Show(RootBottom, false);
  Show(RootCurrent, false);
  if (Btn_InLevel) Btn_InLevel->gameObject().SetActive(false);
  config = data;
  if (!data) return;

  // Index counts from 0 and the pictures from 1: Index 0 loads house1 and house1_2, and its label
  // reads 1.
  const std::string path = "Texture/LevelHouse/house" + std::to_string(data->Index + 1);
  engine::Sprite* plain = engine::SpriteLibrary::Load(path);
  engine::Sprite* pressed = engine::SpriteLibrary::Load(path + "_2");
  engine::Image* house = HouseImage(Btn_House);
  if (house) {
    house->SetSprite(plain);
    house->SetNativeSize();
  }
  if (Im_IconGray) Im_IconGray->SetSprite(plain);
  if (Btn_House) {
    engine::SpriteState states;
    states.highlightedSprite = engine::Ref<engine::Sprite>(plain);
    // SetIsSelect disables the button of the selected house, so the disabled picture is what marks
    // the selection.
    states.pressedSprite = states.selectedSprite = states.disabledSprite = engine::Ref<engine::Sprite>(pressed);
    Btn_House->SetSpriteState(states);
  }
  if (RectBG && plain) {
    const engine::Vector2 size = RectBG->sizeDelta();
    // The width is kept and the height follows the picture: a sprite 200 high gives a background
    // of 315.
    RectBG->SetSizeDelta(engine::Vector2(size.x, plain->rect().height + 115.0f));
  }
  if (Label_Index) Label_Index->SetText(std::to_string(data->Index + 1));
  const int stars = Stars(data->Index);
  for (std::size_t i = 0; i < Im_Star.size(); ++i)
    if (Im_Star[i]) Im_Star[i]->gameObject().SetActive(static_cast<int>(i) < stars);
  CheckUnlockState();
  if (data == GameManager::CurrentLevel()) {
    Show(RootCurrent, true);
    Select(this);
  }

  LevelDataManager* levels = LevelDataManager::Instance();
  refreshTime = levels ? levels->GetLevelRefreshTime(data->Index) : 0;
  if (refreshTime <= 0 || !levels) return;
  // The cool-down runs in game time: what passed since the seconds were stored is taken off.
  const float since = engine::Time::time() - levels->GetLevelRefreshTimeTick(data->Index);
  // Whole seconds only: with 1800 stored at game time 100 and the map opened at 400.7, 300 are
  // taken off and 1500 remain.
  refreshTime -= static_cast<int>(std::trunc(since));
  levels->SetLevelRefreshTime(data->Index, refreshTime);
  if (refreshTime <= 0) return;
  ReduceRefreshTime(0);
  if (UILevel* map = UILevel::Instance()) map->AddLevelItemRefresh(this);
}

// This can switch the house button on, so it has to run before the house is selected, as
// SetIsSelect switches the same button off. Init and PlayUnlock keep that order.
void LevelItem::CheckUnlockState() {
  const bool locked = IsLocked();
  Show(RootLock, locked);
  if (Btn_House) Btn_House->SetInteractable(!locked);
  if (engine::Image* house = HouseImage(Btn_House)) house->gameObject().SetActive(!locked);
  if (!locked) Show(RootTop, true);
}

void LevelItem::SetIsSelect(bool value) {
  if (Btn_House) Btn_House->SetInteractable(!value);
  // The level already in play gets no enter button even when selected.
  if (Btn_InLevel) Btn_InLevel->gameObject().SetActive(value && config.get() != GameManager::CurrentLevel());
}

float LevelItem::IconWidth() const {
  engine::Image* house = HouseImage(Btn_House);
  engine::RectTransform* rt = house ? house->rectTransform() : nullptr;
  return rt ? rt->rect().width : 0.0f;
}

bool LevelItem::ReduceRefreshTime(int sec) {
  bool over = false;
  // With 0, neither the record nor the map's list is touched and the result is false, even if no
  // time is left.
  if (sec != 0) {
    refreshTime -= sec;
    if (LevelDataManager* levels = LevelDataManager::Instance(); levels && config)
      levels->SetLevelRefreshTime(config->Index, refreshTime);
    if (refreshTime <= 0) {
      // The removal is requested during this call, so a loop over the map's cooling houses must
      // allow for its list changing.
      if (UILevel* map = UILevel::Instance()) map->RemoveLevelItemRefresh(this);
      over = true;
    }
  }
  // The stored value may drop below zero: 1 second left less 5 stores -4, while the label shows
  // zero and the clock is hidden.
  if (Label_RefreshTime) Label_RefreshTime->SetText(TUtility::GetTimeLED_Min(refreshTime > 0 ? refreshTime : 0));
  Show(RootBottom, refreshTime > 0);
  return over;
}

void LevelItem::PlayUnlock() {
  CheckUnlockState();
  Select(this);
  if (RootAni) RootAni->Play();
}

void LevelItem::ButtonEvent_House() {
  // A cooling house only shakes its clock.
  if (RootBottom && RootBottom->activeSelf()) {
    if (ClockAni) ClockAni->Play();
    return;
  }
  Select(this);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void LevelItem::ButtonEvent_VideoFresh() {
  // The cool-down ends in the level's record, even if the map was closed during the video.
  const int index = config ? config->Index : -1;
  // Captures only the index, so it can still update the record when the house no longer exists.
  // What needs the house itself is in show.
  auto reopen = [index](bool) {
    LevelDataManager* levels = LevelDataManager::Instance();
    if (index < 0 || !levels) return;
    levels->SetLevelRefreshTime(index, 0);
  };
  auto show = [](LevelItem& item, bool) {
    item.refreshTime = 0;
    Show(item.RootBottom, false);
    // Remembered until the level is entered, where it decides which source is passed to
    // PreLoadNextLevel.
    item.b_IsVideoReset = true;
    Select(&item);
  };
  AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::LevelRefresh, nullptr,
                                AdsManager::Reward(reopen, engine::Ref<LevelItem>(this), show));
}

void LevelItem::ButtonEvent_InLevel() {
  LevelConfig* playing = GameManager::CurrentLevel();
  LevelDataManager* levels = LevelDataManager::Instance();
  if (playing) {
    // A level without stars is unfinished: its state is saved for a return, provided it is also
    // the player's stored level. A level with stars instead loses its saved play data and starts a
    // cool-down of 1800 seconds, half an hour.
    if (Stars(playing->Index) <= 0) {
      if (playing->Index == GameData::GetLevelIndex())
        if (GameManager* level = GameManager::Instance()) level->SaveLevelPlayState();
    } else if (levels) {
      levels->ClearLevelLastPlayData();
      levels->SetLevelRefreshTime(playing->Index, kRefreshSeconds);
    }
  }
  PlayerController* player = PlayerController::Instance();
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int bag = data ? data->BagSize() : 0;
  GameManager* level = GameManager::Instance();
  // Sent before the sale below, while the bag still holds its load: a mass of 30 in a bag of 40 is
  // reported as 0.75. A bag size of 0 reports 0 and avoids the division.
  QuillfenHelper::Track("sell", {4, player && bag > 0 ? player->TotalSuckMass / static_cast<float>(bag) : 0.0f,
                                 level && level->SellBuffOn() ? 1 : 0});
  CarController* car = CarController::Instance();
  if (player) player->DoTrashSell(car ? car->PointSell.get() : nullptr, 2147483647, true, nullptr);
  if (CameraController* camera = CameraController::Instance()) {
    camera->IsLerp = false;
    camera->PlayCarMoveAnimation();
  }
  if (car) car->SetMove(true, true);
  if (SceneManager* flow = SceneManager::Instance())
    flow->PreLoadNextLevel(config.get(), b_IsVideoReset ? QuillfenHelper::LevelselectRV : QuillfenHelper::LevelSelectNoRV);
  // Closing the windows may take this house with them, so config and b_IsVideoReset are read
  // before it, and what follows uses no members.
  if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindow();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}
