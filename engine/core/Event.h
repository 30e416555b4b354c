#pragma once
// Multicast callbacks. Add returns a token to remove by, Subscribe a subscription that removes
// itself; raising walks a snapshot of the subscribers taken at the start, so handlers may add or
// remove subscribers while it runs.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/ScratchVector.h"

namespace engine {

using EventToken = std::uint64_t;

// What a subscription needs of the event it came from: removal by token.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual bool Remove(EventToken token) = 0;
};

// One subscription, held by its owner: it unsubscribes when it is reset or destroyed, and does
// nothing when the event has gone first. Move-only.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<EventSource> source, EventToken token) : source_(std::move(source)), token_(token) {}
  Subscription(Subscription&& other) noexcept
      : source_(std::move(other.source_)), token_(std::exchange(other.token_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::move(other.source_);
      token_ = std::exchange(other.token_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now; true when the handler was still there to remove.
  bool Reset() {
    const EventToken token = std::exchange(token_, 0);
    std::shared_ptr<EventSource> source = source_.lock();
    source_.reset();
    return token != 0 && source && source->Remove(token);
  }
  // Whether it still stands for a handler of a living event.
  explicit operator bool() const { return token_ != 0 && !source_.expired(); }

 private:
  std::weak_ptr<EventSource> source_;
  EventToken token_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy has the same handlers but its own subscriptions; a move takes the subscriptions along.
  Event(const Event& other) : core_(std::make_shared<Core>(*other.core_)) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      core_->subscribers = other.core_->subscribers;
      // Tokens never repeat on one event, so an older subscription cannot remove a newer handler.
      core_->next = std::max(core_->next, other.core_->next);
    }
    return *this;
  }
  Event(Event&& other) noexcept : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
  Event& operator=(Event&& other) noexcept {
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>());
    return *this;
  }

  EventToken Add(Handler handler) {
    if (!handler) return 0;
    EventToken token = core_->next++;
    core_->subscribers.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }

  // Adds a handler that stays until the returned subscription is reset or destroyed.
  Subscription Subscribe(Handler handler) {
    const EventToken token = Add(std::move(handler));
    return token ? Subscription(core_, token) : Subscription();
  }

  bool Remove(EventToken token) { return core_->Remove(token); }

  void Clear() { core_->subscribers.clear(); }
  bool Empty() const { return core_->subscribers.empty(); }
  std::size_t Count() const { return core_->subscribers.size(); }
  explicit operator bool() const { return !core_->subscribers.empty(); }

  void Raise(Args... args) const {
    if (core_->subscribers.empty()) return;
    ScratchVector<std::pair<EventToken, std::shared_ptr<Handler>>> snapshot;
    snapshot->assign(core_->subscribers.begin(), core_->subscribers.end());
    for (auto& entry : *snapshot) (*entry.second)(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Core final : EventSource {
    std::vector<std::pair<EventToken, std::shared_ptr<Handler>>> subscribers;
    EventToken next = 1;
    bool Remove(EventToken token) override {
      for (auto it = subscribers.begin(); it != subscribers.end(); ++it) {
        if (it->first == token) {
          subscribers.erase(it);
          return true;
        }
      }
      return false;
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

// The same contract for an event that other threads may raise or subscribe to (the log).
template <class... Args>
class SyncEvent {
 public:
  using Handler = std::function<void(Args...)>;
  EventToken Add(Handler handler) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->event.Add(std::move(handler));
  }
  Subscription Subscribe(Handler handler) {
    const EventToken token = Add(std::move(handler));
    return token ? Subscription(core_, token) : Subscription();
  }
  bool Remove(EventToken token) { return core_->Remove(token); }
  void Clear() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->event.Clear();
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->event.Count();
  }
  void Raise(Args... args) const {
    Event<Args...> snapshot;
    {
      std::lock_guard<std::mutex> lock(core_->mutex);
      if (core_->event.Empty()) return;
      snapshot = core_->event;
    }
    snapshot.Raise(args...);
  }

 private:
  struct Core final : EventSource {
    std::mutex mutex;
    Event<Args...> event;
    bool Remove(EventToken token) override {
      std::lock_guard<std::mutex> lock(mutex);
      return event.Remove(token);
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
