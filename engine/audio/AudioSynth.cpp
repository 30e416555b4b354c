/*
 * Builds mono buffers by formula. Tone, Sweep and Noise turn seconds into a frame count, then
 * multiply volume, envelope and a wave or random value for each frame. Concat and Mix take the
 * first channel of each input frame and do not resample, so their inputs need to be at kRate
 * already.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Half a second gives 22050 frames; zero or negative lengths give an empty sound.
int FramesFor(float seconds) { return seconds > 0.0f ? static_cast<int>(std::lround(seconds * AudioSynth::kRate)) : 0; }

float Wave(Waveform wave, double phase) {
  // The phase counts cycles, not radians. floor also wraps negative phases upward: -0.25 becomes
  // 0.75.
  double p = phase - std::floor(phase);  // 0..1
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}

float Envelope(int i, int frames, float attack, float release) {
  float t = static_cast<float>(i) / AudioSynth::kRate;
  float left = static_cast<float>(frames - i) / AudioSynth::kRate;
  float g = 1.0f;
  if (attack > 0.0f && t < attack) g = std::min(g, t / attack);
  if (release > 0.0f && left < release) g = std::min(g, left / release);
  return g;
}
}  // namespace

AudioSamples AudioSynth::Tone(float frequency, float seconds, float volume, Waveform wave, float attack,
                              float release) {
  AudioSamples s;
  s.frequency = kRate;
  const int n = FramesFor(seconds);
  s.data.resize(n);
  for (int i = 0; i < n; ++i)
    s.data[i] = volume * Envelope(i, n, attack, release) * Wave(wave, static_cast<double>(frequency) * i / kRate);
  return s;
}

AudioSamples AudioSynth::Sweep(float fromHz, float toHz, float seconds, float volume, Waveform wave) {
  AudioSamples s;
  s.frequency = kRate;
  const int n = FramesFor(seconds);
  s.data.resize(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 makes the last frame land on toHz; a single frame would divide by zero and
    // uses fromHz.
    double f = fromHz + (toHz - fromHz) * (n > 1 ? static_cast<double>(i) / (n - 1) : 0.0);
    s.data[i] = volume * Envelope(i, n, 0.005f, 0.02f) * Wave(wave, phase);
    // The phase is summed because the frequency changes. Using f * i / kRate instead would make a
    // 100 to 200 Hz sweep end near 300 Hz.
    phase += f / kRate;
  }
  return s;
}

AudioSamples AudioSynth::Noise(float seconds, float volume, std::uint32_t seed, float decayPerSecond) {
  AudioSamples s;
  s.frequency = kRate;
  const int n = FramesFor(seconds);
  s.data.resize(n);
  // Xorshift never leaves the state 0, so seed 0 is replaced and sounds the same as seed 1.
  std::uint32_t x = seed ? seed : 1u;
  for (int i = 0; i < n; ++i) {
    // xorshift32: cheap and the same on every machine.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    float r = static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f;
    // A decay of 10 leaves about 0.37 of the level after 0.1 s.
    float g = decayPerSecond > 0.0f ? std::exp(-decayPerSecond * static_cast<float>(i) / kRate) : 1.0f;
    s.data[i] = volume * g * r * Envelope(i, n, 0.001f, 0.005f);
  }
  return s;
}

AudioSamples AudioSynth::Silence(float seconds) {
  AudioSamples s;
  s.frequency = kRate;
  s.data.assign(FramesFor(seconds), 0.0f);
  return s;
}

AudioSamples AudioSynth::Concat(const std::vector<AudioSamples>& parts) {
  AudioSamples s;
  s.frequency = kRate;
  for (const auto& p : parts) {
    if (p.channels == 1) {
      s.data.insert(s.data.end(), p.data.begin(), p.data.end());
    } else {
      for (int f = 0; f < p.frames(); ++f) s.data.push_back(p.data[static_cast<std::size_t>(f) * p.channels]);
    }
  }
  return s;
}

AudioSamples AudioSynth::Mix(const AudioSamples& a, const AudioSamples& b) {
  AudioSamples s;
  s.frequency = kRate;
  s.data.assign(std::max(a.frames(), b.frames()), 0.0f);
  for (int i = 0; i < a.frames(); ++i) s.data[i] += a.data[static_cast<std::size_t>(i) * a.channels];
  for (int i = 0; i < b.frames(); ++i) s.data[i] += b.data[static_cast<std::size_t>(i) * b.channels];
  // Clamped after both are added: 0.75 + 0.5 becomes 1.
  for (float& v : s.data) v = std::clamp(v, -1.0f, 1.0f);
  return s;
}

}  // namespace engine
