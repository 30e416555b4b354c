#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void Collect(Transform& t, std::vector<SceneObject*>& out) {
  SceneObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  for (Transform* c : t.children()) Collect(*c, out);
  bool controls = false;
  for (auto& c : o.components())
    if ((SceneObject::As<LayoutGroup>(c.get()) || SceneObject::As<ContentSizeFitter>(c.get())) && c->enabled()) controls = true;
  if (controls) out.push_back(&o);
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
  ScratchVector<SceneObject*> scratch;
  std::vector<SceneObject*>& nodes = *scratch;
  Collect(root, nodes);
  if (nodes.empty()) return;
  for (int round = 0; round < 4; ++round) {
    bool changed = false;
    for (SceneObject* o : nodes) {
      o->ForEachComponent<ContentSizeFitter>([&](ContentSizeFitter& f) {
        if (f.enabled()) changed = f.SetLayout() || changed;
      });
      o->ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
        if (g.enabled()) changed = g.SetLayout() || changed;
      });
    }
    if (!changed) break;
  }
}

}  // namespace engine
