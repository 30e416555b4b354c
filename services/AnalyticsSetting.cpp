#include "services/AnalyticsSetting.h"

AnalyticsSetting* AnalyticsSetting::Instance() { return engine::LoadSettings<AnalyticsSetting>("Analytics Setting"); }
