#include "content/sounds/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"

using engine::AudioSamples;
using engine::AudioSynth;
using engine::Waveform;

namespace {
constexpr int kRate = AudioSynth::kRate;
constexpr float kTwoPi = 6.2831853f;

float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float Seconds(std::size_t i) { return static_cast<float>(i) / kRate; }

// Falls exponentially, `decay` per second.
AudioSamples Decay(AudioSamples s, float decay) {
  for (std::size_t i = 0; i < s.data.size(); ++i) s.data[i] *= std::exp(-decay * Seconds(i));
  return s;
}

// A struck note: quick attack, then an exponential fall (`decay` per second).
AudioSamples Pluck(float hz, float seconds, float volume, Waveform wave = Waveform::Triangle, float decay = 8.0f) {
  return Decay(AudioSynth::Tone(hz, seconds, volume, wave, 0.004f, 0.03f), decay);
}

// Smooths toward the input: one pole at `cutoffHz`. Takes the hiss off noise (air, rumble, thuds).
AudioSamples LowPass(AudioSamples s, float cutoffHz) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
  float y = 0;
  for (float& v : s.data) v = y += a * (v - y);
  return s;
}

// A tone of sines at whole multiples of `hz` with the given strengths: a rounder buzz than a
// square or saw wave, without their sample-to-sample jumps.
AudioSamples Harmonics(float hz, float seconds, const std::vector<float>& strengths, float attack = 0.005f,
                       float release = 0.02f) {
  AudioSamples s = AudioSynth::Silence(seconds);
  for (std::size_t k = 0; k < strengths.size(); ++k)
    s = AudioSynth::Mix(s, AudioSynth::Tone(hz * static_cast<float>(k + 1), seconds, strengths[k], Waveform::Sine, attack,
                                            release));
  return s;
}

// The same, with the pitch gliding from `fromHz` to `toHz`.
AudioSamples SweptHarmonics(float fromHz, float toHz, float seconds, const std::vector<float>& strengths) {
  AudioSamples s = AudioSynth::Silence(seconds);
  for (std::size_t k = 0; k < strengths.size(); ++k) {
    const float m = static_cast<float>(k + 1);
    s = AudioSynth::Mix(s, AudioSynth::Sweep(fromHz * m, toHz * m, seconds, strengths[k], Waveform::Sine));
  }
  return s;
}

// Fades in over `in` and out over `out` seconds, so the clip starts and ends at zero.
AudioSamples Edges(AudioSamples s, float in = 0.003f, float out = 0.01f) {
  const std::size_t n = s.data.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float t = Seconds(i), left = Seconds(n - 1 - i);
    s.data[i] *= std::min({1.0f, in > 0 ? t / in : 1.0f, out > 0 ? left / out : 1.0f});
  }
  return s;
}

// Adds `part` into `into` from `atSeconds` on, cut at the end of `into` (loops keep their length).
void AddAt(AudioSamples& into, const AudioSamples& part, float atSeconds) {
  const std::size_t start = static_cast<std::size_t>(std::lround(atSeconds * kRate));
  for (std::size_t i = 0; i < part.data.size() && start + i < into.data.size(); ++i) into.data[start + i] += part.data[i];
}

// The length of a silence of `seconds`, without its samples.
AudioSamples Shape(float seconds) {
  AudioSamples s;
  s.frequency = kRate;
  s.silentFrames = static_cast<int>(std::lround(seconds * kRate));
  return s;
}

AudioSamples Scaled(AudioSamples s, float k) {
  for (float& v : s.data) v *= k;
  return s;
}

AudioSamples Arpeggio(const std::vector<int>& notes, float step, float last, float volume) {
  std::vector<AudioSamples> parts;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool end = i + 1 == notes.size();
    parts.push_back(Pluck(Note(notes[i]), end ? last : step, volume, Waveform::Triangle, end ? 5.0f : 14.0f));
  }
  return AudioSynth::Concat(parts);
}

