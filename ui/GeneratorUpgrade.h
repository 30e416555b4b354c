#pragma once
// One upgrade row of the generator window: speed, sale price or storage, raised one level at a
// time for diamonds. It shows only the next price and a level bar with a tick per level; the
// levels live in the generator's saved record.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GeneratorUpgrade : public engine::Behaviour {
  NZ_COMPONENT(GeneratorUpgrade, engine::Behaviour)

 public:
  enum class EUpgrade : int { None = 0, Speed = 1, Price = 2, Storage = 3 };
  // The length of the level bar, in interface units.
  static constexpr float kBarLength = 553.0f;

  EUpgrade ItemType = EUpgrade::None;
  engine::Ref<engine::Text> Label_Money;
  engine::Ref<engine::Button> Btn_Upgrade;
  engine::Ref<engine::Button> Btn_Max;
  engine::Ref<engine::Image> ProgressFill;
  engine::Ref<engine::RectTransform> Obj_Line;
  std::vector<engine::Ref<engine::RectTransform>> List_Line;
  int nextMoney = 0;
  int nowLv = 0;
  int maxLv = 0;

  void Init();
  void UpdateData();
  void UpdateButton();
  void DoUpgrade();
  void ButtonEvent_Upgrade();

  void Start() override;
};
