/*
 * Awake asks the object to outlive scene loads, so one call lasts.
 */
#include "state/DontDestroy.h"

#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(DontDestroy) {}

void DontDestroy::Awake() { gameObject().DontDestroyOnLoad(); }
