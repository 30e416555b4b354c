/*
 * Builds the preloading window from the shared loading look and a caption.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPreloading.h"

using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildPreloading() {
  auto* w = WindowRoot<UIPreloading>("Preloading");
  engine::Transform* root = &w->transform();
  LoadingLook(root, 360);
  w->Label_Txt = LocalText("Label_Txt", root, "1101", 34, Vector2(0, -300), Vector2(520, 60));
  // Both fields refer to the same canvas group, so a change made through one shows through the
  // other. WindowRoot must have set m_CanvasGroup by now.
  w->m_Group = w->m_CanvasGroup;
  return &w->gameObject();
}
