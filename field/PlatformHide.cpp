/*
 * Deactivates its object on waking unless the running edition equals IgnorePlatform.
 */
#include "field/PlatformHide.h"

#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(PlatformHide) { t.Field("IgnorePlatform", &PlatformHide::IgnorePlatform); }

void PlatformHide::Awake() {
  if (GameSetting::AppPlatform() != IgnorePlatform) gameObject().SetActive(false);
}
