/*
 * Loads the analytics tokens from the settings resource named "Analytics Setting".
 */
#include "services/AnalyticsSetting.h"

#include "engine/core/JsonRecord.h"

AnalyticsSetting* AnalyticsSetting::Instance() { return engine::LoadSettings<AnalyticsSetting>("Analytics Setting"); }

NZ_SETTINGS_TEXT(AnalyticsSetting);
