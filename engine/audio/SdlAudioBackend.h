#pragma once
// Sound through an SDL2 audio device: 48 kHz stereo float, mixed in the device's callback.
// Opened only by windowed runs; the library is loaded then.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlLibrary;

class SdlAudioBackend final : public AudioBackend {
 public:
  ~SdlAudioBackend() override;
  const char* name() const override { return "sdl"; }
  bool Open(std::shared_ptr<AudioMixer> mixer) override;
  void Close() override;

 private:
  static void Callback(void* user, std::uint8_t* stream, int len);
  const SdlLibrary* sdl_ = nullptr;
  std::shared_ptr<AudioMixer> mixer_;
  std::uint32_t device_ = 0;
  int channels_ = 2;
  int rate_ = 48000;
  bool subsystem_ = false;
};

}  // namespace engine
