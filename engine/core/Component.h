#pragma once
// A component lives on a scene object and receives the engine's callbacks. Every callback is
// optional; types declare their fields and by-name methods with NZ_COMPONENT / NZ_DEFINE_COMPONENT.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Collision;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  using Super = Component;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  std::string_view ObjectName() const override;

  // Behaviours can be switched off; a disabled component gets no frame or trigger callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Reports a change to what this component holds (a field set by name, a copy of the fields)
  // to the tree its object is in: interface layout redoes what depends on it.
  void NoteFieldsWritten();

  // Lookups on the owning object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines hosted by this component die with it (destroyed or its object deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls of a registered method by name, on scaled time. They survive deactivation;
  // destruction and CancelInvoke cancel them.
  void Invoke(const std::string& method, float seconds);
  void InvokeRepeating(const std::string& method, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Calls a registered method by name on every component of this object.
  void SendMessage(const std::string& method, const MethodArg& arg = {}) const;
  // Calls a registered method by name on this component only; false when the type has none.
  bool CallMethod(std::string_view method, const MethodArg& arg = {});

  // Engine callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { callbackMask_ &= ~kFixedUpdate; }
  virtual void Update() { callbackMask_ &= ~kUpdate; }
  virtual void LateUpdate() { callbackMask_ &= ~kLateUpdate; }
  virtual void OnTriggerEnter(Collider& other) { (void)other; callbackMask_ &= ~kTriggerEnter; }
  virtual void OnTriggerStay(Collider& other) { (void)other; callbackMask_ &= ~kTriggerStay; }
  virtual void OnTriggerExit(Collider& other) { (void)other; callbackMask_ &= ~kTriggerExit; }
  virtual void OnCollisionEnter(Collision& collision) { (void)collision; callbackMask_ &= ~kCollisionEnter; }
  virtual void OnCollisionExit(Collision& collision) { (void)collision; callbackMask_ &= ~kCollisionExit; }
  // The contact callbacks, as told apart by HandlesContact.
  static constexpr unsigned kTriggerEnter = 8u, kTriggerStay = 16u, kTriggerExit = 32u, kCollisionEnter = 64u,
                            kCollisionExit = 128u;
  // False once the component's type was found to leave the callback as it is here (it does
  // nothing): physics then no longer calls it, as the engine does with the frame callbacks.
  bool HandlesContact(unsigned callback) const { return (callbackMask_ & callback) != 0; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // The application is closing (after its pause and focus loss); the last chance to save.
  virtual void OnApplicationQuit() {}
  virtual void OnPostRender() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Runs on a fresh copy after its declared fields were copied, before it is activated; engine
  // types rebuild derived state here.
  virtual void OnFieldsCopied() {}

  // Lifecycle state, read by the engine and tests.
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 protected:
  static void DeclareType(TypeBuilder<Component>& t);

 private:
  friend class Engine;
  friend class SceneObject;

  static constexpr unsigned kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u;

  // The flags first: they sit in the base's tail padding (every component is 8 bytes smaller).
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableApplied_ = false;  // OnEnable ran and OnDisable has not yet
  unsigned callbackMask_ = kFixedUpdate | kUpdate | kLateUpdate | kTriggerEnter | kTriggerStay | kTriggerExit |
                           kCollisionEnter | kCollisionExit;
  SceneObject* owner_ = nullptr;
  std::size_t updateIndex_ = static_cast<std::size_t>(-1);
};

// A component that is switched on and off (the game's scripts).
class Behaviour : public Component {
  NZ_COMPONENT(Behaviour, Component)
};

}  // namespace engine
