#pragma once
// A designer-made curve as a settings asset (content/resources/AnimationCurves/<name>.json):
//   {"curve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...],
//              "interpolation": 0}}
// with interpolation 0 Hermite, 1 Linear, 2 Constant (default Hermite) and tangents default 0.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/JsonAsset.h"

namespace BRISEL {

class AnimationCurveAsset : public engine::JsonAsset {
 public:
  // The engine curve, read from and written to its JSON value.
  struct Curve : engine::AnimationCurve {
    nlohmann::ordered_json ToJsonValue() const;
    // False (curve unchanged) for a value that is not a curve.
    bool FromJsonValue(const nlohmann::ordered_json& j);
  };

  Curve curve;

  template <class V>
  void Visit(V& v) {
    v("curve", curve);
  }
};

}  // namespace BRISEL
