/*
 * Walks from an object up through its parents, visiting the enabled CanvasGroups, to decide
 * whether that object may be interacted with.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

NZ_DEFINE_COMPONENT(CanvasGroup) {
  t.Field("m_Alpha", &CanvasGroup::alpha_)
      .Field("m_Interactable", &CanvasGroup::interactable_)
      .Field("m_BlocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("m_IgnoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

namespace {
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
  // A disabled group is skipped entirely, so its ignoreParentGroups does not end the walk either.
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
      if (!g.isActiveAndEnabled()) return;
      f(g);
      if (g.ignoreParentGroups()) stop = true;
    });
    // Tested after the whole object has been visited, so other groups beside the one that ignores
    // its parents still count.
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
  return ok;
}

}  // namespace engine
