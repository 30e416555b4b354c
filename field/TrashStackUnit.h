#pragma once
// A stack of trash pieces that pays diamonds once it has been sucked away. For now it counts the
// pieces taken from it; its diamonds and shaking join later.
#include "engine/core/Component.h"

class TrashStackUnit : public engine::Behaviour {
  NZ_COMPONENT(TrashStackUnit, engine::Behaviour)

 public:
  int removedNum = 0;
  // One of the stack's pieces was sucked or swallowed.
  void RemoveTrash();
};
