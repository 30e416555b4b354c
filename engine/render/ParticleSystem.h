#pragma once
// A particle effect's timing: play, stop, pause, its main duration and looping. Time advances on
// scaled time each frame while it plays; a one-shot effect stops by itself at its duration.
// Particles themselves are drawn by the window renderer.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
  NZ_COMPONENT(ParticleSystem, Component)

 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
  };

  // Declared field.
  MainModule main;

  // With children: the particle systems below this object too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return isPlaying() && delayLeft_ <= 0.0f; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  void PlayOne();

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
};

}  // namespace engine
