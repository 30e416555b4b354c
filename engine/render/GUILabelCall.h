#pragma once
// One immediate-mode label drawn this frame. The rectangle is in screen pixels with the origin at
// the top left, as immediate-mode drawing measures it.
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/GUIStyle.h"

namespace engine {

struct GUILabelCall {
  Rect position;
  std::string text;
  GUIStyle style;
};

}  // namespace engine
