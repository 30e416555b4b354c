#pragma once
// A deferred result: settled once, with a value or with an error text; handlers chained on it
// run when it settles, or at once when it already has. Everything runs on the main thread.
//   auto p = Promise<int>::Create();
//   p->Then([](const int& v) { ... })->Catch([](const std::string& e) { ... });
//   p->Resolve(3);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace AssetBundles {

template <class T>
class Promise : public std::enable_shared_from_this<Promise<T>> {
 public:
  using Ptr = std::shared_ptr<Promise<T>>;
  enum class State { Pending, Resolved, Rejected };

  static Ptr Create() { return Ptr(new Promise()); }

  State state() const { return state_; }
  bool IsPending() const { return state_ == State::Pending; }
  const std::optional<T>& value() const { return value_; }
  const std::string& error() const { return error_; }

  // Later calls after the first settle are ignored.
  void Resolve(T value) {
    if (state_ != State::Pending) return;
    value_ = std::move(value);
    state_ = State::Resolved;
    auto handlers = std::move(onResolve_);
    onResolve_.clear();
    onReject_.clear();
    for (auto& h : handlers) h(*value_);
  }
  void Reject(std::string error) {
    if (state_ != State::Pending) return;
    error_ = std::move(error);
    state_ = State::Rejected;
    auto handlers = std::move(onReject_);
    onResolve_.clear();
    onReject_.clear();
    for (auto& h : handlers) h(error_);
  }

  Ptr Then(std::function<void(const T&)> handler) {
    if (!handler) return this->shared_from_this();
    if (state_ == State::Resolved) handler(*value_);
    else if (state_ == State::Pending) onResolve_.push_back(std::move(handler));
    return this->shared_from_this();
  }
  Ptr Catch(std::function<void(const std::string&)> handler) {
    if (!handler) return this->shared_from_this();
    if (state_ == State::Rejected) handler(error_);
    else if (state_ == State::Pending) onReject_.push_back(std::move(handler));
    return this->shared_from_this();
  }
  // Settles `target` the way this one settles.
  void Forward(const Ptr& target) {
    Then([target](const T& v) { target->Resolve(v); });
    Catch([target](const std::string& e) { target->Reject(e); });
  }

 private:
  Promise() = default;

  State state_ = State::Pending;
  std::optional<T> value_;
  std::string error_;
  std::vector<std::function<void(const T&)>> onResolve_;
  std::vector<std::function<void(const std::string&)>> onReject_;
};

}  // namespace AssetBundles
