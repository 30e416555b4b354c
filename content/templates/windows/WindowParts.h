#pragma once
// Pieces the game's windows share: the dimmed backdrop, the panel, captioned and close buttons, and
// the loading screens' look.
#include <string>

#include "content/templates/UIBuild.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace uibuild {

// A full-screen backdrop that takes the clicks meant for what lies below.
engine::Image* Backdrop(engine::Transform* parent, const std::string& name = "Background");
engine::RectTransform* Panel(engine::Transform* parent, engine::Vector2 size, const std::string& name = "Panel");
engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& key,
                           engine::Vector2 pos, engine::Vector2 size = engine::Vector2(260, 84));
// A close button in a panel's top right corner.
engine::Button* CloseButton(engine::RectTransform* panel, engine::SceneObject& window, const std::string& type,
                            const std::string& method);
// The loading screens' look: the sky-blue full-screen background and the game's logo above the
// middle, `logoSize` across. Returns the logo.
engine::Image* LoadingLook(engine::Transform* root, float logoSize);

}  // namespace uibuild
