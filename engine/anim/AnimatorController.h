#pragma once
// The parameter set of an animator, by resource path. Controllers are registered once per
// process and loaded through Resources::Load<AnimatorController>(path).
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

class AnimatorController : public Asset {
 public:
  AnimatorController() = default;
  ~AnimatorController() override;

  static void Register(const std::string& path, std::vector<AnimatorParameter> parameters);
  std::vector<AnimatorParameter> parameters;
};

}  // namespace engine
