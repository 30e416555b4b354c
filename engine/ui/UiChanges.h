#pragma once
// Running counts of changes to what interface layout and hit tests read: rectangles, the tree
// under rect transforms (objects and components coming, going, switched on or off, moved), and the
// settings of the layout, drawing-order and hit-test components. Layout skips a frame on which the
// count did not move, and hit tests reuse a list while it stands still. Moving an element (its
// position, rotation or scale) is counted apart: layout reads sizes, not places, except where a
// layout group places its children, and a hit-test list reads places only where it clips.
#include <cstdint>
#include <type_traits>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class UiChanges {
 public:
  static void Note() { ++generation_; }
  static void NoteMoved() { ++moves_; }
  // Changes layout reads.
  static std::uint64_t generation() { return generation_; }
  // Moves.
  static std::uint64_t moves() { return moves_; }

  // Writes `value` into `field` and notes the change when they differ (exactly: the vector
  // types' == allows a small error, and layout must see every change).
  template <class T, class V>
  static void Set(T& field, const V& value) {
    if (Same(field, static_cast<const T&>(value))) return;
    field = value;
    Note();
  }

 private:
  template <class T>
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Vector2>) {
      return a.x == b.x && a.y == b.y;
    } else if constexpr (std::is_same_v<T, Vector4>) {
      return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    } else if constexpr (std::is_same_v<T, RectOffset>) {
      return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
    } else {
      return a == b;
    }
  }

  static inline std::uint64_t generation_ = 1;
  static inline std::uint64_t moves_ = 0;
};

}  // namespace engine
