/*
 * Registers the column layout group, which adds no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

NZ_DEFINE_COMPONENT(VerticalLayoutGroup) {}

}  // namespace engine
