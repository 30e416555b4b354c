/*
 * Turns the component's fields into mixer voices and keeps the two in step. Starting a sound
 * fetches the clip's samples, asks the mixer for a voice and enters the source on the audio
 * system's list. From then on Refresh, run from that list, pushes the current gain, pitch and
 * filter and forgets voices that have ended. The source holds voice ids alone, with 0 for no main
 * voice, so the mixer decides when a sound is over.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

NZ_DEFINE_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode);
}

namespace {
AudioMixer& Mixer() { return AudioSystem::Get().mixer(); }

// Loads the samples on first use; the result is null without a clip, or when loading yields no
// data.
std::shared_ptr<const AudioSamples> DataOf(AudioClip* c) {
  if (!c) return nullptr;
  if (c->loadState() != AudioDataLoadState::Loaded) c->LoadAudioData();
  return c->data();
}
}  // namespace

void AudioSource::Awake() {
  if (!order_) order_ = AudioSystem::Get().NextSourceOrder();
  // Voices started before waking had no order and could not be listed, so they are listed here.
  NoteSounding();
}

void AudioSource::NoteSounding() {
  // listed_ keeps the source from being entered twice while it is still on the list.
  if (!order_ || listed_ || (!voice_ && oneShots_.empty())) return;
  listed_ = true;
  AudioSystem::Get().NoteSounding(this, order_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

float AudioSource::DistanceAttenuation() const {
  AudioListener* listener = AudioListener::active();
  if (!listener) return 1.0f;
  float d = Vector3::Distance(transform().position(), listener->transform().position());
  // Raising the far distance to at least the near one keeps the range from turning negative.
  float lo = std::max(0.0f, minDistance), hi = std::max(lo, maxDistance);
  if (d <= lo) return 1.0f;
  if (rolloffMode == AudioRolloffMode::Linear) {
    if (d >= hi || hi <= lo) return 0.0f;
    // With distances 1 and 5, a listener at 3 gives 1 - 2/4 = 0.5.
    return 1.0f - (d - lo) / (hi - lo);
  }
  // Inverse distance, held once past the far distance.
  if (lo <= 0.0f) return 0.0f;
  // With distances 1 and 500, a listener at 4 gives 0.25, and from 500 on it stays at 0.002.
  return lo / std::min(d, hi);
}

float AudioSource::SourceGain() const {
  if (mute) return 0.0f;
  float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  // Blends between 1 and the attenuation: 0.25 at a blend of 0.5 gives 1 - 0.75 * 0.5 = 0.625. The
  // listener volume is left out because the mixer receives it as master gain.
  float spatial = blend > 0.0f ? 1.0f + (DistanceAttenuation() - 1.0f) * blend : 1.0f;
  return std::max(0.0f, volume) * spatial;
}

float AudioSource::EffectiveVolume() const { return SourceGain() * AudioSystem::Get().listenerVolume(); }

float AudioSource::LowPassCutoff() const {
  const std::uint32_t stamp = gameObject().componentsStamp();
  if (!filterKnown_ || filterStamp_ != stamp) {
    filter_ = GetComponent<AudioLowPassFilter>();
    filterStamp_ = stamp;
    filterKnown_ = true;
  }
  const AudioLowPassFilter* f = filter_;
  // The enabled state and cutoff are read on each call; the cache covers just the lookup.
  return f && f->isActiveAndEnabled() ? f->cutoffFrequency : 0.0f;
}

void AudioSource::StartMain(double delay) {
  AudioMixer& m = Mixer();
  // The old voice goes first, so a missing or unloadable clip still ends the previous sound.
  if (voice_) m.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  // paused_ covers the one-shots too, so clearing it has to resume them.
  for (auto& [v, s] : oneShots_) m.SetPaused(v, false);
  AudioClip* c = clip.get();
  if (!c) return;
  auto data = DataOf(c);
  if (!data) {
    Log::Warning("AudioSource on " + name() + ": clip '" + c->name() + "' has no data to play");
    return;
  }
  AudioMixer::VoiceParams p;
  p.samples = data;
  p.clipName = c->name();
  p.gain = SourceGain();
  p.pitch = pitch;
  p.loop = loop;
  p.delay = delay;
  p.lowPassCutoff = LowPassCutoff();
  voice_ = m.Play(p);
  NoteSounding();
}

void AudioSource::Play() { StartMain(0.0); }
void AudioSource::PlayDelayed(float delaySeconds) { StartMain(std::max(0.0f, delaySeconds)); }

void AudioSource::Pause() {
  paused_ = true;
  AudioMixer& m = Mixer();
  if (voice_) m.SetPaused(voice_, true);
  for (auto& [v, s] : oneShots_) m.SetPaused(v, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  AudioMixer& m = Mixer();
  if (voice_) m.SetPaused(voice_, false);
  for (auto& [v, s] : oneShots_) m.SetPaused(v, false);
}

void AudioSource::Stop() {
  Engine* e = Engine::Current();
  // With no current engine the mixer is not looked up.
  if (!e) return;
  AudioMixer& m = Mixer();
  if (voice_) m.Stop(voice_);
  for (auto& [v, s] : oneShots_) m.Stop(v);
  // listed_ stays set: the entry remains until the next Refresh, and a Play before then must not
  // add another.
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  auto data = DataOf(oneShotClip);
  if (!data) {
    Log::Warning("AudioSource on " + name() + ": PlayOneShot without a playable clip");
    return;
  }
  AudioMixer& m = Mixer();
  AudioMixer::VoiceParams p;
  p.samples = data;
  p.clipName = oneShotClip->name();
  p.gain = SourceGain() * volumeScale;
  p.pitch = pitch;
  p.lowPassCutoff = LowPassCutoff();
  int v = m.Play(p);
  if (!v) return;
  // A one-shot started on a paused source waits for UnPause or Play like the rest.
  if (paused_) m.SetPaused(v, true);
  oneShots_.push_back({v, volumeScale});
  NoteSounding();
}

// Asks the mixer because voice_ can hold the id of an ended voice until the next Refresh.
bool AudioSource::isPlaying() const { return voice_ && !paused_ && Mixer().IsActive(voice_); }

float AudioSource::time() const { return voice_ ? static_cast<float>(Mixer().Time(voice_)) : 0.0f; }

bool AudioSource::Refresh() {
  AudioMixer& m = Mixer();
  if (voice_ && !m.IsActive(voice_)) voice_ = 0;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&m](auto& o) { return !m.IsActive(o.first); }),
                  oneShots_.end());
  if (!voice_ && oneShots_.empty()) {
    // Cleared together with the false result, on which the caller drops the entry, so the next
    // sound can list the source again.
    listed_ = false;
    return false;
  }
  const float gain = SourceGain();
  const float cutoff = LowPassCutoff();
  if (voice_) {
    m.SetGain(voice_, gain);
    m.SetPitch(voice_, pitch);
    m.SetLoop(voice_, loop);
    m.SetLowPass(voice_, cutoff);
  }
  // Each one-shot keeps its own volume scale on top of the shared gain. The loop flag is not
  // pushed, so one-shots end by themselves.
  for (auto& [v, scale] : oneShots_) {
    m.SetGain(v, gain * scale);
    m.SetPitch(v, pitch);
    m.SetLowPass(v, cutoff);
  }
  return true;
}

}  // namespace engine
