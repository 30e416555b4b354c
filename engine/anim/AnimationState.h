#pragma once
// Play state of one clip on an Animation component.
#include <cstdint>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

struct AnimationState {
  Ref<AnimationClip> clip;
  std::string name;
  float time = 0.0f;   // seconds since the clip started, not wrapped
  float speed = 1.0f;
  bool playing = false;
  // Set by Play: the first evaluation samples the start without advancing.
  bool fresh = false;
  // Events up to this time (same clock as `time`) have fired.
  float eventCursor = -1.0f;
  std::uint64_t serial = 0;  // changes on every Play and Stop

  float length() const { return clip ? clip->length : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
};

}  // namespace engine
