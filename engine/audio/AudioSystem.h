#pragma once
// Audio for one engine: the mixer, the backend (null unless a device is installed), the
// listener volume, and the per-frame update of every sounding source's gain (3D roll-off against
// the listener, mute, low-pass filter), pitch and loop flag. Voices move on real (unscaled) time.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Get();

  void OnInput() override;   // the null backend moves voices on by the frame's real time
  void OnRender() override;  // gains and filters after LateUpdate, once poses are final
  int Priority() const override { return 50; }

  AudioMixer& mixer() { return *mixer_; }
  AudioBackend& backend() { return *backend_; }
  // Switches to another backend; keeps the current one (false) when it cannot open.
  bool UseBackend(std::unique_ptr<AudioBackend> backend);

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // Sources are updated in the order they woke; this is a source's place in it.
  std::uint64_t NextSourceOrder() { return ++sourceOrders_; }
  // A source (once awake) that has voices now: the per-frame update looks at these alone, each
  // until its last voice is gone. Idle sources have nothing to update.
  void NoteSounding(AudioSource* source, std::uint64_t order);

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  std::uint64_t sourceOrders_ = 0;
  struct Sounding {
    std::uint64_t order;
    Ref<AudioSource> source;
  };
  std::vector<Sounding> sounding_;  // in waking order
};

}  // namespace engine
