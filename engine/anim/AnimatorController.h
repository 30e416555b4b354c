#pragma once
// The parameter set of an animator and the clips it plays, by resource path. Controllers are
// registered once per process and loaded through Resources::Load<AnimatorController>(path).
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// A looping clip the animator plays while its condition holds: the float `parameter` above
// `threshold`, or the bool `parameter` set; no parameter always holds. The first motion whose
// condition holds plays. With `speedParameter` the clip runs at that float's rate.
struct AnimatorMotion {
  std::string name;
  std::string clip;  // resource path of the clip
  std::string parameter;
  float threshold = 0.0f;
  std::string speedParameter;
};

class AnimatorController : public Asset {
 public:
  AnimatorController() = default;
  ~AnimatorController() override;

  static void Register(const std::string& path, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorMotion> motions = {});
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorMotion> motions;
};

}  // namespace engine
