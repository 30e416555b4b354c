#pragma once
// One generator tier in the generator window's list. Tiers are owned in order: the owned ones show
// their finish mark (the one in use also its highlight), only the next one can be bought, with
// diamonds, and every later one shows a lock. Buying replaces the generator model on the truck.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GeneratorConfig;

class GeneratorCoin : public engine::Behaviour {
  NZ_COMPONENT(GeneratorCoin, engine::Behaviour)

 public:
  engine::Ref<engine::Image> Im_Icon;
  engine::Ref<engine::Image> Im_Select;
  engine::Ref<engine::Image> Im_Finish;
  engine::Ref<engine::Button> Btn_Buy;
  engine::Ref<engine::Button> Btn_Lock;
  engine::Ref<engine::Text> Label_Name;
  engine::Ref<engine::Text> Label_Info;
  engine::Ref<engine::Text> Label_Buy;
  engine::Ref<GeneratorConfig> m_Config;

  void Init(GeneratorConfig* config);
  void UpdateState();
  void ButtonEvent_Buy();
};
