#include "content/sounds/SoundClips.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

using engine::AudioSamples;
using engine::AudioSynth;
using engine::Waveform;

namespace {
constexpr int kRate = AudioSynth::kRate;

float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A struck note: quick attack, then an exponential fall (`decay` per second).
AudioSamples Pluck(float hz, float seconds, float volume, Waveform wave = Waveform::Triangle, float decay = 8.0f) {
  AudioSamples s = AudioSynth::Tone(hz, seconds, volume, wave, 0.004f, 0.03f);
  for (std::size_t i = 0; i < s.data.size(); ++i) s.data[i] *= std::exp(-decay * static_cast<float>(i) / kRate);
  return s;
}

// Adds `part` into `into` from `atSeconds` on, cut at the end of `into` (loops keep their length).
void AddAt(AudioSamples& into, const AudioSamples& part, float atSeconds) {
  const std::size_t start = static_cast<std::size_t>(std::lround(atSeconds * kRate));
  for (std::size_t i = 0; i < part.data.size() && start + i < into.data.size(); ++i) into.data[start + i] += part.data[i];
}

AudioSamples Arpeggio(const std::vector<int>& notes, float step, float last, float volume) {
  std::vector<AudioSamples> parts;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool end = i + 1 == notes.size();
    parts.push_back(Pluck(Note(notes[i]), end ? last : step, volume, Waveform::Triangle, end ? 5.0f : 14.0f));
  }
  return AudioSynth::Concat(parts);
}

AudioSamples Footstep(int step) {
  const float pitch = 70.0f + 12.0f * static_cast<float>(step);
  return AudioSynth::Mix(AudioSynth::Noise(0.07f, 0.12f, 11u + static_cast<std::uint32_t>(step), 55.0f),
                         Pluck(pitch, 0.08f, 0.3f, Waveform::Sine, 35.0f));
}

// Eight seconds at 120 beats a minute over C, A minor, F and G, so it loops on the bar.
AudioSamples BackgroundTune() {
  constexpr float kBeat = 0.5f;
  constexpr float kBar = 4 * kBeat;
  AudioSamples tune = AudioSynth::Silence(4 * kBar);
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

void Clip(const std::string& name, engine::AudioClip::Generator generator) {
  engine::AudioClip::RegisterSynth("Audio/" + name, std::move(generator));
}
}  // namespace

void RegisterSoundClips() {
  Clip("BG", &BackgroundTune);
  Clip("Star", [] { return Arpeggio({84, 88, 91, 96}, 0.07f, 0.35f, 0.22f); });
  Clip("win", [] {
    AudioSamples fanfare = Arpeggio({67, 72, 76}, 0.12f, 0.12f, 0.25f);
    AudioSamples chord = AudioSynth::Mix(Pluck(Note(79), 0.7f, 0.22f, Waveform::Triangle, 3.0f),
                                         Pluck(Note(84), 0.7f, 0.16f, Waveform::Sine, 3.0f));
    return AudioSynth::Concat({fanfare, chord});
  });
  // A steady hum that loops: whole cycles of the drone under a low rush of air.
  Clip("vacuum", [] {
    return AudioSynth::Mix(AudioSynth::Noise(1.0f, 0.1f, 7u), AudioSynth::Tone(120.0f, 1.0f, 0.08f, Waveform::Saw, 0, 0));
  });
  Clip("suckin", [] { return AudioSynth::Sweep(400.0f, 1400.0f, 0.12f, 0.25f, Waveform::Sine); });
  Clip("machine", [] {
    AudioSamples pulse = AudioSynth::Tone(180.0f, 0.05f, 0.15f, Waveform::Square);
    AudioSamples gap = AudioSynth::Silence(0.03f);
    return AudioSynth::Concat({pulse, gap, pulse, gap, pulse});
  });
  for (int step = 1; step <= 4; ++step) Clip("walk" + std::to_string(step), [step] { return Footstep(step); });
  Clip("money", [] {
    return AudioSynth::Concat({Pluck(Note(83), 0.06f, 0.14f, Waveform::Square, 10.0f),
                               Pluck(Note(88), 0.25f, 0.14f, Waveform::Square, 12.0f)});
  });
  Clip("button", [] {
    return AudioSynth::Mix(Pluck(1320.0f, 0.07f, 0.3f, Waveform::Sine, 40.0f), Pluck(2640.0f, 0.04f, 0.06f, Waveform::Sine, 60.0f));
  });
  Clip("close", [] { return AudioSynth::Sweep(900.0f, 500.0f, 0.09f, 0.25f, Waveform::Triangle); });
  Clip("car", [] {
    return AudioSynth::Mix(AudioSynth::Sweep(55.0f, 110.0f, 0.7f, 0.22f, Waveform::Saw), AudioSynth::Noise(0.7f, 0.05f, 3u, 2.0f));
  });
  // Two close pitches beat against each other like rotors.
  Clip("drone", [] {
    return AudioSynth::Mix(AudioSynth::Tone(210.0f, 1.2f, 0.1f, Waveform::Saw, 0.1f, 0.2f),
                           AudioSynth::Tone(213.0f, 1.2f, 0.1f, Waveform::Saw, 0.1f, 0.2f));
  });
  Clip("levelup", [] {
    return AudioSynth::Mix(Arpeggio({72, 76, 79, 84, 88}, 0.06f, 0.3f, 0.22f),
                           AudioSynth::Sweep(600.0f, 1800.0f, 0.3f, 0.05f, Waveform::Sine));
  });
  Clip("item", [] {
    return AudioSynth::Concat({Pluck(1760.0f, 0.06f, 0.2f, Waveform::Sine, 20.0f), Pluck(2637.0f, 0.18f, 0.2f, Waveform::Sine, 12.0f)});
  });
  Clip("door", [] {
    AudioSamples clunk = AudioSynth::Mix(AudioSynth::Noise(0.08f, 0.25f, 9u, 40.0f), Pluck(110.0f, 0.08f, 0.3f, Waveform::Sine, 30.0f));
    return AudioSynth::Concat({clunk, AudioSynth::Sweep(300.0f, 180.0f, 0.3f, 0.08f, Waveform::Saw)});
  });
}
