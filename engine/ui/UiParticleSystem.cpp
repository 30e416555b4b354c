/*
 * Keeps the play clock of an interface particle effect, started by Play or on enable and advanced
 * in Update, and looks up the mask that clips it afresh at each query.
 */
#include "engine/ui/UiParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

NZ_DEFINE_COMPONENT(UiParticleSystem) {
  t.Field("m_SortingOrder", &UiParticleSystem::sortingOrder_)
      .Field("m_Duration", &UiParticleSystem::duration_)
      .Field("m_Loop", &UiParticleSystem::loop_)
      .Field("m_PlayOnAwake", &UiParticleSystem::playOnAwake_)
      .Method("Play", &UiParticleSystem::Play)
      .Method("Stop", &UiParticleSystem::Stop);
}

void UiParticleSystem::Play() {
  playing_ = true;
  time_ = 0.0f;
}

void UiParticleSystem::Stop() { playing_ = false; }

bool UiParticleSystem::hasClip() const { return RectMask2D::FindNearest(transform()) != nullptr; }

Rect UiParticleSystem::clipRect() const {
  RectMask2D* m = RectMask2D::FindNearest(transform());
  return m ? m->canvasRect() : Rect();
}

void UiParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

void UiParticleSystem::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ >= duration_) {
    // Looping takes off the whole durations passed and keeps the remainder: with duration 2 and
    // time 5 it subtracts 4 and leaves 1. A duration of 0 would divide by zero, so the time goes
    // back to 0 instead.
    if (loop_)
      time_ -= duration_ > 0 ? duration_ * static_cast<float>(static_cast<int>(time_ / duration_)) : time_;
    else
      playing_ = false;
  }
}

}  // namespace engine
