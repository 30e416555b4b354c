/*
 * Acts once, at start, and only when the native layer reports Android notch support and a window
 * manager exists.
 */
#include "ui/IgnoreXAdaptive.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "native/BZNative.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(IgnoreXAdaptive) {}

void IgnoreXAdaptive::Start() {
  if (!BRISEL::BZNative::Instance().IsAndroidNotchSupport() || !UIManager::Instance()) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->SetOffsetMax(engine::Vector2(0, 107));
}
