/*
 * Builds the network warning: an icon and a localized message on a panel. It binds no click of its
 * own and stores no widget in UINetWarning.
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
#include "ui/UINetWarning.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildNetWarning() {
  auto* w = WindowRoot<UINetWarning>("NetWarning");
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(560, 300));
  Picture("Icon", panel, "Texture/UI/Icon_NoNetwork", Vector2(0, 60), Vector2(90, 90));
  // The text spans -120 to 0 and the icon above it starts at 15, so the two don't touch.
  Ink(LocalText("Info", panel, "1030", 28, Vector2(0, -60), Vector2(520, 120)));
  return &w->gameObject();
}