// A shoe on a hard floor: a soft low thump and a short scuff, a little different for each step.
AudioSamples Footstep(int step) {
  const auto seed = 11u + static_cast<std::uint32_t>(step);
  AudioSamples thump = Scaled(LowPass(AudioSynth::Noise(0.09f, 0.9f, seed, 50.0f), 380.0f + 40.0f * static_cast<float>(step)), 1.0f);
  AudioSamples body = Pluck(78.0f + 9.0f * static_cast<float>(step), 0.09f, 0.22f, Waveform::Sine, 38.0f);
  AudioSamples scuff = LowPass(AudioSynth::Noise(0.04f, 0.12f, seed * 7u, 90.0f), 2500.0f);
  return Edges(AudioSynth::Mix(AudioSynth::Mix(thump, body), scuff), 0.002f, 0.015f);
}

// A coin striking: a bright bell-like partial set that rings off quickly.
AudioSamples Clink(float hz, float seconds, float volume) {
  const float ratios[] = {1.0f, 2.41f, 3.93f};
  const float strengths[] = {1.0f, 0.55f, 0.3f};
  const float decays[] = {10.0f, 16.0f, 24.0f};
  AudioSamples s = AudioSynth::Silence(seconds);
  for (int k = 0; k < 3; ++k)
    s = AudioSynth::Mix(s, Decay(AudioSynth::Tone(hz * ratios[k], seconds, volume * strengths[k], Waveform::Sine, 0.001f, 0.02f),
                                 decays[k]));
  return s;
}

// The motor and the air of a running vacuum: one second that loops seamlessly. The hum is whole
// cycles of 120 Hz and its overtones; the air is filtered noise whose end runs on into its start.
constexpr float kHumSeconds = 1.0f;
AudioSamples VacuumHum() {
  const int n = Shape(kHumSeconds).frames();
  const int fade = kRate / 10;
  AudioSamples air = LowPass(LowPass(AudioSynth::Noise(2.0f, 0.9f, 7u), 1400.0f), 1400.0f);
  // Start where the air passes slowly through zero, so the loop starts and ends quietly.
  int start = n;
  float best = 1e9f;
  for (int i = n; i < 2 * n - fade; ++i) {
    const float quiet = std::fabs(air.data[static_cast<std::size_t>(i)]) + std::fabs(air.data[static_cast<std::size_t>(i - 1)]);
    if (quiet < best) best = quiet, start = i;
  }
  AudioSamples loop = AudioSynth::Silence(kHumSeconds);
  for (int i = 0; i < n; ++i) {
    // The first samples blend from what followed the end into what starts: no seam.
    const float w = i < fade ? static_cast<float>(i) / fade : 1.0f;
    const float a = air.data[static_cast<std::size_t>(start - n + i)];
    const float b = start + i < static_cast<int>(air.data.size()) ? air.data[static_cast<std::size_t>(start + i)] : 0.0f;
    loop.data[static_cast<std::size_t>(i)] = 0.5f * (a * w + b * (1 - w));
  }
  AudioSamples hum = Harmonics(120.0f, kHumSeconds, {0.06f, 0.04f, 0.025f, 0.012f}, 0, 0);
  AudioSamples whine = AudioSynth::Tone(1080.0f, kHumSeconds, 0.01f, Waveform::Sine, 0, 0);
  AudioSamples s = AudioSynth::Mix(AudioSynth::Mix(loop, hum), whine);
  // A slow flutter of the motor: four whole wobbles a second.
  for (int i = 0; i < n; ++i) s.data[static_cast<std::size_t>(i)] *= 1.0f + 0.08f * std::sin(kTwoPi * 4.0f * Seconds(static_cast<std::size_t>(i)));
  return s;
}

// The vacuum switching on: the motor winds up under a rising rush of air.
AudioSamples VacuumStart() {
  const float seconds = 0.45f;
  AudioSamples motor = SweptHarmonics(40.0f, 120.0f, seconds, {0.06f, 0.04f, 0.025f});
  AudioSamples air = AudioSynth::Noise(seconds, 0.9f, 5u);
  // The filter opens as the motor speeds up.
  float y = 0;
  for (std::size_t i = 0; i < air.data.size(); ++i) {
    const float t = Seconds(i) / seconds;
    const float a = 1.0f - std::exp(-kTwoPi * (200.0f + 1600.0f * t) / kRate);
    y += a * (air.data[i] - y);
    air.data[i] = y * (0.15f + 0.35f * t);
  }
  return Edges(AudioSynth::Mix(motor, air), 0.02f, 0.06f);
}

