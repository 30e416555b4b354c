#pragma once
// Decoded audio: interleaved float samples in -1..1 at a sample rate.
#include <vector>

namespace engine {

struct AudioSamples {
  int frequency = 44100;
  int channels = 1;
  std::vector<float> data;  // frames * channels values, interleaved
  // A sound kept by its length alone (no data), for runs nothing can hear: it plays silently.
  int silentFrames = 0;

  int frames() const {
    if (channels <= 0) return 0;
    return data.empty() ? silentFrames : static_cast<int>(data.size()) / channels;
  }
  double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace engine
