/*
 * Converts an animation curve to and from its JSON value. Reading checks the whole value and
 * builds a separate curve first, and replaces the current one only at the end, so rejected input
 * changes nothing.
 */
#include "state/AnimationCurveAsset.h"

#include <vector>

#include "engine/core/JsonRecord.h"

namespace BRISEL {

namespace {
// A missing number is not an error: out keeps the value it had and the result is true. False means
// the entry exists but is not a number.
bool ReadNumber(const nlohmann::ordered_json& key, const char* name, float& out) {
  auto it = key.find(name);
  if (it == key.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}
}  // namespace

// Writes all four numbers of each key, even those equal to their defaults, and the interpolation
// as its integer value.
nlohmann::ordered_json AnimationCurveAsset::Curve::ToJsonValue() const {
  nlohmann::ordered_json keysJson = nlohmann::ordered_json::array();
  for (const engine::Keyframe& k : keys())
    keysJson.push_back({{"time", engine::JsonRecord::FloatNumber(k.time)},
                        {"value", engine::JsonRecord::FloatNumber(k.value)},
                        {"inTangent", engine::JsonRecord::FloatNumber(k.inTangent)},
                        {"outTangent", engine::JsonRecord::FloatNumber(k.outTangent)}});
  return {{"keys", keysJson}, {"interpolation", static_cast<int>(interpolation())}};
}

bool AnimationCurveAsset::Curve::FromJsonValue(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return false;
  std::vector<engine::Keyframe> keys;
  // A value without "keys" is accepted and gives a curve with no keys.
  if (auto it = j.find("keys"); it != j.end()) {
    if (!it->is_array()) return false;
    for (const auto& keyJson : *it) {
      if (!keyJson.is_object()) return false;
      engine::Keyframe k;
      if (!ReadNumber(keyJson, "time", k.time) || !ReadNumber(keyJson, "value", k.value) ||
          !ReadNumber(keyJson, "inTangent", k.inTangent) || !ReadNumber(keyJson, "outTangent", k.outTangent))
        return false;
      keys.push_back(k);
    }
  }
  auto mode = engine::CurveInterpolation::Hermite;
  if (auto it = j.find("interpolation"); it != j.end()) {
    // Needs a whole number in the JSON: 1 is accepted, while 1.0 and "1" are refused.
    if (!it->is_number_integer()) return false;
    const int m = it->get<int>();
    // The range check must precede the cast, as 3 or -1 would give a mode outside the three listed
    // in the header.
    if (m < 0 || m > 2) return false;
    mode = static_cast<engine::CurveInterpolation>(m);
  }
  // Through AddKey so the keys end up in time order whatever order the file lists them in.
  engine::AnimationCurve built;
  built.SetInterpolation(mode);
  for (const engine::Keyframe& k : keys) built.AddKey(k);
  // Assigns only the engine part of this object, which is all there is to replace, since Curve
  // adds no fields of its own.
  static_cast<engine::AnimationCurve&>(*this) = std::move(built);
  return true;
}

}  // namespace BRISEL

NZ_SETTINGS_TEXT(BRISEL::AnimationCurveAsset);
