/*
 * Holds unsent records in a queue shared through statics and feeds them back to a resend handler.
 * Init stores the handler and creates the component, whose Awake loads the stored queue; AddNewLog
 * appends, and Update hands over a small batch per frame while the device is online. The queue is
 * written back after changes, on leaving the foreground and on destruction. Because it lives
 * outside the component, entries can be queued before Init.
 */
#include "services/QFBrokenNetworkLog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Network.h"

NZ_DEFINE_COMPONENT(QFBrokenNetworkLog) {}

namespace {
struct Statics {
  engine::Ref<QFBrokenNetworkLog> inst;
  std::deque<std::string> jsonList;
  QFBrokenNetworkLog::ResendHandler resend;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

void QFBrokenNetworkLog::Init(engine::Transform* parent, ResendHandler resend) {
  // While a queue object exists, a second call changes nothing: its handler is ignored too.
  if (S().inst) return;
  S().resend = std::move(resend);
  engine::SceneObject* obj = engine::SceneObject::Create("GameObject", parent);
  obj->AddComponent<QFBrokenNetworkLog>();
}

QFBrokenNetworkLog* QFBrokenNetworkLog::Inst() { return S().inst.get(); }

const std::deque<std::string>& QFBrokenNetworkLog::jsonList() { return S().jsonList; }

void QFBrokenNetworkLog::AddNewLog(const std::string& json) {
  Statics& s = S();
  while (s.jsonList.size() >= static_cast<std::size_t>(SaveMaxNum)) s.jsonList.pop_front();
  s.jsonList.push_back(json);
  // Before the component exists the stored queue has not been loaded yet, and saving now would
  // overwrite it; Awake later adds the stored entries behind the new ones.
  if (s.inst) Save();
}

void QFBrokenNetworkLog::AddNewLog(const std::string& error, const std::string& json) {
  // An exact match on the status text; any other failure goes straight to the handler, not into
  // the queue.
  if (error == "400 Bad Request") return;
  if (S().resend) S().resend(json);
}

void QFBrokenNetworkLog::Save() {
  engine::Prefs::SetString(QFKeyName, StoredText(S().jsonList));
  engine::Prefs::Save();
}

std::string QFBrokenNetworkLog::StoredText(const std::deque<std::string>& entries) {
  if (entries.empty()) return std::string();
  // A JSON array of texts: any entry survives, separators and quotes included.
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& entry : entries) list.push_back(entry);
  // Invalid UTF-8 is replaced here, since the default handling would throw and the queue would not
  // be saved.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::deque<std::string> QFBrokenNetworkLog::ParseStoredText(const std::string& text) {
  std::deque<std::string> entries;
  if (!text.empty() && text.front() == '[') {
    const auto list = nlohmann::json::parse(text, nullptr, false);
    // An older entry may itself begin with '[', for instance a batch of records. Followed by "+++"
    // it does not parse, and an array of objects fails the text check, so both fall through to the
    // older form.
    if (list.is_array() && std::all_of(list.begin(), list.end(), [](const auto& e) { return e.is_string(); })) {
      for (const auto& e : list)
        if (!e.get_ref<const std::string&>().empty()) entries.push_back(e.get<std::string>());
      return entries;
    }
  }
  // The older form: every entry followed by "+++"; empty pieces are skipped.
  const std::string sep = kSeparator;
  std::size_t from = 0;
  // "a+++b+++" gives "a" and "b": the search after the last separator starts at the end of the
  // text, finds an empty piece and stops.
  while (from <= text.size()) {
    std::size_t at = text.find(sep, from);
    if (at == std::string::npos) at = text.size();
    if (at > from) entries.push_back(text.substr(from, at - from));
    from = at + sep.size();
  }
  return entries;
}

void QFBrokenNetworkLog::Awake() {
  Statics& s = S();
  if (!s.inst) s.inst = this;
  // Appended without a limit, so the queue may exceed SaveMaxNum for a while; the next AddNewLog
  // removes as many old entries as needed.
  for (std::string& entry : ParseStoredText(engine::Prefs::GetString(QFKeyName, "")))
    s.jsonList.push_back(std::move(entry));
}

void QFBrokenNetworkLog::Update() {
  Statics& s = S();
  if (s.jsonList.empty() || !s.resend) return;
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) return;
  // A few per frame, so a long queue drains without flooding the network.
  std::vector<std::string> batch;
  // Twelve waiting entries leave in three frames: 5, 5 and 2.
  for (int i = 0; i < SendNumPer && !s.jsonList.empty(); ++i) {
    batch.push_back(std::move(s.jsonList.front()));
    s.jsonList.pop_front();
  }
  // The handler may queue an entry again (still offline at posting), so take them out first.
  ResendHandler resend = s.resend;
  // Entries the handler queues again go to the back, behind those still waiting, and are not tried
  // again in this loop.
  for (const std::string& json : batch)
    if (!json.empty()) resend(json);
  // Stores the queue without the batch but with whatever the handler put back, so a restart does
  // not load handed-over entries again.
  Save();
}

void QFBrokenNetworkLog::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void QFBrokenNetworkLog::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void QFBrokenNetworkLog::OnDestroy() {
  Statics& s = S();
  // Only the registered instance may clear the shared state; a surplus component leaves it alone.
  if (s.inst.get() != this) return;
  // Must come before the clear below, which would otherwise store an empty queue.
  Save();
  s.inst = nullptr;
  s.jsonList.clear();
  s.resend = nullptr;
}
