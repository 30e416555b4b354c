#pragma once
// Turns laid-out lines into glyph quads from the atlas. Lines come broken already (the interface's
// own measuring decides the breaks, so layout and drawing agree); the real glyph widths place the
// glyphs, and a line wider than its rectangle is narrowed to fit when asked.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/gl/GlFontAtlas.h"
#include "engine/render/gl/GlVertexStream.h"

namespace engine {

class GlTextPainter {
 public:
  struct Block {
    std::vector<std::string> lines;
    // Optional colour of each byte of each line (rich text); the block colour otherwise.
    std::vector<std::vector<Color>> lineColors;
    float fontSize = 14;    // local units
    float lineHeight = 14;  // local units
    Rect rect;              // local units, y up
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool fitWidth = false;   // narrow lines wider than the rectangle
    bool truncate = false;   // drop lines below the rectangle (the first line always shows)
    Color color = Color::white;
  };
  using ToWorld = std::function<Vector3(float x, float y)>;

  // Appends the block's glyph triangles; `pixelsPerUnit` is the on-screen size of one local unit.
  static void Build(GlFontAtlas& atlas, const Block& block, float pixelsPerUnit, const ToWorld& toWorld,
                    std::vector<GlVertex>& out);
  // Width of a line in local units at a font size.
  static float Width(GlFontAtlas& atlas, const std::string& line, float fontSize, float pixelsPerUnit, bool bold);
  // Lines of `text`, broken at newlines and, with a width above 0, at spaces to fit it.
  static std::vector<std::string> Wrap(GlFontAtlas& atlas, const std::string& text, float fontSize, float width);
  // The text without the rich-text tags the interface knows, and the colour each remaining byte
  // gets from the colour tags around it.
  static std::string ParseRichText(const std::string& text, const Color& base, std::vector<Color>& colors);
};

}  // namespace engine
