/*
 * Ties a skeleton's lifetime to its component: waking or receiving new data leads to Initialize,
 * which builds the skeleton and then tells the listeners.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

NZ_DEFINE_COMPONENT(SkeletonRenderer) { t.Field("skeletonData", &SkeletonRenderer::skeletonData); }

void SkeletonRenderer::Awake() {
  if (!GetComponent<MeshRenderer>()) gameObject().AddComponent<MeshRenderer>();
  Initialize();
}

void SkeletonRenderer::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
  skeletonData = std::move(data);
  Initialize(true);
}

// Without overwrite an existing skeleton stays, so data set before Awake is not built twice. Null
// data drops the skeleton and raises no event.
void SkeletonRenderer::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  if (!skeletonData) {
    skeleton_.reset();
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(skeletonData);
  onRebuild_.Raise(*this);
}

void SkeletonRenderer::SetSortingOrder(int order) {
  auto* r = GetComponent<MeshRenderer>();
  if (!r) r = gameObject().AddComponent<MeshRenderer>();
  r->SetSortingOrder(order);
}

}  // namespace engine
