#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : mixer_(std::make_shared<AudioMixer>()), backend_(std::make_unique<NullAudioBackend>()) {
  backend_->Open(mixer_);
}

AudioSystem::~AudioSystem() {
  if (backend_) backend_->Close();
}

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

bool AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend || !backend->Open(mixer_)) return false;
  backend_->Close();
  backend_ = std::move(backend);
  return true;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer_->SetMasterGain(listenerVolume_);
}

void AudioSystem::Register(AudioSource* source) {
  for (auto& s : sources_)
    if (s.get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::OnInput() { backend_->Update(Time::unscaledDeltaTime()); }

void AudioSystem::OnRender() {
  bool prune = false;
  for (auto& r : sources_) {
    AudioSource* s = r.get();
    if (!s) {
      prune = true;
      continue;
    }
    s->Refresh();
  }
  if (prune)
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r; }),
                   sources_.end());
}

}  // namespace engine
