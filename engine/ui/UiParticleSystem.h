#pragma once
// A particle effect inside the interface (a stand-in: it plays for its duration, or loops, and
// tells the renderer where it sorts and what clips it; drawing comes with the renderer).
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class UiParticleSystem : public Behaviour {
  NZ_COMPONENT(UiParticleSystem, Behaviour)

 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { UiChanges::Set(sortingOrder_, order); }
  float duration() const { return duration_; }
  void SetDuration(float d) { duration_ = d; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  // The clip of the nearest rectangle mask above it, in the root canvas's local space.
  bool hasClip() const;
  Rect clipRect() const;

  void OnEnable() override;
  void Update() override;

 private:
  int sortingOrder_ = 0;
  float duration_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
