#pragma once
// A sound asset. Its data comes from a generator (synthesised in code) or a WAV file under
// content/resources/<path>.wav, and can be released and loaded again. Voices that are playing
// share the data, so releasing it (or the whole clip) never cuts a sound that is playing.
//   AudioClip::RegisterSynth("Audio/Common/button", [] { return AudioSynth::Tone(880, 0.08f); });
//   auto* clip = Resources::Load<AudioClip>("Audio/Common/button");
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSamples.h"
#include "engine/core/Resources.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };
// "Unloaded", "Loading", "Loaded" or "Failed".
const char* ToString(AudioDataLoadState state);

class AudioClip : public Asset {
 public:
  using Generator = std::function<AudioSamples()>;

  AudioClip() = default;
  ~AudioClip() override;

  // Clips owned by the current engine's resources.
  static AudioClip* Create(const std::string& name, AudioSamples samples);
  static AudioClip* Create(const std::string& name, Generator generator);
  // Resource paths that resolve to synthesised sounds (checked before WAV files).
  static void RegisterSynth(const std::string& path, Generator generator);
  // A clip from WAV bytes (not cached anywhere); null when they do not decode.
  static std::unique_ptr<AudioClip> FromWav(const std::string& name, const std::uint8_t* data, std::size_t size);

  // Where the data comes from: a generator, or a WAV file under content/resources/.
  void SetGenerator(Generator generator);
  void SetWavResource(std::string relativePath);

  AudioDataLoadState loadState() const { return state_; }
  // Loads are synchronous: Loaded (or Failed) on return.
  bool LoadAudioData();
  bool UnloadAudioData();
  bool preloadAudioData = true;

  // Known once the data was loaded at least once.
  float length() const;
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // The loaded data, or null.
  std::shared_ptr<const AudioSamples> data() const { return data_; }

 private:
  // False in runs that play nothing (the engine's keepSoundSamples).
  static bool KeepsSamples();
  void SetData(AudioSamples samples);

  Generator generator_;
  std::string wavPath_;  // resource file to read again after a release
  std::shared_ptr<const AudioSamples> data_;
  AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
  int frames_ = 0, channels_ = 0, frequency_ = 0;
};

}  // namespace engine
