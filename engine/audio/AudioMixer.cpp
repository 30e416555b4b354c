/*
 * Keeps a table of playing voices and moves them through their samples, either by time alone
 * (Advance) or while producing output (Mix). Both use Step for position, looping and ending, so
 * running both over the same stretch of time would move voices twice. Every public method takes
 * the one mutex, so control calls and mixing can come from different threads. Changes are reported
 * to an optional observer, and a voice that ends is removed, after which its id is simply unknown.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Sums of frame times must not leave a delay a hair above zero.
constexpr double kTiny = 1e-9;
}

// Runs the observer with the mutex held. The mutex is not recursive, so an observer must not call
// back into the mixer.
void AudioMixer::Report(Operation::Kind kind, int voice, const std::string& clip, double value) {
  if (observer_) observer_(Operation{kind, voice, clip, value});
}

void AudioMixer::SetObserver(std::function<void(const Operation&)> observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = std::move(observer);
}

// Returns 0 when there is nothing to play. Refusing null or empty samples here lets the other
// methods use a voice's samples unchecked and gives Step a length above zero for its wrap.
int AudioMixer::Play(const VoiceParams& params) {
  if (!params.samples || params.samples->frames() == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  int id = nextId_++;
  Voice v;
  v.params = params;
  v.delayLeft = std::max(0.0, params.delay);
  voices_[id] = v;
  ++playCounts_[params.clipName];
  Report(Operation::Kind::Play, id, params.clipName, params.delay);
  return id;
}

std::map<std::string, int> AudioMixer::PlayCounts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playCounts_;
}

// An unknown or ended id is ignored. The report comes before the erase because the clip name lives
// in the voice.
void AudioMixer::Stop(int voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Report(Operation::Kind::Stop, voice, it->second.params.clipName, 0);
  voices_.erase(it);
}

void AudioMixer::SetPaused(int voice, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Report(paused ? Operation::Kind::Pause : Operation::Kind::Resume, voice, it->second.params.clipName, 0);
}

// Like the other setters, an unchanged value returns early, so callers can set it every frame
// without flooding the observer.
void AudioMixer::SetGain(int voice, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.params.gain == gain) return;
  it->second.params.gain = gain;
  Report(Operation::Kind::Gain, voice, it->second.params.clipName, gain);
}

void AudioMixer::SetPitch(int voice, float pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.params.pitch == pitch) return;
  it->second.params.pitch = pitch;
  Report(Operation::Kind::Pitch, voice, it->second.params.clipName, pitch);
}

void AudioMixer::SetLoop(int voice, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.params.loop == loop) return;
  it->second.params.loop = loop;
  Report(Operation::Kind::Loop, voice, it->second.params.clipName, loop ? 1 : 0);
}

void AudioMixer::SetLowPass(int voice, float cutoffHz) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.params.lowPassCutoff == cutoffHz) return;
  it->second.params.lowPassCutoff = cutoffHz;
  Report(Operation::Kind::LowPass, voice, it->second.params.clipName, cutoffHz);
}

bool AudioMixer::IsActive(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.count(voice) > 0;
}

bool AudioMixer::IsPaused(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

// The position counts source frames, so 22050 at 44100 Hz reads 0.5 s whatever the pitch; a pitch
// of 2 just gets there twice as fast.
double AudioMixer::Time(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0.0;
  return it->second.position / it->second.params.samples->frequency;
}

double AudioMixer::DelayLeft(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.delayLeft;
}

float AudioMixer::Gain(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.params.gain;
}

float AudioMixer::LowPass(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.params.lowPassCutoff;
}

int AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

// Reported under voice 0 with no clip name, as it concerns no single voice.
void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ == gain) return;
  master_ = gain;
  Report(Operation::Kind::Master, 0, std::string(), gain);
}

float AudioMixer::masterGain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

// Returns false when the voice has ended. The small tolerance stops rounding from leaving a voice
// a sliver short of its end for another step.
bool AudioMixer::Step(Voice& v, double sourceFrames) {
  const double frames = v.params.samples->frames();
  v.position += sourceFrames;
  if (v.position + 1e-6 < frames) return true;
  if (v.params.loop) {
    // Keeps the overshoot so loops stay in time: in a 100-frame clip, 98 plus 5 wraps to 3. A
    // remainder just under the full length snaps to 0.
    v.position = std::fmod(v.position, frames);
    if (frames - v.position < 1e-6) v.position = 0.0;
    return true;
  }
  return false;
}

void AudioMixer::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    double left = seconds;
    if (v.paused) {
      ++it;
      continue;
    }
    // A delay ending inside the step leaves the rest for playing: with 0.02 s of delay and a 0.05
    // s step, 0.03 s is played, which is 1323 frames at 44100 Hz and pitch 1.
    if (v.delayLeft > 0.0) {
      double d = std::min(v.delayLeft, left);
      v.delayLeft -= d;
      left -= d;
      if (v.delayLeft < kTiny) v.delayLeft = 0.0;
    }
    if (left > 0.0 && !Step(v, left * v.params.pitch * v.params.samples->frequency)) {
      Report(Operation::Kind::End, it->first, v.params.clipName, 0);
      it = voices_.erase(it);
      continue;
    }
    ++it;
  }
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
  // Cleared first because voices add into the buffer; with no voices the result is silence.
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
  if (sampleRate <= 0 || channels <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const double frameSeconds = 1.0 / sampleRate;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const AudioSamples& s = *v.params.samples;
    const int srcCh = s.channels;
    // Source frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves 0.5 at
    // a time, and the interpolation below fills the gaps.
    const double step = v.params.pitch * s.frequency / sampleRate;
    const float gain = v.params.gain * master_;
    // Weight of a one-pole low-pass: 5000 Hz at 44100 Hz gives about 0.51, so each output frame
    // moves about half way to the new sample. A cutoff of 0 gives 1, which passes the sound
    // unchanged.
    const float alpha = v.params.lowPassCutoff > 0.0f
                            ? static_cast<float>(1.0 - std::exp(-6.283185307179586 * v.params.lowPassCutoff / sampleRate))
                            : 1.0f;
    bool alive = true;
    // A paused voice skips the loop entirely, so its delay and position stay where they are.
    for (int f = 0; f < frames && !v.paused; ++f) {
      if (v.delayLeft > 0.0) {
        v.delayLeft -= frameSeconds;
        if (v.delayLeft < kTiny) v.delayLeft = 0.0;
        continue;
      }
      const int i0 = static_cast<int>(v.position);
      // The last frame has no successor: a looping voice blends towards frame 0 to join the seam,
      // another holds its last sample.
      const int i1 = i0 + 1 < s.frames() ? i0 + 1 : (v.params.loop ? 0 : i0);
      const float frac = static_cast<float>(v.position - i0);
      for (int c = 0; c < channels; ++c) {
        // Mono feeds every output channel; otherwise outputs beyond the source's channels repeat
        // its last one.
        int sc = srcCh == 1 ? 0 : std::min(c, srcCh - 1);
        // A sound kept by its length alone is silence.
        const float a = s.data.empty() ? 0.0f : s.data[static_cast<std::size_t>(i0) * srcCh + sc];
        const float b = s.data.empty() ? 0.0f : s.data[static_cast<std::size_t>(i1) * srcCh + sc];
        float x = a + (b - a) * frac;
        int fs = c < 2 ? c : 1;
        // The filter state stays with the voice between calls, so the sound runs on smoothly
        // across buffer edges.
        v.filterState[fs] += alpha * (x - v.filterState[fs]);
        out[static_cast<std::size_t>(f) * channels + c] += v.filterState[fs] * gain;
      }
      // A voice ending mid-buffer adds nothing to the remaining frames. It is erased only after
      // the loop, since v and s refer into it.
      if (!Step(v, step)) {
        alive = false;
        break;
      }
    }
    if (!alive) {
      Report(Operation::Kind::End, it->first, v.params.clipName, 0);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // Clamps the finished sum rather than each voice: 0.8 and 0.7 add to 1.5 and come out as 1.
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
