#pragma once
// The one instance of an interface that a higher layer installs at start-up, so that a lower layer
// can call up without including it. Until something is installed (and in runs that install
// nothing) the interface's own do-nothing instance answers; installing nothing keeps the current one.
#include <memory>
#include <utility>

template <class T>
class InstalledInstance {
 public:
  static T& Current() { return *Slot(); }
  static void Install(std::unique_ptr<T> instance) {
    if (instance) Slot() = std::move(instance);
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance = std::make_unique<T>();
    return instance;
  }
};
