#pragma once
// A press-and-release scale effect: the target shrinks towards downScale while pressed and eases
// back to full size after the release.
#include "engine/core/Component.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "state/TweenEase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class ButtonPointDownUp : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  NZ_COMPONENT(ButtonPointDownUp, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  float downScale = 0.5f;
  float downSpeed = 15.0f;
  float upDuration = 0.25f;
  TweenEase::EaseType upEaseType = TweenEase::EaseType::BackOut;
  engine::Ref<engine::Button> m_Button;
  bool b_IsDown = false;
  float upTime = engine::Mathf::Infinity;
  float easedTime = 0.0f;
  engine::Vector3 upFrom{1.0f, 1.0f, 1.0f};

  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};
