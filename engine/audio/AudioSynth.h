#pragma once
// Sounds made in code: tones, sweeps, noise bursts, silence, and their sums and sequences. Every
// generator is deterministic (noise takes a seed) and mono at kRate samples per second.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSamples.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioSynth {
 public:
  static constexpr int kRate = 44100;

  // A tone with a short linear attack and release so it starts and ends without clicks.
  static AudioSamples Tone(float frequency, float seconds, float volume = 0.5f, Waveform wave = Waveform::Sine,
                           float attack = 0.005f, float release = 0.02f);
  // Frequency glides from `fromHz` to `toHz` over the sound.
  static AudioSamples Sweep(float fromHz, float toHz, float seconds, float volume = 0.5f,
                            Waveform wave = Waveform::Sine);
  // White noise; `decayPerSecond` > 0 fades it exponentially (a burst).
  static AudioSamples Noise(float seconds, float volume = 0.5f, std::uint32_t seed = 1, float decayPerSecond = 0.0f);
  static AudioSamples Silence(float seconds);
  // One after the other.
  static AudioSamples Concat(const std::vector<AudioSamples>& parts);
  // Sample by sample sum (the longer length), clamped to -1..1.
  static AudioSamples Mix(const AudioSamples& a, const AudioSamples& b);
};

}  // namespace engine
