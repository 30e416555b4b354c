#pragma once
// One interface element under a screen point, as the event system's hit test reports it.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Graphic;
class Camera;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Camera> eventCamera;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingOrder = 0;
  // Position in draw order (higher is drawn later, so on top).
  int depth = -1;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
