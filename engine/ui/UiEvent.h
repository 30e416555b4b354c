#pragma once
// An interface event (a button's click, a toggle's change): calls bound in templates, run first and
// copied with the template, then listeners added in code (not copied).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
  UiEvent& operator=(const UiEvent& other) {
    persistentCalls = other.persistentCalls;
    return *this;
  }

  EventToken AddListener(std::function<void(Args...)> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
  // A listener that stays until the returned subscription is reset or destroyed.
  Subscription Subscribe(std::function<void(Args...)> listener) { return listeners_.Subscribe(std::move(listener)); }
  // Removes the listeners added in code; bound calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.Count()); }

  void AddPersistentCall(PersistentCall call) { persistentCalls.push_back(std::move(call)); }
  int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

  void Invoke(Args... args) const {
    MethodArg arg = ToArg(args...);
    auto calls = persistentCalls;
    for (auto& c : calls)
      if (c.enabled) c.Invoke(arg);
    listeners_.Raise(args...);
  }

  void RemapRefs(const RefRemap& remap) {
    for (auto& c : persistentCalls) c.RemapRefs(remap);
  }

  std::vector<PersistentCall> persistentCalls;

 private:
  static MethodArg ToArg() { return std::monostate{}; }
  template <class A, class... Rest>
  static MethodArg ToArg(const A& a, const Rest&...) {
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
      return MethodArg(a);
    else
      return std::monostate{};
  }

  Event<Args...> listeners_;
};

}  // namespace engine
