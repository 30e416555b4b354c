/*
 * Builds calls bound by name and runs them. The factories share Base() and fill the one argument
 * field that fits their mode; Invoke() finds the component through ResolveTarget(), looks the
 * method up in its type and passes either the event's argument or the stored one. No lookup is
 * kept, so a change of target, type or method name takes effect at the next Invoke().
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
PersistentCall Base(Object* target, std::string typeName, std::string method, PersistentCall::ArgMode mode) {
  PersistentCall c;
  c.target = Ref<Object>(target);
  c.typeName = std::move(typeName);
  c.methodName = std::move(method);
  c.mode = mode;
  return c;
}
}  // namespace

PersistentCall PersistentCall::Void(Object* target, std::string typeName, std::string method) {
  return Base(target, std::move(typeName), std::move(method), ArgMode::Void);
}
PersistentCall PersistentCall::WithInt(Object* target, std::string typeName, std::string method, int value) {
  auto c = Base(target, std::move(typeName), std::move(method), ArgMode::Int);
  c.intArgument = value;
  return c;
}
PersistentCall PersistentCall::WithFloat(Object* target, std::string typeName, std::string method, float value) {
  auto c = Base(target, std::move(typeName), std::move(method), ArgMode::Float);
  c.floatArgument = value;
  return c;
}
PersistentCall PersistentCall::WithBool(Object* target, std::string typeName, std::string method, bool value) {
  auto c = Base(target, std::move(typeName), std::move(method), ArgMode::Bool);
  c.boolArgument = value;
  return c;
}
PersistentCall PersistentCall::WithText(Object* target, std::string typeName, std::string method, std::string value) {
  auto c = Base(target, std::move(typeName), std::move(method), ArgMode::String);
  c.stringArgument = std::move(value);
  return c;
}
PersistentCall PersistentCall::WithObject(Object* target, std::string typeName, std::string method, Object* value) {
  auto c = Base(target, std::move(typeName), std::move(method), ArgMode::Object);
  c.objectArgument = Ref<Object>(value);
  return c;
}
// Stores no argument: EventDefined makes Invoke() hand on the one it is given.
PersistentCall PersistentCall::Dynamic(Object* target, std::string typeName, std::string method) {
  return Base(target, std::move(typeName), std::move(method), ArgMode::EventDefined);
}

MethodArg PersistentCall::StaticArgument() const {
  switch (mode) {
    case ArgMode::Int: return intArgument;
    case ArgMode::Float: return floatArgument;
    case ArgMode::String: return stringArgument;
    case ArgMode::Bool: return boolArgument;
    case ArgMode::Object: return objectArgument;
    case ArgMode::Void:
    case ArgMode::EventDefined: break;
  }
  return std::monostate{};
}

Component* PersistentCall::ResolveTarget() const {
  Object* t = target.get();
  if (!t) return nullptr;
  SceneObject* host = nullptr;
  if (auto* c = dynamic_cast<Component*>(t)) {
    // A component of another type is only a way to its object: with a target of type A and
    // typeName B, the search goes on for a B beside it.
    if (typeName.empty() || c->GetType().IsNamed(typeName)) return c;
    host = &c->gameObject();
  } else {
    host = dynamic_cast<SceneObject*>(t);
  }
  if (!host) return nullptr;
  // The named type is returned even if it lacks the method; Invoke() checks that.
  if (!typeName.empty()) return host->GetComponent(typeName);
  for (auto& c : host->components())
    if (c->GetType().FindMethod(methodName)) return c.get();
  return nullptr;
}

bool PersistentCall::Invoke(const MethodArg& eventArgument) const {
  // Templates switch objects on and off by binding the object itself.
  if (auto* o = dynamic_cast<SceneObject*>(target.get());
      o && methodName == "SetActive" && (typeName.empty() || typeName == "GameObject")) {
    // Handled before ResolveTarget(), which yields components only, while this call switches the
    // object itself. Any other type name falls through to a component's own method.
    auto on = detail::ArgAsBool(mode == ArgMode::EventDefined ? eventArgument : StaticArgument());
    // This tests whether there is a bool at all; a bool of false passes and switches the object
    // off.
    if (!on) {
      Log::Warning("A bound SetActive call needs a bool argument");
      return false;
    }
    o->SetActive(*on);
    return true;
  }
  Component* c = ResolveTarget();
  if (!c) {
    Log::Warning("A bound call to '" + methodName + "' has no target" +
                 (typeName.empty() ? std::string() : " of type " + typeName));
    return false;
  }
  const MethodInfo* m = c->GetType().FindMethod(methodName);
  if (!m) {
    Log::Warning("The type " + c->GetType().Name() + " has no method '" + methodName + "' for a bound call");
    return false;
  }
  m->invoke(*c, mode == ArgMode::EventDefined ? eventArgument : StaticArgument());
  return true;
}

// Both references are mapped whatever the mode, so an object argument within the template follows
// the copy as well.
void PersistentCall::RemapRefs(const RefRemap& remap) {
  target = remap.Map(target);
  objectArgument = remap.Map(objectArgument);
}

}  // namespace engine
