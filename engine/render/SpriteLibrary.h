#pragma once
// Where sprites come from. Resources::Load<Sprite>(path) resolves, in this order:
//  1. an empty path: null (logged);
//  2. a sprite defined in code under that path (Define); under the sprite folder it draws
//     "<content root>/icons/<last segment>.svg" where there is one, sliced by its borders;
//  3. "Generated/<Shape>": a white generated shape (Solid, RoundedRect, Circle, Arrow, Star, Coin,
//     Diamond, Ticket, Lock, Check, Cross), to be tinted by the image colour;
//  4. any other path under the sprite folder "Texture/": a generated placeholder named after the
//     last path segment, its shape guessed from that name (coin, diamond, ticket/video, lock, star,
//     arrow, check, close/cross, circle, else a rounded rectangle) and its colour derived from it;
//     nothing is logged, since the content ships no art; where "<content root>/icons" holds
//     "<last segment>.svg", the sprite draws that file instead (the generated shape stays its
//     fallback);
//  5. anything else: null, with a warning.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShape.h"

namespace engine {

class SpriteLibrary {
 public:
  struct Definition {
    SpriteShape shape = SpriteShape::RoundedRect;
    Color color = Color::white;
    Vector2 pixelSize{128.0f, 128.0f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;
  };

  // The shared sprite of a path (cached by the resources).
  static Sprite* Load(const std::string& path);
  // A white generated shape ("Generated/<Shape>").
  static Sprite* Generated(SpriteShape shape);
  // Process-wide definitions (content registers these once).
  static void Define(const std::string& path, const Definition& definition);
  static bool IsUnderSpriteFolder(const std::string& path);
  // The SVG file that draws a sprite path ("<content root>/icons/<last segment>.svg"), or empty.
  static std::string IconFile(const std::string& path);

  static const char* ShapeName(SpriteShape shape);
  // The loader behind Resources::Load<Sprite>.
  static std::unique_ptr<Sprite> Make(const std::string& path);
};

}  // namespace engine