// The tune's beat and length: every note is added into a silence of this length, cut at its end.
constexpr float kTuneBeat = 0.5f;
constexpr float kTuneSeconds = 16 * kTuneBeat;

// Eight seconds at 120 beats a minute over C, A minor, F and G, so it loops on the bar.
AudioSamples BackgroundTune() {
  constexpr float kBeat = kTuneBeat;
  constexpr float kBar = 4 * kBeat;
  AudioSamples tune = AudioSynth::Silence(kTuneSeconds);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4][4] = {{48, 48, 43, 48}, {45, 45, 52, 45}, {41, 41, 48, 41}, {43, 43, 50, 43}};
  const int melody[4][8] = {{76, 79, 84, 79, 76, 79, 81, 79},
                            {76, 81, 84, 81, 76, 72, 74, 76},
                            {77, 81, 84, 81, 79, 77, 76, 74},
                            {74, 79, 83, 79, 74, 76, 74, 0}};
  for (int bar = 0; bar < 4; ++bar) {
    const float at = static_cast<float>(bar) * kBar;
    for (int n : chords[bar]) AddAt(tune, AudioSynth::Tone(Note(n), kBar - 0.05f, 0.035f, Waveform::Sine, 0.2f, 0.3f), at);
    for (int b = 0; b < 4; ++b)
      AddAt(tune, Pluck(Note(bass[bar][b]), kBeat - 0.02f, 0.22f, Waveform::Sine, 5.0f), at + static_cast<float>(b) * kBeat);
    for (int m = 0; m < 8; ++m)
      if (melody[bar][m])
        AddAt(tune, Pluck(Note(melody[bar][m]), kBeat / 2 - 0.01f, 0.11f, Waveform::Triangle, 9.0f),
              at + static_cast<float>(m) * kBeat / 2);
  }
  return tune;
}

// True where the engine keeps sound samples (a window); runs that play nothing keep lengths only.
bool SamplesKept() {
  const engine::Engine* e = engine::Engine::Current();
  return !e || e->config().keepSoundSamples;
}

// A clip's data is made again whenever it is loaded after a release (sources release an effect
// when they switch clips; the music goes with each scene). The sound is the same every time, so
// the first one made is handed out again instead of being synthesised anew: whole where samples
// are kept (all clips together come to a few megabytes), else only its length, which is all a
// run that plays nothing keeps of it.
// A clip whose length is known beforehand gives it as `shape` (no data): a run that plays nothing
// then never makes its samples at all.
class MadeOnce {
 public:
  MadeOnce(engine::AudioClip::Generator make, std::optional<AudioSamples> shape)
      : make_(std::move(make)), shape_(std::move(shape)) {}
  AudioSamples operator()() {
    if (!SamplesKept() && (whole_ || shape_)) {
      AudioSamples silent = shape_ ? *shape_ : *whole_;
      silent.silentFrames = silent.frames();
      silent.data = std::vector<float>();
      return silent;
    }
    if (whole_) return *whole_;
    AudioSamples s = make_();
    if (SamplesKept()) {
      whole_ = s;
    } else {
      shape_ = AudioSamples{s.frequency, s.channels, {}, s.frames()};
    }
    return s;
  }

 private:
  engine::AudioClip::Generator make_;
  std::optional<AudioSamples> whole_, shape_;
};

// Every clip but the loops fades in and out at its very ends, so none starts or stops with a click.
void Clip(const std::string& name, engine::AudioClip::Generator generator, bool loops = false,
          std::optional<AudioSamples> shape = std::nullopt) {
  if (!loops) generator = [make = std::move(generator)] { return Edges(make()); };
  auto once = std::make_shared<MadeOnce>(std::move(generator), std::move(shape));
  engine::AudioClip::RegisterSynth("Audio/" + name, [once] { return (*once)(); });
}
}  // namespace

