/*
 * Fetches the vacuum table through LoadSettings on every call, keeping no pointer.
 */
#include "state/VacuumSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/VacuumConfig.h"

VacuumSetting* VacuumSetting::Instance() { return engine::LoadSettings<VacuumSetting>(kResourceName); }

NZ_SETTINGS_TEXT(VacuumSetting);
NZ_SETTINGS_TEXT(VacuumConfig);
