/*
 * Builds the launch loading window: the loading look shared with the preloading window, a progress
 * bar and a caption. The logo and the bar are stored in fields of the UILaunchLoading component.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UILaunchLoading.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildLaunchLoading() {
  auto* w = WindowRoot<UILaunchLoading>("LaunchLoading");
  engine::Transform* root = &w->transform();
  w->Im_Logo = LoadingLook(root, 420);
  w->m_Slider = BarSlider("m_Slider", root, Vector2(0, -360), Vector2(520, 36), Color(1, 1, 1, 0.5f), 0.0f);
  // Its top is at -395, 17 below the bar's lower edge at -378.
  LocalText("Label_Loading", root, "1101", 30, Vector2(0, -420), Vector2(520, 50));
  return &w->gameObject();
}
