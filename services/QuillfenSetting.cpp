/*
 * Loads the settings asset by its resource name through the engine's settings loader.
 */
#include "services/QuillfenSetting.h"

#include "engine/core/JsonRecord.h"

QuillfenSetting* QuillfenSetting::Instance() { return engine::LoadSettings<QuillfenSetting>("Quillfen Setting"); }

NZ_SETTINGS_TEXT(QuillfenSetting);
