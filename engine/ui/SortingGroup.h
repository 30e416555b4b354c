#pragma once
// Gives something drawn outside the canvases (skeletal art, particles) a sorting order in the
// interface's order space: it draws as its own batch among the canvases' batches.
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class SortingGroup : public Behaviour {
  NZ_COMPONENT(SortingGroup, Behaviour)

 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { UiChanges::Set(sortingOrder_, order); }

  void Awake() override;
  // Switching on or off adds or drops a batch in the draw order.
  void OnEnable() override { UiChanges::Note(); }
  void OnDisable() override { UiChanges::Note(); }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
