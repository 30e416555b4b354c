#pragma once
// How an immediate-mode label is drawn.
#include "engine/core/Color.h"
#include "engine/render/TextAnchor.h"

namespace engine {

struct GUIStyle {
  Color textColor = Color::white;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;  // 0: the default size
  bool wordWrap = false;
};

}  // namespace engine
