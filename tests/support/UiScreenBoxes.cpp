/*
 * Turns draw items into screen rectangles that tests can compare. A point is given as fractions of
 * the item's rectangle, placed in the world from its corners, then projected through the camera of
 * its root canvas. BoxOnScreen does this for two opposite corners and clips the result; GlyphBox
 * works out which fractions the text fills and hands them on to it.
 */
#include "support/UiScreenBoxes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace nztest {

ScreenBox ScreenBox::Clip(const ScreenBox& o) const {
  // Boxes that do not meet give a negative size: 0 to 10 against 20 to 30 runs from 20 to 10,
  // width -10, which empty() reports as empty.
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

bool ScreenBox::Overlaps(const ScreenBox& o) const {
  const ScreenBox c = Clip(o);
  return c.width() > 1.0f && c.height() > 1.0f;
}

std::string ScreenBox::Show() const {
  std::ostringstream s;
  s << "[" << std::lround(x0) << "," << std::lround(y0) << " - " << std::lround(x1) << "," << std::lround(y1) << "]";
  return s.str();
}

bool IsUnder(const SceneObject* o, const SceneObject* root) {
  // A null object skips the loop and gives false.
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

std::string PathBelow(const SceneObject* o, const SceneObject* root) {
  std::string path = o->name();
  // Starts at the parent, so asking for root below itself never meets root and gives its whole
  // path.
  for (const Transform* t = o->transform().parent(); t && &t->gameObject() != root; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

namespace {
Camera* CameraOf(const UiDrawItem& item) {
  Canvas* root = item.rootCanvas.get();
  if (!root || root->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera() ? root->worldCamera() : Camera::main();
}

Vector2 ScreenAt(const UiDrawItem& item, float s, float t) {
  const auto& c = item.worldCorners;  // bottom-left, top-left, top-right, bottom-right
  // s runs along the bottom edge and t up the left one, so the item's rotation and scale are
  // followed.
  const Vector3 p = c[0] + (c[3] - c[0]) * s + (c[1] - c[0]) * t;
  return RectTransformUtility::WorldToScreenPoint(CameraOf(item), p);
}
}  // namespace

ScreenBox BoxOnScreen(const UiDrawItem& item, float s0, float t0, float s1, float t1) {
  const Vector2 a = ScreenAt(item, s0, t0), b = ScreenAt(item, s1, t1);
  ScreenBox box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (item.hasClip) {
    const Rect& r = item.screenClipRect;
    box = box.Clip({r.xMin(), r.yMin(), r.xMax(), r.yMax()});
  }
  return box;
}

ScreenBox GlyphBox(const UiDrawItem& item, const Text& text) {
  RectTransform* rt = text.rectTransform();
  const Rect r = rt->rect();
  // The fractions below divide by these sizes.
  if (r.width <= 0 || r.height <= 0) return {};
  const int size = text.resolvedFontSize();
  const bool wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
  const std::vector<std::string> lines = text.Lines(size, wrap ? r.width : 0.0f);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, Text::MeasureWidth(l, size));
  float h = static_cast<float>(lines.size()) * text.lineHeight(size);
  if (wrap) w = std::min(w, r.width);
  if (text.verticalOverflow() == Text::VerticalWrapMode::Truncate) h = std::min(h, r.height);
  const int a = static_cast<int>(text.alignment());
  // Alignment 5 gives fx 1 and fy 0.5, the right middle. In a rectangle 200 wide, a text 80 wide
  // then spans 0.6 to 1; one 300 wide, centred and free to overflow, spans -0.25 to 1.25.
  const float fx = (a % 3) * 0.5f, fy = 1.0f - (a / 3) * 0.5f;  // left/centre/right, upper/middle/lower
  const float x0 = (r.width - w) * fx / r.width, y0 = (r.height - h) * fy / r.height;
  return BoxOnScreen(item, x0, y0, x0 + w / r.width, y0 + h / r.height);
}

bool IsBlank(const std::string& s) {
  // An empty string is blank too. The unsigned char keeps isspace defined for bytes above 127.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace nztest
