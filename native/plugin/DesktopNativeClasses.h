#pragma once
// The native classes of the desktop build. The one market identity component the game calls has
// no counterpart on the desktop: it offers neither identity checks nor account write-off, answers
// a submitted identity as failed (nothing can verify it here) and leaves the write-off
// unanswered, so no saved data is ever wiped from this side.
#include <string>
#include <vector>

#include "native/NativeClassBridge.h"

class DesktopNativeClasses : public NativeClassBridge {
 public:
  static constexpr const char* kIdentityClass = "com.brisel.ostra.OstraHelper";
  // The scene object that receives the identity component's answers.
  static constexpr const char* kIdentityReceiver = "AntiAddictSystem";

  bool CallStaticBool(const std::string& className, const std::string& method) override;
  void CallStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;
};
