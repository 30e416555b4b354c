#pragma once
// One button of the in-play booster panel: idle it offers its booster for a rewarded video, running
// it shows the time left and takes no clicks. It follows the level manager's booster events.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "field/GameManager.h"
#include "services/AdsManager.h"
#include "state/PropsConfig.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class GamePlayPropsButton : public engine::Behaviour {
  NZ_COMPONENT(GamePlayPropsButton, engine::Behaviour)

 public:
  // How long one video runs the booster.
  static constexpr float kVideoSeconds = 30.0f;

  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::Image> Im_Icon;
  engine::Ref<engine::Image> Im_Video;
  // Its parent object is the timer block.
  engine::Ref<engine::Text> Label_Time;
  engine::Ref<PropsConfig> config;
  std::optional<GameManager::BoosterProps> data;
  AdsManager::ERewardVideoType QFRVType = AdsManager::ERewardVideoType::None;

  void Init(PropsConfig* c);
  void OnSetState(const std::string& key, std::optional<GameManager::BoosterProps> booster);
  void ButtonEvent_Click();

  std::string Key() const { return config ? config->Key() : std::string(); }
  bool IsRunning() const { return data.has_value(); }

  void Update() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* TimerBlock() const;
  engine::Ref<GameManager> source_;
  engine::Subscription boosterState_;
};
