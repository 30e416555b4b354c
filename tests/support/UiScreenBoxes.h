#pragma once
// Where interface elements land on the screen, for tests that judge what a player sees: screen
// rectangles of draw items, the part of a text's rectangle its glyphs take, and object paths.
#include <string>

#include "engine/ui/UiSystem.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace nztest {

// A rectangle in screen pixels (bottom-left origin).
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool empty() const { return width() < 1.0f || height() < 1.0f; }
  ScreenBox Clip(const ScreenBox& o) const;
  // Overlap deeper than a pixel both ways.
  bool Overlaps(const ScreenBox& o) const;
  std::string Show() const;
};

// Whether `o` is `root` or lies under it.
bool IsUnder(const engine::SceneObject* o, const engine::SceneObject* root);
// The object's path below `root` (the whole path for none).
std::string PathBelow(const engine::SceneObject* o, const engine::SceneObject* root);
// Where the part (s0, t0)-(s1, t1) of the item's rectangle lands on the screen, clipped by its mask.
ScreenBox BoxOnScreen(const engine::UiDrawItem& item, float s0 = 0, float t0 = 0, float s1 = 1, float t1 = 1);
// The part of a text's rectangle its glyphs take, by its alignment and lines.
ScreenBox GlyphBox(const engine::UiDrawItem& item, const engine::Text& text);
bool IsBlank(const std::string& s);

}  // namespace nztest
