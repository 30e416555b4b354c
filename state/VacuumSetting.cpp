#include "state/VacuumSetting.h"

#include "state/VacuumConfig.h"

VacuumSetting* VacuumSetting::Instance() { return engine::LoadSettings<VacuumSetting>(kResourceName); }
