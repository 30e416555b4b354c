#pragma once
// Audio for one engine: the mixer, the backend (null unless a device is installed), the
// listener volume, and the per-frame update of every source's gain (3D roll-off against the
// listener, mute, low-pass filter), pitch and loop flag. Voices move on real (unscaled) time.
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

  void Register(AudioSource* source);

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
