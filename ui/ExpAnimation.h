#pragma once
// A flying text label, the twin of the coin flight; the game does not use it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Text;
}

class ExpAnimation : public engine::Behaviour {
  NZ_COMPONENT(ExpAnimation, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Label_txt;
  float Duration = 0.5f;
  std::function<void()> OnEnd;

  void Play(const std::string& txt, engine::Vector3 startLocal, engine::Vector3 endLocal, std::function<void()> onEnd);

 private:
  engine::Routine Fly(engine::Vector3 start, engine::Vector3 end);
};
