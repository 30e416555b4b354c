#pragma once
// Designer-made curves by name: every curve asset in the resource folder "AnimationCurves",
// loaded on first use.
#include <string>
#include <vector>

#include "base/PerRun.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "state/AnimationCurveAsset.h"

namespace BRISEL {

class TweenCurveUtils {
 public:
  // The loaded assets, in file-name order; the folder is read again while this is empty.
  static const std::vector<engine::Ref<AnimationCurveAsset>>& CurveAssets();
  // The first asset of that name, or none.
  static AnimationCurveAsset* Get(const std::string& name);
  // That asset's curve, or none.
  static const engine::AnimationCurve* GetCurve(const std::string& name);

 private:
  static PerRun<std::vector<engine::Ref<AnimationCurveAsset>>> _curveAssets;
};

}  // namespace BRISEL
