#pragma once
// A heap of pieces tagged "TrashStack" that hides diamonds. Each of its pieces that is swallowed is
// reported here; once enough are gone it pays its diamonds at once, shows its diamond models
// vanishing one after another and opens the diamond-multiplier reel for the same amount.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

class TrashStackUnit : public engine::Behaviour {
  NZ_COMPONENT(TrashStackUnit, engine::Behaviour)

 public:
  // The tracking source code of a stack's diamonds.
  static constexpr int kDiamondSource = 8;

  std::vector<engine::Ref<engine::SceneObject>> trashes;
  std::vector<engine::Ref<engine::SceneObject>> diamondObj;
  int diamondNum = 3;
  int finishNum = 10;
  int totalNum = 0;
  bool b_IsGet = false;

  // One of the stack's pieces was sucked or swallowed.
  void RemoveTrash();

 private:
  // Hosted by the level manager, so that it outlives the hidden stack.
  static engine::Routine DiamondRoutine(std::vector<engine::Ref<engine::SceneObject>> diamonds, int diamondNum,
                                        std::optional<engine::Vector3> from);
  static void HideDiamond(const std::vector<engine::Ref<engine::SceneObject>>& diamonds, float elapsed);
  static void PayDiamonds(int diamondNum, std::optional<engine::Vector3> from);
  std::optional<engine::Vector3> FlightOrigin() const;
};
