#pragma once
// Group settings for a subtree: alpha multiplies down (stopping at a group that ignores its
// parents), and interactable / blocksRaycasts must hold on every group up to there.
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Behaviour {
  NZ_COMPONENT(CanvasGroup, Behaviour)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { UiChanges::Set(interactable_, on); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { UiChanges::Set(blocksRaycasts_, on); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { UiChanges::Set(ignoreParentGroups_, on); }

  // Whether every group over an object (itself included) lets it be interacted with.
  static bool AllowsInteraction(const SceneObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
