#include "state/GeneratorSetting.h"

#include "state/GeneratorConfig.h"

GeneratorSetting* GeneratorSetting::Instance() { return engine::LoadSettings<GeneratorSetting>(kResourceName); }
