/*
 * Opens an SDL audio device whose callback pulls sound from the shared mixer. Open acquires the
 * library, the audio subsystem and the device in that order, and Close releases what was acquired,
 * so it also serves a failed Open and repeated calls.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() { Close(); }

void SdlAudioBackend::Callback(void* user, std::uint8_t* stream, int len) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  // len is in bytes: 8192 bytes of stereo float are 1024 frames.
  const int frames = len / static_cast<int>(sizeof(float)) / self->channels_;
  self->mixer_->Mix(reinterpret_cast<float*>(stream), frames, self->channels_, self->rate_);
}

bool SdlAudioBackend::Open(std::shared_ptr<AudioMixer> mixer) {
  sdl_ = SdlLibrary::Get();
  if (!sdl_) {
    Log::Warning("No audio device: " + SdlLibrary::LoadError());
    return false;
  }
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device: ") + sdl_->GetError());
    return false;
  }
  subsystem_ = true;
  mixer_ = std::move(mixer);
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("Cannot open the audio device: ") + sdl_->GetError());
    Close();
    return false;
  }
  // The device may pick another rate, so the mixer must be given the obtained one.
  rate_ = have.freq;
  channels_ = have.channels;
  // SDL opens devices paused, so the callback first runs after rate_ and channels_ are set.
  sdl_->PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Close() {
  // The device closes before mixer_ is released because the callback uses it.
  if (device_) {
    sdl_->CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  mixer_.reset();
}

}  // namespace engine
