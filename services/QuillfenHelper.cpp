#include "services/QuillfenHelper.h"

#include "base/PerRun.h"

namespace {
struct Statics {
  bool inited = false;
  bool appStart = false;
  bool inLevel = false;
  std::string appId;
  std::string appKey;
  std::string url = "https://track.invalid/v1/track/";
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

void QuillfenHelper::Init(const std::string& appId, const std::string& appKey) {
  Statics& s = S();
  if (s.inited) return;
  s.inited = true;
  s.appId = appId;
  s.appKey = appKey;
  s.url += appId;
}

void QuillfenHelper::TriggerAppStartEvent() { S().appStart = true; }

void QuillfenHelper::Track(const std::string&, const std::vector<std::string>&) {}

void QuillfenHelper::LevelClose() { S().inLevel = false; }
bool QuillfenHelper::IsInLevel() { return S().inLevel; }

bool QuillfenHelper::IsInited() { return S().inited; }
bool QuillfenHelper::AppStartTriggered() { return S().appStart; }
const std::string& QuillfenHelper::AppID() { return S().appId; }
const std::string& QuillfenHelper::QF_URL() { return S().url; }
const std::string& QuillfenHelper::AppKey() { return S().appKey; }
