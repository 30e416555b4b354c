#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

namespace engine {

NZ_DEFINE_COMPONENT(Animator) {
  t.Field("m_Controller", &Animator::m_Controller)
      .Field("m_Parameters", &Animator::m_Parameters)
      .Field("m_Speed", &Animator::m_Speed);
}

void Animator::SetRuntimeAnimatorController(const std::string& path) {
  m_Controller = path;
  m_Parameters.clear();
  if (path.empty()) return;
  auto* controller = Resources::Load<AnimatorController>(path);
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
    m_Parameters[p.name] = v;
  }
}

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
  auto it = m_Parameters.find(std::string(name));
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

}  // namespace engine
