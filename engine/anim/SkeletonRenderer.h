#pragma once
// Shows a 2D skeleton on its object. Rebuilding (Initialize, a new skeleton data) makes a fresh
// skeleton in its setup pose and raises OnRebuild, so dressers can re-apply their attachments.
// Drawing and sorting go through the object's mesh renderer (added when missing).
#include <memory>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class SkeletonRenderer : public Behaviour {
  NZ_COMPONENT(SkeletonRenderer, Behaviour)

 public:
  // Declared field (copies share the data).
  std::shared_ptr<SkeletonData> skeletonData;

  void SetSkeletonData(std::shared_ptr<SkeletonData> data);
  // Rebuilds the skeleton (when `overwrite` or none exists) and raises OnRebuild.
  void Initialize(bool overwrite = false);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() const { return skeleton_.get(); }

  void SetSortingOrder(int order);

  Event<SkeletonRenderer&>& OnRebuild() { return onRebuild_; }

  void Awake() override;
  void OnFieldsCopied() override { skeleton_.reset(); }

 private:
  std::unique_ptr<Skeleton> skeleton_;
  Event<SkeletonRenderer&> onRebuild_;
};

}  // namespace engine
