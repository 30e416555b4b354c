#pragma once
// Animator: named bool/float/int/trigger parameters and the controller they come from, and the
// controller's motions: each frame, in the animation phase, the first motion whose condition
// holds plays its clip in a loop on this object (its events go to this object's components).
// Setting a controller by path resets the parameters to that controller's defaults and restarts
// the motions. A parameter set by name that the controller does not list is added.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Behaviour {
  NZ_COMPONENT(Animator, Behaviour)

 public:
  struct Value {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  // Declared fields.
  std::string m_Controller;  // resource path of the controller, empty for none
  // Ordered as by name; looked up by any string (scripts ask by literal every frame) without a copy.
  std::map<std::string, Value, std::less<>> m_Parameters;
  float m_Speed = 1.0f;

  const std::string& runtimeAnimatorController() const { return m_Controller; }
  // Swaps the controller (empty path: none). Parameters reset either way.
  void SetRuntimeAnimatorController(const std::string& path);

  void SetBool(const std::string& name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Whether the trigger is set (triggers stay set until reset: nothing consumes them).
  bool GetTrigger(std::string_view name) const;

  bool HasParameter(std::string_view name) const;
  int parameterCount() const { return static_cast<int>(m_Parameters.size()); }
  float speed() const { return m_Speed; }
  void SetSpeed(float s) { m_Speed = s; }

  // The motion playing now (empty for none) and its unwrapped time.
  const std::string& currentMotion() const { return motion_; }
  float motionTime() const { return motionTime_; }

  void Awake() override;
  void OnFieldsCopied() override;
  // --- engine side: picks the motion and advances its clip by `dt` scaled seconds.
  void Evaluate(float dt);

 private:
  const AnimatorMotion* PickMotion(const AnimatorController& controller) const;
  void ResetMotion();

  Value* Slot(const std::string& name, AnimatorParameterType type);
  const Value* Find(std::string_view name) const;

  Ref<AnimatorController> controller_;
  std::string motion_;
  Ref<AnimationClip> clip_;
  float motionTime_ = 0.0f;
  float eventCursor_ = -1.0f;
  AnimationClip::EulerCache eulerCache_;
};

}  // namespace engine
