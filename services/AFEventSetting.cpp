#include "services/AFEventSetting.h"

void AFEventSetting::TrackLogin() {}
