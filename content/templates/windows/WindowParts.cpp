/*
 * Builds the common pieces of a window from the uibuild helpers and returns the part a caller is
 * likely to go on with, such as the panel's rect, the button or the logo. The functions keep no
 * state; each one adds its objects under the parent it is given.
 */
#include "content/templates/windows/WindowParts.h"

#include "content/templates/UIBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::Vector2;

namespace uibuild {

namespace {
const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
}  // namespace

engine::Image* Backdrop(engine::Transform* parent, const std::string& name) {
  engine::RectTransform* rt = Stretch(name, parent);
  return AddImage(rt->gameObject(), "Generated/Solid", kDim);
}

engine::RectTransform* Panel(engine::Transform* parent, Vector2 size, const std::string& name) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(0, 0), size);
  AddCard(rt->gameObject(), "Texture/UI/Panel_Window", kPanelColor);
  return rt;
}

engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& key, Vector2 pos,
                           Vector2 size) {
  // The label is created under the button with the button's own size, so the caption has the whole
  // face to sit in.
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, size);
  LocalText("Label", &button->transform(), key, 30, Vector2(0, 0), size);
  return button;
}

engine::Button* CloseButton(engine::RectTransform* panel, engine::SceneObject& window, const std::string& type,
                            const std::string& method) {
  // The size is read once, so a panel must have its final size before this call. A panel of 800 by
  // 600 gives the button the offset (360, 260).
  const Vector2 size = panel->sizeDelta();
  engine::Button* close =
      Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(size.x / 2 - 40, size.y / 2 - 40), Vector2(72, 72));
  BindVoid(close, &window, type, method);
  return close;
}

engine::Image* LoadingLook(engine::Transform* root, float logoSize) {
  AddImage(Stretch("Background", root)->gameObject(), "Texture/UI/Background_City", Color::white);
  return Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 200), Vector2(logoSize, logoSize));
}

}  // namespace uibuild
