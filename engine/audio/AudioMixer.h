#pragma once
// The software mixer: voices that play shared sample buffers with gain, pitch, loop, a start
// delay and an optional low-pass filter. Thread-safe: the frame loop changes voices while a
// device callback mixes them. Without a device, Advance moves every voice along in time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioSamples.h"

namespace engine {

class AudioMixer {
 public:
  struct VoiceParams {
    std::shared_ptr<const AudioSamples> samples;
    std::string clipName;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double delay = 0.0;        // seconds of silence before it sounds
    float lowPassCutoff = 0;   // Hz; 0: no filter
  };

  // What happened to a voice, as the null backend records it.
  struct Operation {
    enum class Kind { Play, Stop, Pause, Resume, Gain, Pitch, Loop, LowPass, Seek, Master, End };
    Kind kind;
    int voice;
    std::string clip;
    double value;
  };

  // A new voice id (> 0), or 0 without samples.
  int Play(const VoiceParams& params);
  void Stop(int voice);
  void SetPaused(int voice, bool paused);
  void SetGain(int voice, float gain);
  void SetPitch(int voice, float pitch);
  void SetLoop(int voice, bool loop);
  void SetLowPass(int voice, float cutoffHz);

  // A voice is active from Play until it ends (a clip that does not loop) or is stopped.
  bool IsActive(int voice) const;
  bool IsPaused(int voice) const;
  // Seconds into the clip (0 during the start delay).
  double Time(int voice) const;
  double DelayLeft(int voice) const;
  float Gain(int voice) const;
  float LowPass(int voice) const;
  int voiceCount() const;

  void SetMasterGain(float gain);
  float masterGain() const;

  // Moves every voice `seconds` on, without producing sound.
  void Advance(double seconds);
  // Mixes `frames` frames of `channels` interleaved floats at `sampleRate` into `out` (replacing
  // its contents) and moves the voices on by that much.
  void Mix(float* out, int frames, int channels, int sampleRate);

  void SetObserver(std::function<void(const Operation&)> observer);
  // How many voices each clip (by name) has started since the mixer was made.
  std::map<std::string, int> PlayCounts() const;

 private:
  struct Voice {
    VoiceParams params;
    bool paused = false;
    double delayLeft = 0.0;
    double position = 0.0;  // source frames
    float filterState[2] = {0, 0};
  };
  void Report(Operation::Kind kind, int voice, const std::string& clip, double value);
  bool Step(Voice& v, double sourceFrames);

  mutable std::mutex mutex_;
  std::map<int, Voice> voices_;
  std::map<std::string, int> playCounts_;
  int nextId_ = 1;
  float master_ = 1.0f;
  std::function<void(const Operation&)> observer_;
};

}  // namespace engine
