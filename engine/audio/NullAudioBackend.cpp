/*
 * Stands in for a device by advancing the mixer on Update and logging the operations it reports.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

NullAudioBackend::~NullAudioBackend() { Close(); }

bool NullAudioBackend::Open(std::shared_ptr<AudioMixer> mixer) {
  mixer_ = std::move(mixer);
  mixer_->SetObserver([this](const AudioMixer::Operation& op) {
    std::lock_guard<std::mutex> lock(mutex_);
    ops_.push_back(op);
  });
  return true;
}

void NullAudioBackend::Close() {
  // The observer captures this, so it must be removed before the backend goes away.
  if (mixer_) mixer_->SetObserver(nullptr);
  mixer_.reset();
}

void NullAudioBackend::Update(double dt) {
  if (mixer_) mixer_->Advance(dt);
}

std::vector<AudioMixer::Operation> NullAudioBackend::operations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ops_;
}

}  // namespace engine