void RegisterSoundClips() {
  Clip("BG", &BackgroundTune, true, Shape(kTuneSeconds));
  Clip("Star", [] { return Arpeggio({84, 88, 91, 96}, 0.07f, 0.35f, 0.22f); });
  Clip("win", [] {
    AudioSamples fanfare = Arpeggio({67, 72, 76}, 0.12f, 0.12f, 0.25f);
    AudioSamples chord = AudioSynth::Mix(Pluck(Note(79), 0.7f, 0.22f, Waveform::Triangle, 3.0f),
                                         Pluck(Note(84), 0.7f, 0.16f, Waveform::Sine, 3.0f));
    return AudioSynth::Concat({fanfare, chord});
  });
  Clip("vacuum", &VacuumHum, true, Shape(kHumSeconds));
  Clip("suckin", &VacuumStart);
  // Three soft pulses of a busy machine.
  Clip("machine", [] {
    AudioSamples pulse = Harmonics(180.0f, 0.05f, {0.1f, 0.0f, 0.035f, 0.0f, 0.02f}, 0.004f, 0.01f);
    AudioSamples gap = AudioSynth::Silence(0.03f);
    return AudioSynth::Concat({pulse, gap, pulse, gap, pulse});
  });
  for (int step = 1; step <= 4; ++step) Clip("walk" + std::to_string(step), [step] { return Footstep(step); });
  // Two coins landing on each other.
  Clip("money", [] {
    AudioSamples s = AudioSynth::Silence(0.32f);
    AddAt(s, Clink(2093.0f, 0.25f, 0.1f), 0.0f);
    AddAt(s, Clink(2637.0f, 0.25f, 0.09f), 0.07f);
    return s;
  });
  // A short, crisp tick.
  Clip("button", [] {
    AudioSamples tick = LowPass(AudioSynth::Noise(0.012f, 0.4f, 21u, 300.0f), 3500.0f);
    return AudioSynth::Mix(tick, Pluck(1500.0f, 0.05f, 0.22f, Waveform::Sine, 70.0f));
  });
  Clip("close", [] { return AudioSynth::Sweep(900.0f, 500.0f, 0.09f, 0.25f, Waveform::Triangle); });
  // The truck's engine revving up as it drives off.
  Clip("car", [] {
    AudioSamples engine = SweptHarmonics(45.0f, 95.0f, 0.7f, {0.1f, 0.07f, 0.05f, 0.03f});
    AudioSamples rumble = LowPass(LowPass(AudioSynth::Noise(0.7f, 0.6f, 3u), 300.0f), 300.0f);
    return AudioSynth::Mix(engine, rumble);
  });
  // Two close pitches beat against each other like rotors.
  Clip("drone", [] {
    return AudioSynth::Mix(Harmonics(210.0f, 1.2f, {0.07f, 0.035f, 0.02f}, 0.1f, 0.2f),
                           Harmonics(213.0f, 1.2f, {0.07f, 0.035f, 0.02f}, 0.1f, 0.2f));
  });
  Clip("levelup", [] {
    return AudioSynth::Mix(Arpeggio({72, 76, 79, 84, 88}, 0.06f, 0.3f, 0.22f),
                           AudioSynth::Sweep(600.0f, 1800.0f, 0.3f, 0.05f, Waveform::Sine));
  });
  Clip("item", [] {
    return AudioSynth::Concat({Pluck(1760.0f, 0.06f, 0.2f, Waveform::Sine, 20.0f), Pluck(2637.0f, 0.18f, 0.2f, Waveform::Sine, 12.0f)});
  });
  // A door: the hinge creaks as it swings, then it knocks against its stop.
  Clip("door", [] {
    const float creakLength = 0.32f;
    AudioSamples creak = AudioSynth::Silence(creakLength);
    double phase = 0;
    for (std::size_t i = 0; i < creak.data.size(); ++i) {
      const float t = Seconds(i);
      const float hz = 260.0f - 90.0f * t / creakLength + 18.0f * std::sin(kTwoPi * 9.0f * t);
      phase += hz / kRate;
      const float p = static_cast<float>(phase) * kTwoPi;
      creak.data[i] = 0.06f * (std::sin(p) + 0.5f * std::sin(2 * p) + 0.3f * std::sin(3 * p));
    }
    creak = Edges(creak, 0.03f, 0.05f);
    AudioSamples knock = AudioSynth::Mix(LowPass(AudioSynth::Noise(0.12f, 0.9f, 9u, 35.0f), 350.0f),
                                         Pluck(95.0f, 0.12f, 0.25f, Waveform::Sine, 28.0f));
    AudioSamples s = AudioSynth::Silence(creakLength + 0.12f);
    AddAt(s, creak, 0.0f);
    AddAt(s, knock, creakLength - 0.02f);
    return s;
  });
}
