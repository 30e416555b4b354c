#include "engine/render/MeshRenderer.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshRenderer) {}

}  // namespace engine
