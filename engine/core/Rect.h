#pragma once
// 2D rectangle from a corner (x, y) and a size; y grows upwards like the rest of the engine.
// Width and height may be negative (an inverted rect); the "allowInverse" overloads handle those.
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Edge setters move one edge and keep the opposite one in place.
  constexpr void SetXMin(float value) {
    float oldMax = xMax();
    x = value;
    width = oldMax - x;
  }
  constexpr void SetYMin(float value) {
    float oldMax = yMax();
    y = value;
    height = oldMax - y;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rect, keeping its size.
  constexpr void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
  constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
  constexpr void Set(float nx, float ny, float w, float h) { x = nx; y = ny; width = w; height = h; }

  // Half-open: the min edges are inside, the max edges are not, so tiled rects never share a point.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Contains(const Vector2& p, bool allowInverse) const {
    return allowInverse ? Normalised().Contains(p) : Contains(p);
  }
  // True when the interiors overlap; rects sharing only an edge do not.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
    return allowInverse ? Normalised().Overlaps(o.Normalised()) : Overlaps(o);
  }

  // (0,0) is the min corner, (1,1) the max corner; coordinates are clamped to the rect.
  static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& normalized) {
    return {Mathf::Lerp(r.x, r.xMax(), normalized.x), Mathf::Lerp(r.y, r.yMax(), normalized.y)};
  }
  static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& point) {
    return {Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y)};
  }

  // Exact comparison: rects are layout values, not results of lossy arithmetic.
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

 private:
  // Same area with non-negative width and height.
  constexpr Rect Normalised() const {
    Rect r = *this;
    if (r.width < 0.0f) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0.0f) { r.y += r.height; r.height = -r.height; }
    return r;
  }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
