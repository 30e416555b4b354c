/*
 * Declares the effect's strength as a field of the component.
 */
#include "engine/anim/MeshBendEffect.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshBendEffect) { t.Field("strength", &MeshBendEffect::strength); }

}  // namespace engine
