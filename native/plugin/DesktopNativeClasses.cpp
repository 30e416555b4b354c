/*
 * Answers the game's calls to native classes by class and method name. The typed identity's
 * failure goes back as an engine message, not as a return value.
 */
#include "native/plugin/DesktopNativeClasses.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool DesktopNativeClasses::CallStaticBool(const std::string& className, const std::string& method) {
  // Both queries are answered without a log line; another name also gets false, but is logged.
  if (className == kIdentityClass && (method == "isAllowIdAuth" || method == "isAllowWriteOff")) return false;
  engine::Log::Info("DesktopNativeClasses: " + className + "." + method + " is not here");
  return false;
}

void DesktopNativeClasses::CallStatic(const std::string& className, const std::string& method,
                                      const std::vector<std::string>&) {
  if (className == kIdentityClass && method == "doIdAuth") {
    // The typed identity itself is not logged.
    if (engine::Engine* e = engine::Engine::Current()) e->PostMessage(kIdentityReceiver, "IdAuthFailed", "");
    return;
  }
  engine::Log::Info("DesktopNativeClasses: " + className + "." + method + " is not here");
}
