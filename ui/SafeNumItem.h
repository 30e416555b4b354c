#pragma once
// One digit cell of the safe's dial window: a secret digit, shown on its label, a mark for the
// cell to match now and one for a solved cell; a wrong digit shakes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

class SafeNumItem : public engine::Behaviour {
  NZ_COMPONENT(SafeNumItem, engine::Behaviour)

 public:
  engine::Ref<engine::Image> Im_Select;
  engine::Ref<engine::Image> Im_Finish;
  engine::Ref<engine::Text> Label_Num;
  engine::Ref<engine::Animation> m_Ani;
  int Number = -1;

  void SetIsSelect(bool on);
  void SetIsFinish(bool on);
  void InitNumber(int num);
  // True on the cell's digit; otherwise the cell shakes.
  bool CheckNumber(int num);
};
