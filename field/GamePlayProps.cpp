#include "field/GamePlayProps.h"

NZ_DEFINE_COMPONENT(GamePlayProps) {}
