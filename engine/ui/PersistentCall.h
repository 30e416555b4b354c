#pragma once
// A call set up in a template: a method by name on a target (a component, or a scene object whose
// component of the named type has the method), with a static argument or the event's own argument.
// A scene object target also takes "SetActive" with a bool.
// It goes through the type's method table (Component::CallMethod), so targets inside a copied
// template point into the copy.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Component;

struct PersistentCall {
  enum class ArgMode { EventDefined = 0, Void = 1, Object = 2, Int = 3, Float = 4, String = 5, Bool = 6 };

  Ref<Object> target;
  // Component type on a target scene object; empty: the first component that has the method.
  std::string typeName;
  std::string methodName;
  ArgMode mode = ArgMode::Void;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;
  bool boolArgument = false;
  Ref<Object> objectArgument;
  bool enabled = true;

  static PersistentCall Void(Object* target, std::string typeName, std::string method);
  static PersistentCall WithInt(Object* target, std::string typeName, std::string method, int value);
  static PersistentCall WithFloat(Object* target, std::string typeName, std::string method, float value);
  static PersistentCall WithBool(Object* target, std::string typeName, std::string method, bool value);
  static PersistentCall WithText(Object* target, std::string typeName, std::string method, std::string value);
  static PersistentCall WithObject(Object* target, std::string typeName, std::string method, Object* value);
  static PersistentCall Dynamic(Object* target, std::string typeName, std::string method);

  // The static argument as a call argument.
  MethodArg StaticArgument() const;
  // The component the call goes to, or null.
  Component* ResolveTarget() const;
  // Runs the call; false (with a warning) when the target or the method is missing.
  bool Invoke(const MethodArg& eventArgument) const;

  void RemapRefs(const RefRemap& remap);
};

}  // namespace engine
