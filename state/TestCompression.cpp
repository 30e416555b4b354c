/*
 * Supplies the component's out-of-line definition, whose body does nothing.
 */
#include "state/TestCompression.h"

NZ_DEFINE_COMPONENT(TestCompression) {}
