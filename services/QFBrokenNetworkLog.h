#pragma once
// The tracking client's offline queue: records (or whole batches) that found no network wait
// here, saved in the preferences so they survive a restart, and go out again a few per frame once
// the network is back.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class QFBrokenNetworkLog : public engine::Behaviour {
  NZ_COMPONENT(QFBrokenNetworkLog, engine::Behaviour)

 public:
  using ResendHandler = std::function<void(const std::string& json)>;

  static constexpr const char* QFKeyName = "QFJsonName";
  static constexpr int SaveMaxNum = 3000;
  static constexpr int SendNumPer = 5;
  // The separator of the queue's older stored form, still read.
  static constexpr const char* kSeparator = "+++";

  // Once while no queue exists: makes the queue object under `parent`; it loads at once.
  static void Init(engine::Transform* parent, ResendHandler resend);
  static QFBrokenNetworkLog* Inst();
  // Queues an entry (the oldest goes first when full) and saves.
  static void AddNewLog(const std::string& json);
  // A failed request's records: sent again at once unless the service refused them as malformed.
  static void AddNewLog(const std::string& error, const std::string& json);
  static void Save();
  static const std::deque<std::string>& jsonList();
  // The queue as it is stored: a JSON array of the entries ("" when empty). Reading also takes
  // the older form, each entry followed by "+++".
  static std::string StoredText(const std::deque<std::string>& entries);
  static std::deque<std::string> ParseStoredText(const std::string& text);

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
};
