#pragma once
// An authoring aid: in the editor it sizes the object's 2D box to its sprite. Nothing at run time.
#include "engine/core/Component.h"

class SpriteRAutoCollider : public engine::Behaviour {
  NZ_COMPONENT(SpriteRAutoCollider, engine::Behaviour)
};
