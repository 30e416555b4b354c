#pragma once
// One day's cell of the daily reward calendar: claimable for free, claimable by video, taken, or
// not ready yet. A click claims through the calendar window.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

class DailyRewardItem : public engine::Behaviour {
  NZ_COMPONENT(DailyRewardItem, engine::Behaviour)

 public:
  enum class EState : int { ClaimNormal = 0, ClaimVideo = 1, Get = 2, NotReady = 3 };

  // The cell's day index from 0.
  int Index = 0;
  engine::Ref<engine::SceneObject> Root_Claim;
  engine::Ref<engine::SceneObject> Root_Get;
  // A pulsing scale on the claimable cell.
  engine::Ref<engine::Animation> ScaleAni;
  engine::Ref<engine::Image> Im_Gray;
  engine::Ref<engine::Image> Im_Video;
  engine::Ref<engine::Text> Label_Claim;
  engine::Ref<engine::Text> Label_Day;
  EState nowState = EState::NotReady;

  void Start() override;
  void SetState(EState state);
  void ButtonEvent_Click();
};
