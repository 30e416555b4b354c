/*
 * Registers DebugUILine with the component system and gives it an empty constructor.
 */
#include "state/DebugUILine.h"

NZ_DEFINE_COMPONENT(DebugUILine) {}
