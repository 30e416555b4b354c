#pragma once
// The first-play tutorial's steps as the play field and the windows report them. The tutorial sits
// above the field (it flies the camera and points into windows), so it hands its two entry points
// in here at start-up; until then a report does nothing, as when no tutorial runs.
#include <functional>

class GuideSteps {
 public:
  enum EStep : int { MoveToSell = 0, MoveToUpgrade = 1, DoUpgrade = 2, MoveToMap = 3 };
  using Report = std::function<void(EStep)>;

  static void Install(Report onStep, Report onFinish);
  // Asks the tutorial to show the step.
  static void CheckStep(EStep step);
  // Asks the tutorial to finish the step.
  static void CheckFinish(EStep step);
};
