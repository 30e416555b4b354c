/*
 * Settles the layout of a subtree in two stages. Collect() walks it once and lists the objects
 * with an enabled fitter or group, and Rebuild() then runs SetLayout() over that same list in
 * rounds.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiComponentKinds.h"

namespace engine {

namespace {
void Collect(Transform& t, std::vector<SceneObject*>& out, std::vector<Selectable*>* selectables) {
  SceneObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  // Objects without the kLaidOut kind skip the component scans, but the walk still goes below
  // them.
  if (!(UiComponentKinds::Of(o) & UiComponentKinds::kLaidOut)) {
    for (Transform* c : t.children()) Collect(*c, out, selectables);
    return;
  }
  if (selectables) o.ForEachComponent<Selectable>([&](Selectable& s) { selectables->push_back(&s); });
  for (Transform* c : t.children()) Collect(*c, out, selectables);
  // One climb of each enabled component's type chain answers both questions.
  static const TypeInfo* const group = &LayoutGroup::StaticType();
  static const TypeInfo* const fitter = &ContentSizeFitter::StaticType();
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    for (const TypeInfo* type = &c->GetType(); type; type = type->Base()) {
      if (type == group || type == fitter) {
        // Pushed after its children and once only, however many fitters and groups it has.
        out.push_back(&o);
        return;
      }
    }
  }
}
}  // namespace

bool LayoutRebuilder::Rebuild(RectTransform& root, std::vector<Selectable*>* selectables) {
  ScratchVector<SceneObject*> scratch;
  std::vector<SceneObject*>& nodes = *scratch;
  Collect(root, nodes, selectables);
  if (nodes.empty()) return true;
  bool changed = false;
  for (int round = 0; round < 4; ++round) {
    changed = false;
    for (SceneObject* o : nodes) {
      o->ForEachComponent<ContentSizeFitter>([&](ContentSizeFitter& f) {
        // SetLayout() stands left of the || so it still runs once `changed` is true.
        if (f.enabled()) changed = f.SetLayout() || changed;
      });
      o->ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
        if (g.enabled()) changed = g.SetLayout() || changed;
      });
    }
    // If round 0 moves something and round 1 doesn't, the loop ends with false in `changed` and
    // Rebuild() returns true.
    if (!changed) break;
  }
  return !changed;
}

}  // namespace engine
