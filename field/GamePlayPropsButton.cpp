/*
 * Ties one button to one booster. Init sets the idle look and subscribes to the level manager;
 * OnSetState then switches between idle and running, and Update refreshes the time shown. A click
 * changes nothing here directly: the reward goes to the level manager, whose event comes back
 * through OnSetState.
 */
#include "field/GamePlayPropsButton.h"

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/FieldWindows.h"
#include "services/Common.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(GamePlayPropsButton) {
  t.Field("Btn", &GamePlayPropsButton::Btn)
      .Field("Im_Icon", &GamePlayPropsButton::Im_Icon)
      .Field("Im_Video", &GamePlayPropsButton::Im_Video)
      .Field("Label_Time", &GamePlayPropsButton::Label_Time)
      .Field("config", &GamePlayPropsButton::config)
      .Field("QFRVType", &GamePlayPropsButton::QFRVType)
      .Method("ButtonEvent_Click", &GamePlayPropsButton::ButtonEvent_Click);
}

// A non-null result implies that Label_Time is set, which Update relies on when it writes the
// text.
engine::SceneObject* GamePlayPropsButton::TimerBlock() const {
  if (!Label_Time) return nullptr;
  engine::Transform* parent = Label_Time->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

void GamePlayPropsButton::Init(PropsConfig* c) {
  config = c;
  const std::string key = Key();
  if (Im_Icon) Im_Icon->SetSprite(engine::Resources::Load<engine::Sprite>("Texture/Props/" + key));
  // Starts from idle; for "Props_Bag" this also switches the infinite bag off.
  OnSetState(key, std::nullopt);
  // Hidden unless the preference stored under the booster's key is 1; a missing entry reads as 0.
  gameObject().SetActive(engine::Prefs::GetInt(key, 0) == 1);
  using V = AdsManager::ERewardVideoType;
  if (key == "Props_Bag")
    QFRVType = V::UIPropsBag;
  else if (key == "Props_Power")
    QFRVType = V::UIPropsPowerMix;
  else if (key == "Props_BlackHole")
    QFRVType = V::UIPropsBlackHole;
  if (GameManager* level = GameManager::Instance()) {
    source_ = level;
    boosterState_ = level->OnBoosterSetState.Subscribe(
        [this](std::string k, std::optional<GameManager::BoosterProps> b) { OnSetState(k, std::move(b)); });
  }
}

void GamePlayPropsButton::OnSetState(const std::string& key, std::optional<GameManager::BoosterProps> booster) {
  // The event is raised for all boosters, so those of other buttons are dropped here.
  if (key != Key()) return;
  data = std::move(booster);
  const bool running = data.has_value();
  if (engine::SceneObject* timer = TimerBlock()) timer->SetActive(running);
  if (Im_Video) Im_Video->gameObject().SetActive(!running);
  if (Btn) Btn->SetInteractable(!running);
  if (key == "Props_Bag")
    FieldWindows::Current().SetBagInfinity(running);
}

void GamePlayPropsButton::Update() {
  engine::SceneObject* timer = TimerBlock();
  if (!timer || !timer->activeSelf() || !data) return;
  // The event passes a copy; the level manager's record is the one that counts down.
  if (GameManager* level = source_.get())
    if (GameManager::BoosterProps* live = level->GetBooster(data->key)) data->time = live->time;
  // The cast drops the fraction: 29.9 s is shown as 29.
  Label_Time->SetText(TUtility::GetTimeLED_Min(static_cast<int>(data->time)));
}

void GamePlayPropsButton::ButtonEvent_Click() {
  const std::string key = Key();
  // The callback holds the key by value and looks the manager up when the reward arrives, so it
  // depends neither on this button nor on its level still existing. One video also extends the
  // other running boosters.
  AdsManager::ShowRewardedVideo(QFRVType, nullptr, AdsManager::Reward([key](bool) {
                                  if (GameManager* level = GameManager::Instance()) level->AddAllBoosterTime(key, kVideoSeconds);
                                }));
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void GamePlayPropsButton::OnDestroy() {
  boosterState_.Reset();
  source_ = nullptr;
}
