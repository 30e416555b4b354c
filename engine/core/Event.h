#pragma once
// Multicast callbacks. Add returns a token to remove by; raising walks a snapshot of the
// subscribers taken at the start, so handlers may add or remove subscribers while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    if (!handler) return 0;
    EventToken token = next_++;
    subscribers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }

  bool Remove(EventToken token) {
    for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
      if (it->first == token) {
        subscribers_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Clear() { subscribers_.clear(); }
  bool Empty() const { return subscribers_.empty(); }
  std::size_t Count() const { return subscribers_.size(); }
  explicit operator bool() const { return !subscribers_.empty(); }

  void Raise(Args... args) const {
    if (subscribers_.empty()) return;
    auto snapshot = subscribers_;
    for (auto& entry : snapshot) (*entry.second)(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  std::vector<std::pair<EventToken, std::shared_ptr<Handler>>> subscribers_;
  EventToken next_ = 1;
};

// The same contract for an event that other threads may raise or subscribe to (the log).
template <class... Args>
class SyncEvent {
 public:
  using Handler = std::function<void(Args...)>;
  EventToken Add(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    return event_.Add(std::move(handler));
  }
  bool Remove(EventToken token) {
    std::lock_guard<std::mutex> lock(mutex_);
    return event_.Remove(token);
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    event_.Clear();
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return event_.Count();
  }
  void Raise(Args... args) const {
    Event<Args...> snapshot;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (event_.Empty()) return;
      snapshot = event_;
    }
    snapshot.Raise(args...);
  }

 private:
  mutable std::mutex mutex_;
  Event<Args...> event_;
};

}  // namespace engine
