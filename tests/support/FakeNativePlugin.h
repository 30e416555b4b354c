#pragma once
// A scripted native plugin for tests: answers per action, a log of every call with its frame, and
// replies posted into the engine's inbound queue like the real plugin's.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "native/NativePlugin.h"

namespace nztest {

class FakeNativePlugin : public NativePlugin {
 public:
  enum class Kind { Void, Callback, Retstr };
  struct Call {
    std::int64_t frame = 0;
    Kind kind = Kind::Void;
    int action = 0;
    int tag = 0;
    std::string param;
  };

  // Makes a fake and installs it for the running engine.
  static std::shared_ptr<FakeNativePlugin> Install();

  // Answers of the text-returning calls of `action`, in turn; the last one repeats. Unscripted
  // actions answer "".
  void Script(int action, std::vector<std::string> answers);
  void Answer(int action, std::string answer) { Script(action, {std::move(answer)}); }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(int action) const;
  int CountOf(int action) const;
  void ClearCalls() { calls_.clear(); }

  // Delivered to the application object at the start of the next frame.
  static void Reply(int tag, const std::string& value, int action) { NativePlugin::PostReply(tag, value, action); }
  static void ReplyRaw(const std::string& text) { NativePlugin::PostRaw(text); }

  // Runs on every call, after it was logged.
  std::function<void(const Call&)> onCall;

  void CallActionVoid(int action, const std::string& param) override;
  void CallActionVoidCallback(int action, int tag, const std::string& param) override;
  std::string CallActionRetstring(int action, const std::string& param) override;

 private:
  void Record(Kind kind, int action, int tag, const std::string& param);
  struct Script_ {
    std::vector<std::string> answers;
    std::size_t next = 0;
  };
  std::map<int, Script_> scripts_;
  std::vector<Call> calls_;
};

}  // namespace nztest
