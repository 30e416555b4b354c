/*
 * Runs the animator in two halves that share m_Parameters. Setters write named values through
 * Slot, and Evaluate reads them through PickMotion to choose a motion, then samples its clip and
 * sends its events. motion_, clip_, motionTime_, eventCursor_ and the euler cache describe one
 * playing motion, so ResetMotion clears them together. Evaluate runs once Awake has registered the
 * animator with AnimationSystem.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

NZ_DEFINE_COMPONENT(Animator) {
  t.Field("m_Controller", &Animator::m_Controller)
      .Field("m_Parameters", &Animator::m_Parameters)
      .Field("m_Speed", &Animator::m_Speed);
}

void Animator::Awake() { Engine::Get().System<AnimationSystem>().Register(this); }

// The copied path may name another controller, so the loaded one is dropped and Evaluate loads it
// again from m_Controller. The copied parameter values stay.
void Animator::OnFieldsCopied() {
  controller_ = nullptr;
  ResetMotion();
}

void Animator::ResetMotion() {
  motion_.clear();
  clip_ = nullptr;
  motionTime_ = 0.0f;
  // Starting below zero makes the first interval passed to EventsBetween begin before time 0.
  eventCursor_ = -1.0f;
  eulerCache_.clear();
}

void Animator::SetRuntimeAnimatorController(const std::string& path) {
  m_Controller = path;
  m_Parameters.clear();
  controller_ = nullptr;
  ResetMotion();
  if (path.empty()) return;
  auto* controller = Resources::Load<AnimatorController>(path);
  // After a failed load the path stays in m_Controller, so Evaluate tries the load again.
  controller_ = controller;
  if (!controller) {
    Log::Warning("Animator controller '" + path + "' not found; the animator has no parameters");
    return;
  }
  for (const auto& p : controller->parameters) {
    Value v;
    v.type = p.type;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    // If the controller lists a name twice, the later entry wins.
    m_Parameters[p.name] = v;
  }
}

// The type matters only when the entry is created; an existing one keeps its own. Map nodes do not
// move, so the pointer survives later inserts.
Animator::Value* Animator::Slot(const std::string& name, AnimatorParameterType type) {
  auto it = m_Parameters.find(name);
  if (it == m_Parameters.end()) {
    Value v;
    v.type = type;
    it = m_Parameters.emplace(name, v).first;
  }
  return &it->second;
}

const Animator::Value* Animator::Find(std::string_view name) const {
  auto it = m_Parameters.find(name);
  return it == m_Parameters.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) { Slot(name, AnimatorParameterType::Bool)->b = value; }
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name);
  return v && v->b;
}
void Animator::SetFloat(const std::string& name, float value) { Slot(name, AnimatorParameterType::Float)->f = value; }
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { Slot(name, AnimatorParameterType::Int)->i = value; }
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->i : 0;
}
void Animator::SetTrigger(const std::string& name) { Slot(name, AnimatorParameterType::Trigger)->b = true; }
void Animator::ResetTrigger(const std::string& name) { Slot(name, AnimatorParameterType::Trigger)->b = false; }
bool Animator::GetTrigger(std::string_view name) const { return GetBool(name); }
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

// List order is priority, and a motion whose parameter is unknown is skipped. Numeric tests are
// strict: with threshold 0.1, a value of 0.1 fails and 0.2 holds.
const AnimatorMotion* Animator::PickMotion(const AnimatorController& controller) const {
  for (const auto& m : controller.motions) {
    if (m.parameter.empty()) return &m;
    const Value* v = Find(m.parameter);
    if (!v) continue;
    const bool holds = v->type == AnimatorParameterType::Float ? v->f > m.threshold
                       : v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) > m.threshold
                                                               : v->b;
    if (holds) return &m;
  }
  return nullptr;
}

void Animator::Evaluate(float dt) {
  // Loading here leaves m_Parameters alone, unlike SetRuntimeAnimatorController, so values already
  // set or copied are kept.
  if (!controller_ && !m_Controller.empty()) controller_ = Resources::Load<AnimatorController>(m_Controller);
  AnimatorController* controller = controller_.get();
  if (!controller || controller->motions.empty()) return;
  const AnimatorMotion* pick = PickMotion(*controller);
  if (!pick) {
    ResetMotion();
    return;
  }
  // A new motion starts at time 0 and is sampled there this frame; time advances only from the
  // next one.
  if (pick->name != motion_ || !clip_) {
    ResetMotion();
    motion_ = pick->name;
    clip_ = Resources::Load<AnimationClip>(pick->clip);
    if (!clip_) {
      Log::Warning("Animator on " + name() + ": clip '" + pick->clip + "' not found");
      return;
    }
  } else {
    // A missing speed parameter reads as 0, and zero or negative rates hold the motion still.
    const float rate = pick->speedParameter.empty() ? 1.0f : GetFloat(pick->speedParameter);
    motionTime_ += dt * m_Speed * (rate > 0.0f ? rate : 0.0f);
  }
  AnimationClip* clip = clip_.get();
  const float len = clip->length;
  // motionTime_ keeps growing and only the sample time wraps: 2.5 s into a 1 s clip samples at
  // 0.5.
  const float at = len > 0.0f ? std::fmod(motionTime_, len) : 0.0f;
  Ref<Animator> self(this);
  clip->Sample(gameObject(), at, &eulerCache_);
  if (!self) return;
  const float from = eventCursor_;
  // Moved before any event is sent, so a receiver that restarts the motions does not have its
  // reset cursor overwritten.
  eventCursor_ = motionTime_;
  const std::string playing = motion_;
  // Motions loop: the events of every cycle passed fire.
  for (const auto& e : clip->EventsBetween(from, motionTime_, true)) {
    SceneObject& host = gameObject();
    if (host.SendMessage(e.functionName, e.parameter) == 0)
      Log::Warning("AnimationEvent '" + e.functionName + "' on " + host.name() + " has no receiver");
    // A receiver may destroy this animator or switch its motion; the remaining events then no
    // longer apply.
    if (!self || motion_ != playing) return;
  }
}

}  // namespace engine
