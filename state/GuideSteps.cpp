/*
 * Holds one pair of callbacks for the whole program; a second Install replaces both.
 */
#include "state/GuideSteps.h"

#include <utility>

namespace {
struct Reports {
  GuideSteps::Report step;
  GuideSteps::Report finish;
};

Reports& Installed() {
  static Reports reports;
  return reports;
}
}  // namespace

void GuideSteps::Install(Report onStep, Report onFinish) {
  Installed() = Reports{std::move(onStep), std::move(onFinish)};
}

void GuideSteps::CheckStep(EStep step) {
  // Calling an empty std::function would throw, hence the test.
  if (Installed().step) Installed().step(step);
}

void GuideSteps::CheckFinish(EStep step) {
  if (Installed().finish) Installed().finish(step);
}
