#pragma once
// The base of single-instance plain objects, made on first use.
#include <memory>

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    auto& slot = Slot();
    if (!slot) {
      slot.reset(new T());
      slot->Init();
    }
    return *slot;
  }

  // Forgets the instance; the next Instance makes a new one. Dispose is not called.
  static void Release() { Slot().reset(); }
  static bool HasInstance() { return Slot() != nullptr; }

  virtual void Init() {}
  virtual void Dispose() = 0;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};
