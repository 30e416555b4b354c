#pragma once
// Where mixed sound goes. The null backend (headless, the default) only moves voices along in
// time and records what happened; a device backend pulls mixed samples from its own thread.
#include <memory>

namespace engine {

class AudioMixer;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts serving `mixer`; false when the backend cannot run (no device).
  virtual bool Open(std::shared_ptr<AudioMixer> mixer) = 0;
  virtual void Close() {}
  // Once per frame with the frame's real seconds.
  virtual void Update(double dt) { (void)dt; }
};

}  // namespace engine
