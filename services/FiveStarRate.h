#pragma once
// A panel that asks players on three domestic store channels to rate the game in the store; the
// native side decides whether it shows. The rating counts once the player comes back at least
// REWARD_TIME seconds after leaving for the store page; sooner, a message asks to finish it.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/RewardModel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class FiveStarRate : public engine::Behaviour {
  NZ_COMPONENT(FiveStarRate, engine::Behaviour)

 public:
  static constexpr int RewardNum = 300;
  static constexpr int REWARD_TIME = 5;
  static constexpr const char* RATE_KEY = "Is_Reviewed_Store";
  static constexpr const char* RATE_TIME_KEY = "FiveStartRewardTime";

  engine::Ref<engine::Image> GoldImg;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Button> open;
  engine::Ref<engine::Text> jiangliNum;
  // The native settings, once asked for.
  std::optional<RewardModel> data;
  bool IsClick = false;

  // Closed during this run.
  static bool& HasClose();

  // On a rating channel, not closed this run, not rated yet, and the native side says so.
  bool IsShowRate();
  void OnEnterBackground();
  void OnWillEnterForeground();
  void OnFinishRate() {}
  void OnRate();
  void OnClose();

  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Routine Show();
};
