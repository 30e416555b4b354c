#pragma once
// Which kinds of interface component an object has, worked out from its components' types once and
// kept on the object (SceneObject::componentsNote) until a component is added or removed. The
// interface's tree walks pass over the components of an object that has none of the kinds they
// look for: most objects of an interface tree are plain rectangles.
#include <cstdint>

namespace engine {

class SceneObject;

class UiComponentKinds {
 public:
  enum : std::uint8_t {
    kDrawn = 1,     // a canvas, canvas group, rect mask, graphic or interface particle system
    kLaidOut = 2,   // a selectable, layout group or content size fitter
  };
  // The kinds `o` has, enabled or not.
  static std::uint8_t Of(const SceneObject& o);
};

}  // namespace engine
