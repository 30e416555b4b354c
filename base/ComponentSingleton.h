#pragma once
// The base of single-instance scene components: `Instance` finds the one T in the loaded scenes or
// makes it on first use, parked under a persistent object named "Boot". Once any T has been
// destroyed the run counts as quitting and `Instance` no longer makes new ones.
#include <string>

#include "base/PerRun.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

template <class T>
class ComponentSingleton : public engine::Behaviour {
  NZ_COMPONENT_TEMPLATE(ComponentSingleton, engine::Behaviour, "ComponentSingleton")

 public:
  static T* Instance() {
    Statics& s = S();
    if (!s.mInstance && !s.applicationIsQuitting) {
      s.mInstance = engine::FindObjectOfType<T>();
      if (!s.mInstance) {
        engine::SceneObject* obj = engine::SceneObject::Create(T::StaticType().Name());
        T* created = obj->AddComponent<T>();
        if (!s.mInstance) s.mInstance = created;
        if (!s.parent) {
          engine::SceneObject* boot = engine::SceneObject::Find("Boot");
          if (!boot) boot = engine::SceneObject::Create("Boot");
          s.parent = boot;
        }
        s.parent->DontDestroyOnLoad();
        obj->transform().SetParent(&s.parent->transform(), false);
      }
    }
    return s.mInstance.get();
  }

  static bool applicationIsQuitting() { return S().applicationIsQuitting; }

  void Startup() {}

  void DestroySelf() {
    Dispose();
    S().mInstance = nullptr;
    engine::Destroy(&gameObject());
  }

  void Awake() override {
    Statics& s = S();
    T* self = static_cast<T*>(this);
    if (!s.mInstance) s.mInstance = self;
    if (s.mInstance.get() != self) {
      engine::Transform* up = transform().parent();
      const int siblings = up ? up->childCount() : 0;
      engine::Log::Warning("Destroy unused instances of " + T::StaticType().Name() + "   Boot has/have " +
                           std::to_string(siblings) + " child(ren)");
      engine::Destroy(&gameObject());
    }
    if (engine::Transform* up = transform().parent()) up->gameObject().DontDestroyOnLoad();
    Init();
  }

  void OnDestroy() override { S().applicationIsQuitting = true; }

 protected:
  virtual void Init() {}
  virtual void Dispose() {}

 private:
  struct Statics {
    engine::Ref<T> mInstance;
    engine::Ref<engine::SceneObject> parent;
    bool applicationIsQuitting = false;
  };
  static Statics& S() {
    static PerRun<Statics> statics;
    return *statics;
  }
};
