/*
 * Registers the component with no fields or methods listed.
 */
#include "state/SpriteRAutoCollider.h"

NZ_DEFINE_COMPONENT(SpriteRAutoCollider) {}
