#pragma once
// The four-step first-play tutorial on the application object, for now its set-up and its counter:
// added at start-up while steps remain, with the stored step loaded when it starts; finishing the
// current step advances and stores it. The markers and showcases of a shown step join later.
#include "engine/core/Component.h"

class GuideManager : public engine::Behaviour {
  NZ_COMPONENT(GuideManager, engine::Behaviour)

 public:
  enum EStep : int { MoveToSell = 0, MoveToUpgrade = 1, DoUpgrade = 2, MoveToMap = 3 };
  static constexpr int kStepCount = 4;

  // Adds the component to the application object while "_GuideStep_" is below the step count.
  static void InitGuide();
  static GuideManager* Instance();

  int guideStep = 0;
  int nowStep = -1;

  // Shows the step when it is the current one and not shown yet; nothing without a tutorial.
  static void CheckStep(EStep step);
  // Finishes the step when it is the current one; nothing without a tutorial.
  static void CheckFinish(EStep step);
  void DoStep(EStep step);
  void DoFinish(EStep step);

  void Awake() override;
  void Start() override;
};
