#pragma once
// The kinds of art a sprite can be generated as, so the interface needs no picture files.

namespace engine {

enum class SpriteShape {
  Image = 0,  // pixels come from a texture
  Solid,
  RoundedRect,
  Circle,
  Arrow,  // pointing right
  Star,
  Coin,
  Diamond,
  Ticket,
  Lock,
  Check,
  Cross,
};

}  // namespace engine
