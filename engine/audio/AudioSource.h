#pragma once
// Plays clips on its object. One main voice (Play, PlayDelayed) plus any number of one-shots
// that overlap it; Pause, UnPause, Stop and mute act on all of them. Sound runs on real time,
// so a time scale of 0 does not stop it. A delayed play counts as playing during its delay.
// With spatialBlend above 0 the volume falls off with the distance to the listener between
// minDistance and maxDistance (linear or logarithmic roll-off).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
  NZ_COMPONENT(AudioSource, Behaviour)

 public:
  // Declared fields.
  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  float pitch = 1.0f;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  void Play();
  void PlayDelayed(float delaySeconds);
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip (0 when stopped or during a start delay).
  float time() const;

  // 0..1 distance factor against the active listener (1 without a listener).
  float DistanceAttenuation() const;
  // The gain the main voice plays at now: listener volume x mute x volume x roll-off.
  float EffectiveVolume() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- engine side: pushes gain, pitch, loop and the filter to the voices; false (and off the
  // audio system's list) when the source has none left.
  bool Refresh();
  int mainVoice() const { return voice_; }

 private:
  float SourceGain() const;
  float LowPassCutoff() const;
  void StartMain(double delay);
  // Puts the source on the audio system's list of sounding sources when it is awake and has voices.
  void NoteSounding();

  int voice_ = 0;
  std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
  bool paused_ = false;
  std::uint64_t order_ = 0;  // 0 until awake: the audio system updates it from then on
  bool listed_ = false;     // on the audio system's list of sounding sources
  // The object's first low-pass filter, found again only after its components changed: voices
  // read it every frame.
  mutable bool filterKnown_ = false;
  mutable std::uint32_t filterStamp_ = 0;
  mutable AudioLowPassFilter* filter_ = nullptr;
};

}  // namespace engine
