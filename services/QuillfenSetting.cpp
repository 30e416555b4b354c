#include "services/QuillfenSetting.h"

QuillfenSetting* QuillfenSetting::Instance() { return engine::LoadSettings<QuillfenSetting>("Quillfen Setting"); }
