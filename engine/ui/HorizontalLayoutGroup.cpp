/*
 * Registers the row layout group, which adds no fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

NZ_DEFINE_COMPONENT(HorizontalLayoutGroup) {}

}  // namespace engine
