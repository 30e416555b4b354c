#pragma once
// One counter of the currency bar. A change counts the number up or down over one second of fixed
// steps; a gain with a start position lets icons fly from there into the counter's icon.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class CoinAnimation;

class PlayerInfoCurrency : public engine::Behaviour {
  NZ_COMPONENT(PlayerInfoCurrency, engine::Behaviour)

 public:
  engine::Ref<CoinAnimation> Obj_Anime;
  engine::Ref<engine::Transform> Root_CoinAnime;
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Text> Label_Num;
  engine::Ref<engine::Image> Im_Icon;
  engine::Ref<engine::Image> Im_Add;
  float m_AnimeDuration = 1.0f;
  // Runs once at the end of the next count, then cleared.
  std::function<void()> OnAddAnimeOver;
  engine::RoutineHandle Co_AddAnime;

  void Init(int num);
  // The currency listener: the new total and, for a flight, its start in world space.
  void UpdateNum(int num, std::optional<engine::Vector3> startPos);

 private:
  engine::Routine AddAnime(int num, std::optional<engine::Vector3> startPos);
  void Fly(const engine::Vector3& startPos);
  int ShownNumber() const;
};
