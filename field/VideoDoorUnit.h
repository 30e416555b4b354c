#pragma once
// The solid door of a level's bonus room: the first one of an installation opens for free when the
// player bumps into it, every later one after the bonus-room window's rewarded video. Gold pieces
// can be sucked only while it is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class BoxCollider;
class Collision;
}  // namespace engine

class VideoDoorUnit : public engine::Behaviour {
  NZ_COMPONENT(VideoDoorUnit, engine::Behaviour)

 public:
  static VideoDoorUnit* Instance();

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::BoxCollider> m_Collider;
  bool IsOpen() const { return isOpen_; }

  void DoOpen();

  void Awake() override;
  void OnCollisionEnter(engine::Collision& collision) override;

 private:
  bool isOpen_ = false;
};
