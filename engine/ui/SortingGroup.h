#pragma once
// Gives something drawn outside the canvases (skeletal art, particles) a sorting order in the
// interface's order space: it draws as its own batch among the canvases' batches.
#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Behaviour {
  NZ_COMPONENT(SortingGroup, Behaviour)

 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void Awake() override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
