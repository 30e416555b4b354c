#pragma once
// RIFF WAVE files: PCM 8/16/24/32-bit and 32-bit float in, 16-bit PCM out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSamples.h"

namespace engine {

class WavCodec {
 public:
  // False (logged) for anything that is not a readable WAVE file.
  static bool Decode(const std::uint8_t* data, std::size_t size, AudioSamples& out);
  static std::vector<std::uint8_t> Encode(const AudioSamples& samples);
};

}  // namespace engine
