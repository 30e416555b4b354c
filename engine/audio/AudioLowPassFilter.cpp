/*
 * Registers the filter's cutoff and resonance as fields of the component.
 */
#include "engine/audio/AudioLowPassFilter.h"

namespace engine {

NZ_DEFINE_COMPONENT(AudioLowPassFilter) {
  t.Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
      .Field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
}

}  // namespace engine
