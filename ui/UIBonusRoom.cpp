#include "ui/UIBonusRoom.h"

NZ_DEFINE_COMPONENT(UIBonusRoom) {}
