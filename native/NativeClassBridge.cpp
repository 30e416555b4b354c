/*
 * Forwards static calls to the installed bridge, or logs a warning and answers false without one;
 * the bridge and the warning flag live in one per-run record.
 */
#include "native/NativeClassBridge.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"

namespace {
struct Statics {
  std::shared_ptr<NativeClassBridge> bridge;
  bool warned = false;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
// One flag serves every class name: after a miss on one class, a miss on another logs nothing.
void WarnOnce(const std::string& className) {
  if (S().warned) return;
  S().warned = true;
  engine::Log::Warning("No native class bridge: calls to " + className + " go unanswered");
}
}  // namespace

// Drops this record's hold on the previous bridge, so pointers taken earlier from Current() may
// dangle; null uninstalls.
void NativeClassBridge::Install(std::shared_ptr<NativeClassBridge> bridge) { S().bridge = std::move(bridge); }

NativeClassBridge* NativeClassBridge::Current() { return S().bridge.get(); }

bool NativeClassBridge::StaticBool(const std::string& className, const std::string& method) {
  if (NativeClassBridge* b = Current()) return b->CallStaticBool(className, method);
  WarnOnce(className);
  return false;
}

void NativeClassBridge::Static(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  if (NativeClassBridge* b = Current()) {
    b->CallStatic(className, method, args);
    return;
  }
  WarnOnce(className);
}
