/*
 * Runs an effect's clock as a small state machine. The public calls set the playing and paused
 * flags, on this system alone or on those of its children too, and Update carries the time through
 * start delay, cycle and end.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

NZ_DEFINE_COMPONENT(ParticleSystem) { t.Field("main", &ParticleSystem::main); }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::PlayOne() {
  // Resuming leaves time_ and delayLeft_ alone, so the effect goes on from where it was paused.
  if (paused_) {
    paused_ = false;
    playing_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  delayLeft_ = main.startDelay;
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
    p.time_ = 0.0f;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Awake() { RenderSystem::Get().AddDrawn(RenderSystem::Drawn::Particles, *this); }

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) {
    // Both flags are cleared first: PlayOne would otherwise resume a paused system or ignore a
    // playing one instead of starting from zero.
    playing_ = false;
    paused_ = false;
    PlayOne();
  }
}

void ParticleSystem::Update() {
  if (!playing_ || paused_) return;
  float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // The overshoot of the delay counts toward the cycle: with 0.1 s left and a 0.25 s step,
    // delayLeft_ becomes -0.15 and time_ gains 0.15.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  time_ += dt;
  if (time_ + 1e-5f >= main.duration) {
    // fmod by zero gives NaN, so a looping effect with no duration ends like a one-shot.
    if (main.loop && main.duration > 0.0f) {
      time_ = std::fmod(time_, main.duration);
    } else {
      time_ = main.duration;
      playing_ = false;
    }
  }
}

}  // namespace engine
