/*
 * Builds a root object with no parent, created with a rect transform from the start, then returns
 * its canvas after switching that canvas to overlay mode.
 */
#include "support/OverlayCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace nztest {

engine::Canvas* MakeOverlayCanvas() {
  using namespace engine;
  SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
  root->AddComponent<CanvasScaler>();
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  return canvas;
}

}  // namespace nztest
