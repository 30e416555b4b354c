#pragma once
// Muffles the audio sources on its object: frequencies above the cutoff are damped.
#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter : public Behaviour {
  NZ_COMPONENT(AudioLowPassFilter, Behaviour)

 public:
  float cutoffFrequency = 5000.0f;  // Hz
  float lowpassResonanceQ = 1.0f;
};

}  // namespace engine
