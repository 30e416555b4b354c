#pragma once
// Headless audio: voices advance with the frames' real time and every voice operation is
// recorded for tests.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  ~NullAudioBackend() override;
  const char* name() const override { return "null"; }
  bool Open(std::shared_ptr<AudioMixer> mixer) override;
  void Close() override;
  void Update(double dt) override;

  std::vector<AudioMixer::Operation> operations() const;

 private:
  std::shared_ptr<AudioMixer> mixer_;
  mutable std::mutex mutex_;
  std::vector<AudioMixer::Operation> ops_;
};

}  // namespace engine
