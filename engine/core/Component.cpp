/*
 * Implements the component side of the lifecycle: switching on and off, and by-name calls.
 * Routines, delayed calls and queued starts are handed to the scheduler and the current engine,
 * with this component as their host. SetEnabled shares its flags with Engine, which applies the
 * same OnEnable and OnDisable pairing when objects change their active state.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/LiveEntries.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  // Built on the first call and never freed, so references to it stay valid through program exit.
  // DeclareType must not call StaticType, which would re-enter this initialisation.
  static TypeInfo* info = [] {
    auto* i = new TypeInfo("Component", nullptr, nullptr);
    TypeBuilder<Component> b(*i);
    Component::DeclareType(b);
    return i;
  }();
  return *info;
}

void Component::DeclareType(TypeBuilder<Component>& t) { t.Field("m_Enabled", &Component::enabled_); }

NZ_DEFINE_ABSTRACT_COMPONENT(Behaviour) {}

Component::Component() = default;
Component::~Component() { LiveEntries::NoteChange(); }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
std::string_view Component::ObjectName() const { return owner_ ? std::string_view(owner_->name()) : std::string_view(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::NoteFieldsWritten() {
  // Fields written by name include the enabled flag; SetEnabled reports here too.
  LiveEntries::NoteChange();
  if (owner_) owner_->transform().NoteTreeChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NoteFieldsWritten();
  // Before Awake, or on an inactive object, only the flag is stored; Engine::AwakeAndEnable acts
  // on it when the object becomes active.
  if (!owner_ || !awoken_ || !owner_->activeInHierarchy() || IsDestroyPending()) return;
  Engine& e = Engine::Get();
  if (enabled && !enableApplied_) {
    // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its matching
    // OnDisable.
    enableApplied_ = true;
    OnEnable();
    if (!started_) e.QueueStart(this);
  } else if (!enabled && enableApplied_) {
    enableApplied_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return engine::StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { engine::StopRoutine(handle); }
void Component::StopAllRoutines() { engine::StopAllRoutines(this); }

// A repeat of -1 marks a single call: the engine schedules another one only when repeat is above
// 0.
void Component::Invoke(const std::string& method, float seconds) { Engine::Get().AddInvoke(this, method, seconds, -1); }
void Component::InvokeRepeating(const std::string& method, float seconds, float repeatRate) {
  Engine::Get().AddInvoke(this, method, seconds, repeatRate);
}
void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { Engine::Get().CancelInvokes(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Get().IsInvoking(this, method); }

void Component::SendMessage(const std::string& method, const MethodArg& arg) const { owner_->SendMessage(method, arg); }

// Runs the method whether or not the component is enabled, which lets delayed calls reach disabled
// hosts.
bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  const MethodInfo* m = GetType().FindMethod(method);
  if (!m) return false;
  m->invoke(*this, arg);
  return true;
}

}  // namespace engine
