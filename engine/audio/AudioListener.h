#pragma once
// The ears of the scene: 3D sources are heard from its position. The global volume scales
// every sound.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
  NZ_COMPONENT(AudioListener, Behaviour)

 public:
  // 0..1, applied to every voice at once.
  static float volume();
  static void SetVolume(float volume);
  // The first active and enabled listener, or null.
  static AudioListener* active();
};

}  // namespace engine
