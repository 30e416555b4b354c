/*
 * Logs each call and appends it to one queue per run, which Calls exposes and CountOf searches.
 */
#include "services/AnalyticsSink.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"

namespace {
constexpr std::size_t kKept = 512;

std::deque<AnalyticsSink::Call>& List() {
  static PerRun<std::deque<AnalyticsSink::Call>> calls;
  return *calls;
}
}  // namespace

void AnalyticsSink::Send(const std::string& service, const std::string& event, const std::string& params) {
  engine::Log::Info("[analytics:" + service + "] " + event + " " + params);
  auto& list = List();
  // Making room first keeps the queue at 512 entries or fewer, so a call pushed out is no longer
  // counted by CountOf.
  if (list.size() >= kKept) list.pop_front();
  list.push_back({service, event, params});
}

const std::deque<AnalyticsSink::Call>& AnalyticsSink::Calls() { return List(); }

int AnalyticsSink::CountOf(const std::string& service, const std::string& event) {
  int n = 0;
  for (const Call& c : List()) n += c.service == service && c.event == event;
  return n;
}
