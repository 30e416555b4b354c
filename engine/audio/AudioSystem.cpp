/*
 * Owns the mixer and the backend that drives it, and walks the sounding sources once per frame.
 * OnInput hands real time to the backend; OnRender refreshes the sources and drops the finished
 * ones.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : mixer_(std::make_shared<AudioMixer>()), backend_(std::make_unique<NullAudioBackend>()) {
  // Opened at once, so a backend is in place before UseBackend is ever called.
  backend_->Open(mixer_);
}

AudioSystem::~AudioSystem() {
  if (backend_) backend_->Close();
}

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

bool AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend || !backend->Open(mixer_)) return false;
  // Both backends share mixer_, so voices outlive the switch.
  backend_->Close();
  backend_ = std::move(backend);
  return true;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer_->SetMasterGain(listenerVolume_);
}

void AudioSystem::NoteSounding(AudioSource* source, std::uint64_t order) {
  // Inserting before the first higher order keeps the list sorted.
  auto at = std::find_if(sounding_.begin(), sounding_.end(), [order](const Sounding& s) { return s.order > order; });
  sounding_.insert(at, Sounding{order, Ref<AudioSource>(source)});
}

void AudioSystem::OnInput() { backend_->Update(Time::unscaledDeltaTime()); }

void AudioSystem::OnRender() {
  // Refresh calls out to nothing, so the list holds still while it is walked.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i].source.get();
    // Compacts in place: kept never passes i, so no unread entry is overwritten.
    if (s && s->Refresh()) sounding_[kept++] = sounding_[i];
  }
  sounding_.resize(kept);
}

}  // namespace engine
