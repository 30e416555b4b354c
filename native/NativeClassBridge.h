#pragma once
// Static calls on native classes by class name, the platform's second road beside the numbered
// plugin actions (the market's identity component is reached this way). A platform installs one
// bridge per run; without one a call does nothing and a question is answered false. Native
// classes answer later with engine messages to a scene object by name.
#include <memory>
#include <string>
#include <vector>

class NativeClassBridge {
 public:
  virtual ~NativeClassBridge() = default;

  virtual bool CallStaticBool(const std::string& className, const std::string& method) = 0;
  virtual void CallStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;

  static void Install(std::shared_ptr<NativeClassBridge> bridge);
  static NativeClassBridge* Current();

  // Through the installed bridge; false or nothing without one.
  static bool StaticBool(const std::string& className, const std::string& method);
  static void Static(const std::string& className, const std::string& method,
                     const std::vector<std::string>& args = {});
};
