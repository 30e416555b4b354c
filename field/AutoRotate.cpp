/*
 * Scales speed by the frame time, so the spin rate does not depend on the frame rate.
 */
#include "field/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

NZ_DEFINE_COMPONENT(AutoRotate) { t.Field("speed", &AutoRotate::speed); }

void AutoRotate::Update() { transform().Rotate(speed * engine::Time::deltaTime(), engine::Space::Self); }
