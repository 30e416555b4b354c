#pragma once
// Pixel sizes of texture assets for the interface (raw images, sprite sheets). Texture kinds of other
// modules register themselves here, so the interface never depends on their headers.
#include <functional>
#include <optional>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class TextureSize {
 public:
  using Query = std::function<Vector2(const Object&)>;

  // The size in pixels of a registered texture kind; none for null or unknown kinds.
  static std::optional<Vector2> Of(const Object* texture);

  // Registers a kind with width() and height() accessors.
  template <class T>
  static void Register() {
    Register(std::type_index(typeid(T)), [](const Object& o) {
      const T& t = static_cast<const T&>(o);
      return Vector2(static_cast<float>(t.width()), static_cast<float>(t.height()));
    });
  }
  static void Register(std::type_index type, Query query);
};

}  // namespace engine
