#pragma once
// The booster panel of the in-play screen: one button per timed booster, each hidden until a
// pickup of its booster has gone once. The panel slides in while the player is inside a room (the
// doors set b_IsOpen) and out when they leave.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}
class GamePlayPropsButton;

class GamePlayProps : public engine::Behaviour {
  NZ_COMPONENT(GamePlayProps, engine::Behaviour)

 public:
  // The button template, held inactive inside the panel.
  engine::Ref<engine::SceneObject> Obj_Button;
  engine::Ref<engine::RectTransform> RootRect;
  bool b_IsOpen = false;
  engine::Vector2 defaultPos{0.0f, 0.0f};
  std::map<std::string, engine::Ref<GamePlayPropsButton>> Dic_Button;

  // Boosters that get no button: taken only from pickups, or never running out.
  static bool HasButton(const std::string& key);

  void ShowProps(const std::string& key);
  void Active(bool open) { b_IsOpen = open; }

  void Start() override;
  void Update() override;
};
