/*
 * Registers the component with an empty body, so it adds no behaviour.
 */
#include "base/SortingLayerExposed.h"

NZ_DEFINE_COMPONENT(SortingLayerExposed) {}
