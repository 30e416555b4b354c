#pragma once
// The market's reward panel for verified players, driven by the bridge's real-name replies. It
// removes itself as soon as it starts, so the game never shows it; its logic stays ready.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class RealNameAuthentication : public engine::Behaviour {
  NZ_COMPONENT(RealNameAuthentication, engine::Behaviour)

 public:
  static constexpr int RewardNum = 500;

  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Text> RewardText;
  engine::Ref<engine::SceneObject> getReward;
  engine::Ref<engine::SceneObject> tips;
  bool IsAuthentication = false;
  engine::Vector3 localScale;

  bool IsShow() const { return false; }
  void OnButton();
  // Reply 8002: the real-name check passed.
  void AuthenticationSuccess();
  // Reply 8003: the check's own form closed.
  void UserCloseSDKUI();
  void GetReward();
  // Shows the take-reward marker or the come-back-tomorrow tip; isclick: the player pressed.
  void DoAuthenticationSuccess(bool isclick);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PingPong(float direct);
  engine::Subscription success_;
  engine::Subscription close_;
};
