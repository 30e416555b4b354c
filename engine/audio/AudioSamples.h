#pragma once
// Decoded audio: interleaved float samples in -1..1 at a sample rate.
#include <vector>

namespace engine {

struct AudioSamples {
  int frequency = 44100;
  int channels = 1;
  std::vector<float> data;  // frames * channels values, interleaved

  int frames() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
  double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace engine
