#pragma once
// The four-step first-play tutorial on the application object: go to the truck's sell machine, go
// to the upgrade machine, buy an upgrade, go to the level-map machine. The play field (through
// GuideSteps) and the windows report their moments: CheckStep shows a step, CheckFinish ends it; only
// the stored current step reacts, so the steps happen in order, once each, across launches. A shown
// step flies the camera to its machine (with a tip for some), points a ground arrow at it and
// floats an arrow above it; the upgrade step puts a hand over the first upgrade's price.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "state/GuideSteps.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class GuideManager : public engine::Behaviour {
  NZ_COMPONENT(GuideManager, engine::Behaviour)

 public:
  using EStep = GuideSteps::EStep;
  static constexpr EStep MoveToSell = GuideSteps::MoveToSell;
  static constexpr EStep MoveToUpgrade = GuideSteps::MoveToUpgrade;
  static constexpr EStep DoUpgrade = GuideSteps::DoUpgrade;
  static constexpr EStep MoveToMap = GuideSteps::MoveToMap;
  static constexpr int kStepCount = 4;
  static constexpr const char* kStepKey = "_GuideStep_";

  // Adds the component to the application object while "_GuideStep_" is below the step count.
  static void InitGuide();
  static GuideManager* Instance();

  int guideStep = 0;
  // The step whose markers are shown; -1 for none.
  int nowStep = -1;
  engine::Ref<engine::Transform> guideArrow;
  engine::Ref<engine::Transform> machineArrow;
  engine::Ref<engine::Transform> arrowTarget;
  engine::Ref<engine::SceneObject> guideHand;

  // Shows the step when it is the current one and not shown yet; nothing without a tutorial.
  static void CheckStep(EStep step);
  // Finishes the step when it is the current one; nothing without a tutorial.
  static void CheckFinish(EStep step);
  void DoStep(EStep step);
  void DoFinish(EStep step);
  // Points the ground arrow at `target`; none hides it.
  void SetArrowTarget(engine::Transform* target);
  // Shows the floating arrow at `position`; none hides it.
  void SetMachineArrow(std::optional<engine::Vector3> position);

  void Awake() override;
  void Update() override;
};
