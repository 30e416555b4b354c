#pragma once
// How immediate-mode drawing combines a shaded colour (source) with the target (destination).
#include <cstdint>

namespace engine {

enum class BlendMode {
  Opaque,    // source replaces destination
  Alpha,     // source over destination by source alpha
  Additive,  // destination + source * source alpha
  Multiply,  // destination * source
  Erase,     // destination * (1 - source alpha): cuts holes, alpha included
  Max,       // per channel maximum (masks that only ever grow)
  Min,       // per channel minimum
};

// Channels a draw may write; the others keep the destination's value.
enum ColorWriteMask : std::uint8_t {
  ColorWriteRed = 1,
  ColorWriteGreen = 2,
  ColorWriteBlue = 4,
  ColorWriteAlpha = 8,
  ColorWriteAll = 15,
};

}  // namespace engine
