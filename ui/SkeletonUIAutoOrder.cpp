#include "ui/SkeletonUIAutoOrder.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "ui/UIWindowBase.h"

NZ_DEFINE_COMPONENT(SkeletonUIAutoOrder) { t.Field("offsetOrder", &SkeletonUIAutoOrder::offsetOrder); }

void SkeletonUIAutoOrder::Start() {
  UIWindowBase* window = GetComponentInParent<UIWindowBase>(true);
  if (!window) return;
  const int order = window->Depth() + offsetOrder;
  // The skeleton renderer keeps its own sorting; a plain mesh renderer has the renderer's.
  if (auto* skeleton = GetComponent<engine::SkeletonRenderer>()) skeleton->SetSortingOrder(order);
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetSortingOrder(order);
}
