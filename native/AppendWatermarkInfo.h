#pragma once
// The pending watermark job of the capture helper: the template shown over the next capture, how
// long to wait before reading it, the main camera's depth to restore, and who gets the image.
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

struct AppendWatermarkInfo {
  bool NeedAppendWatermark = false;
  float WaitTime = 1.0f;
  engine::Ref<engine::SceneObject> CurWatermarkTemp;
  float UICameraDepth = 0.0f;
  std::function<void(engine::Texture2D*)> OnAppendWatermarkOver;
};
