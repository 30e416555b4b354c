#pragma once
// A settings asset reached through its own static Instance, loaded from the resource named after
// the type (T::TypeName()); with no such resource it holds the code defaults. Every read of
// Instance runs OnCreatedRuntime.
#include <string>

#include "base/IInitialize.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"

namespace BRISEL {

template <class T>
class BaseSettingAsset : public engine::JsonAsset, public IInitialize {
 public:
  static T* Instance() {
    engine::Ref<T>& slot = Slot();
    if (!slot) slot = engine::LoadSettings<T>(T::TypeName());
    T* t = slot.get();
    if (t) t->OnCreatedRuntime();
    return t;
  }
  static void SetInstance(T* value) { Slot() = value; }

  void OnCreatedRuntime() override {}

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace BRISEL
