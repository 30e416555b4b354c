#include "field/GamePlayProps.h"

NZ_DEFINE_COMPONENT(GamePlayProps) { t.Field("b_IsOpen", &GamePlayProps::b_IsOpen); }
