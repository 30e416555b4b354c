/*
 * Gives a clip its samples from either a generator or a WAV resource and lets them be dropped and
 * produced again. Loading by path checks the registered synths first, then looks for a file; clips
 * made in code wrap their samples in a generator, so the same reload path serves them.
 * LoadAudioData picks the source and SetData publishes the result. The length figures outlive a
 * release, while the samples sit behind a shared pointer that others may still hold.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/audio/WavCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so synths can be registered during static
// initialisation of other files.
std::map<std::string, AudioClip::Generator>& Synths() {
  static std::map<std::string, AudioClip::Generator> s;
  return s;
}

// Returns null when neither a synth nor a file exists, or when preloading fails. The identity is
// set first because the load error message prints the path.
std::unique_ptr<Asset> LoadClip(const std::string& path) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetIdentity(path);
  auto it = Synths().find(path);
  if (it != Synths().end()) {
    clip->SetGenerator(it->second);
  } else {
    std::string file = path + ".wav";
    if (!Resources::ReadResourceText(file)) return nullptr;
    clip->SetWavResource(file);
  }
  if (clip->preloadAudioData && !clip->LoadAudioData()) return nullptr;
  return clip;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<AudioClip>(&LoadClip);
  return true;
}();

// Keeps generated paths apart: two clips named "beep" end in 1/beep and 2/beep if they are the
// first two made.
std::uint64_t NextId() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

const char* ToString(AudioDataLoadState state) {
  switch (state) {
    case AudioDataLoadState::Unloaded: return "Unloaded";
    case AudioDataLoadState::Loading: return "Loading";
    case AudioDataLoadState::Loaded: return "Loaded";
    case AudioDataLoadState::Failed: return "Failed";
  }
  return "Unloaded";
}

AudioClip::~AudioClip() = default;

// The generator shares one stored block and returns a copy per load, so the clip can be reloaded
// after a release.
AudioClip* AudioClip::Create(const std::string& name, AudioSamples samples) {
  auto shared = std::make_shared<const AudioSamples>(std::move(samples));
  return Create(name, Generator([shared] { return *shared; }));
}

AudioClip* AudioClip::Create(const std::string& name, Generator generator) {
  (void)g_loaderRegistered;
  auto clip = std::make_unique<AudioClip>();
  clip->SetGenerator(std::move(generator));
  clip->LoadAudioData();
  return Resources::Add<AudioClip>("Generated/AudioClip/" + std::to_string(NextId()) + "/" + name, std::move(clip));
}

void AudioClip::RegisterSynth(const std::string& path, Generator generator) {
  (void)g_loaderRegistered;
  Synths()[path] = std::move(generator);
}

// Decodes at once, so the caller's bytes are not needed after the call.
std::unique_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::uint8_t* data, std::size_t size) {
  AudioSamples s;
  if (!WavCodec::Decode(data, size, s)) return nullptr;
  auto clip = std::make_unique<AudioClip>();
  clip->SetIdentity(name);
  auto shared = std::make_shared<const AudioSamples>(std::move(s));
  clip->SetGenerator([shared] { return *shared; });
  clip->LoadAudioData();
  return clip;
}

// A clip has one source at a time, so setting a generator clears the file path and SetWavResource
// clears the generator. Neither touches data already loaded.
void AudioClip::SetGenerator(Generator generator) {
  generator_ = std::move(generator);
  wavPath_.clear();
}

void AudioClip::SetWavResource(std::string relativePath) {
  wavPath_ = std::move(relativePath);
  generator_ = nullptr;
}

// With no current engine the samples are kept.
bool AudioClip::KeepsSamples() {
  const Engine* engine = Engine::Current();
  return !engine || engine->config().keepSoundSamples;
}

void AudioClip::SetData(AudioSamples samples) {
  if (!KeepsSamples() && !samples.data.empty()) {
    // The frame count is taken before the samples go, then a fresh vector replaces the old one to
    // release its memory.
    samples.silentFrames = samples.frames();
    samples.data = std::vector<float>();
  }
  frames_ = samples.frames();
  channels_ = samples.channels;
  frequency_ = samples.frequency;
  data_ = std::make_shared<const AudioSamples>(std::move(samples));
  state_ = AudioDataLoadState::Loaded;
}

bool AudioClip::LoadAudioData() {
  if (state_ == AudioDataLoadState::Loaded) return true;
  if (frames_ > 0 && !KeepsSamples()) {
    // Without samples a clip keeps only its length, known since its first load; generators and
    // files give the same sound every time, so it is not synthesised or decoded again.
    AudioSamples silent;
    silent.channels = channels_;
    silent.frequency = frequency_;
    silent.silentFrames = frames_;
    SetData(std::move(silent));
    return true;
  }
  state_ = AudioDataLoadState::Loading;
  if (generator_) {
    AudioSamples s = generator_();
    // A result without channels or a frequency counts as a failed load.
    if (s.channels > 0 && s.frequency > 0) {
      SetData(std::move(s));
      return true;
    }
  } else if (!wavPath_.empty()) {
    if (auto bytes = Resources::ReadResourceText(wavPath_)) {
      AudioSamples s;
      if (WavCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), s)) {
        SetData(std::move(s));
        return true;
      }
    }
  }
  state_ = AudioDataLoadState::Failed;
  Log::Error("Audio clip '" + path() + "' could not load its data");
  return false;
}

// Only this clip's reference goes; the frame count, channels and frequency stay, so length() still
// answers.
bool AudioClip::UnloadAudioData() {
  data_.reset();
  state_ = AudioDataLoadState::Unloaded;
  return true;
}

// 22050 frames at 44100 Hz give 0.5 s; a clip that never loaded has frequency 0 and gives 0.
float AudioClip::length() const {
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

}  // namespace engine
