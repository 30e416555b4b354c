#pragma once
// One drawable interface element as the renderer reads it, in draw order.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiDrawKind.h"

namespace engine {

class Component;
class SceneObject;
class Canvas;

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Custom;
  Ref<Component> source;  // the graphic, particle system or sorting group
  Ref<SceneObject> object;
  Ref<Canvas> rootCanvas;  // none for sources outside canvases
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> worldCorners;
  // The graphic's colour times its transition tint, with the alpha of its canvas groups applied.
  Color color = Color::white;
  float groupAlpha = 1.0f;
  // Intersection of the rectangle masks above it, in the root canvas's local space and in pixels.
  bool hasClip = false;
  Rect clipRect;
  Rect screenClipRect;
  bool culled = false;  // wholly outside its clip
  int sortingOrder = 0;
  bool raycastTarget = false;  // takes pointer hits (its own flag and its groups')
  bool interactable = true;    // its groups allow interaction
};

}  // namespace engine
