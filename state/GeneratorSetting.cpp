/*
 * Asks the settings loader for the generator table by resource name on every call.
 */
#include "state/GeneratorSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/GeneratorConfig.h"

GeneratorSetting* GeneratorSetting::Instance() { return engine::LoadSettings<GeneratorSetting>(kResourceName); }

NZ_SETTINGS_TEXT(GeneratorSetting);
NZ_SETTINGS_TEXT(GeneratorConfig);
