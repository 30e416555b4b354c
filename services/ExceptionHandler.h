#pragma once
// Reports the game's errors to the error-log service: every error, failed assertion or exception
// written to the engine log while the device is online becomes one signed JSON record, posted
// once without retry. Log entries may come from worker threads; they are collected under a lock
// and posted from the frame loop, so a report never blocks the thread that logged it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

class ExceptionHandler : public engine::Behaviour {
  NZ_COMPONENT(ExceptionHandler, engine::Behaviour)

 public:
  using Callback = std::function<void()>;

  // Creates "ExceptionHandler" with the component and keeps it as Instance, when none exists.
  static void Init();
  static ExceptionHandler* Instance();

  // The log listener's work for one entry: kinds other than error, assertion and exception, and
  // entries while offline, are ignored.
  void Handler(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  // Posts the record to the service's "/v2/app_log"; the outcome only reaches the callbacks.
  static void DoPost(const std::string& data, const std::string& sign, Callback onFailed = nullptr,
                     Callback onSuccessed = nullptr);
  // Lower-case hex MD5 of the record followed by the package identifier.
  static std::string Sign(const std::string& json);
  // The service's URL, empty when no host is configured.
  static std::string Url();

  bool IsHandler = true;
  bool IsQuitWhenException = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::string message, stack;
    engine::LogType type;
  };
  struct Inbox;
  std::shared_ptr<Inbox> inbox_;
  engine::Subscription logged_;
};
