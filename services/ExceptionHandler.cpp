/*
 * Turns error entries of the engine log into signed posts. Init creates the component when none
 * exists; its Awake subscribes to the log, and the listener fills a shared inbox from whatever
 * thread logs. Update empties that inbox on the frame loop and passes each entry to Handler, which
 * packs, signs and posts it. The URL and the signature both depend on ExceptionHandlerSetting, and
 * without a host nothing is sent.
 */
#include "services/ExceptionHandler.h"

#include <cctype>
#include <mutex>

#include "base/CryptUtils.h"
#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "services/ExceptionHandlerData.h"
#include "services/ExceptionHandlerSetting.h"

NZ_DEFINE_COMPONENT(ExceptionHandler) {
  t.Field("IsHandler", &ExceptionHandler::IsHandler).Field("IsQuitWhenException", &ExceptionHandler::IsQuitWhenException);
}

namespace {
constexpr const char* kPath = "/v2/app_log";
// Entries waiting for the next frame; a burst beyond this is not reported.
constexpr std::size_t kInboxLimit = 256;

engine::Ref<ExceptionHandler>& Slot() {
  static PerRun<engine::Ref<ExceptionHandler>> instance;
  return *instance;
}

// Tested twice: in the listener, so other kinds take no room in the inbox, and in Handler, for
// direct callers.
bool Reported(engine::LogType type) {
  return type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception;
}
}  // namespace

// Shared with the listener, so a worker thread raising the log never touches a destroyed component.
struct ExceptionHandler::Inbox {
  std::mutex mutex;
  std::vector<Entry> entries;
};

void ExceptionHandler::Init() {
  if (Slot()) return;
  Slot() = engine::SceneObject::Create("ExceptionHandler")->AddComponent<ExceptionHandler>();
}

ExceptionHandler* ExceptionHandler::Instance() { return Slot().get(); }

std::string ExceptionHandler::Url() {
  const ExceptionHandlerSetting* setting = ExceptionHandlerSetting::Instance();
  if (!setting || setting->m_Host.empty()) return std::string();
  return setting->m_Host + kPath;
}

// The hash covers the exact bytes that are posted, so the text must not be reformatted between
// signing and sending: "{}" with the identifier "a.b" hashes "{}a.b".
std::string ExceptionHandler::Sign(const std::string& json) {
  const ExceptionHandlerSetting* setting = ExceptionHandlerSetting::Instance();
  return engine::Strings::ToLower(CryptUtils::Md5(json + (setting ? setting->m_AppId : std::string())));
}

void ExceptionHandler::Awake() {
  // Read only here: when off, no inbox is made and Update returns at once; changing the flag later
  // does not touch the subscription.
  if (!IsHandler) return;
  inbox_ = std::make_shared<Inbox>();
  std::weak_ptr<Inbox> weak = inbox_;
  logged_ = engine::Log::OnMessage().Subscribe([weak](const std::string& message, const std::string& stack, engine::LogType type) {
    if (!Reported(type)) return;
    std::shared_ptr<Inbox> inbox = weak.lock();
    if (!inbox) return;
    std::lock_guard<std::mutex> lock(inbox->mutex);
    // A full inbox drops the newest: of 300 errors raised before the next frame, the first 256 are
    // kept.
    if (inbox->entries.size() < kInboxLimit) inbox->entries.push_back({message, stack, type});
  });
  gameObject().DontDestroyOnLoad();
}

void ExceptionHandler::Update() {
  if (!inbox_) return;
  std::vector<Entry> entries;
  {
    std::lock_guard<std::mutex> lock(inbox_->mutex);
    // Swapping keeps the lock short and free during Handler; an error logged there on this thread
    // would otherwise need the mutex it already holds. Such an entry waits for the next frame.
    entries.swap(inbox_->entries);
  }
  for (const Entry& e : entries) Handler(e.message, e.stack, e.type);
}

void ExceptionHandler::Handler(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  // Offline entries end here, before the quit below, and are not kept for later.
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) return;
  if (!Reported(type)) return;
  // Without a service in this build there is nothing to pack.
  if (!Url().empty()) {
    const std::string json = ExceptionHandlerData::Packages(static_cast<int>(type), logString, stackTrace).ToJson();
    DoPost(json, Sign(json));
  }
  if (IsQuitWhenException) {
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
  }
}

void ExceptionHandler::DoPost(const std::string& data, const std::string& sign, Callback onFailed,
                              Callback onSuccessed) {
  const std::string url = Url();
  if (url.empty()) {
    // No error-log service in this build.
    if (onFailed) onFailed();
    return;
  }
  auto request = engine::WebRequest::Post(url, data, "application/json");
  request->SetRequestHeader("sign", sign);
  request->OnComplete([onFailed, onSuccessed](engine::WebRequest& r) {
    if (r.result() == engine::WebRequestResult::Success) {
      if (onSuccessed) onSuccessed();
    } else if (onFailed) {
      onFailed();
    }
  });
  request->Send();
}

void ExceptionHandler::OnDestroy() {
  // Unsubscribe before releasing the inbox; a listener already running holds its own reference and
  // can finish its push.
  logged_.Reset();
  inbox_.reset();
  if (Slot().get() == this) Slot() = nullptr;
}
