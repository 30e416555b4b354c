#pragma once
// The native platform plugin behind the bridge: numbered actions with one text parameter through
// three call kinds. Replies travel back as engine messages "Native_Callback" to the application
// object, delivered at the start of the next frame. A plugin is installed per run, while the
// engine runs; without one every call is answered with an empty text.
#include <memory>
#include <string>

#include "native/NativeAction.h"

class NativePlugin {
 public:
  virtual ~NativePlugin() = default;

  // Fire and forget.
  virtual void CallActionVoid(int action, const std::string& param) = 0;
  // Answered later by a reply carrying `tag`.
  virtual void CallActionVoidCallback(int action, int tag, const std::string& param) = 0;
  // Answered at once.
  virtual std::string CallActionRetstring(int action, const std::string& param) = 0;

  static void Install(std::shared_ptr<NativePlugin> plugin);
  static NativePlugin* Current();

  // Queues the reply "tag#$#value#$#action" for the application object.
  static void PostReply(int tag, const std::string& value, int action);
  static void PostRaw(const std::string& text);
};
