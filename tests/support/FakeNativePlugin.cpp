/*
 * Stands in for the native side by logging calls and playing back scripted text. The three
 * overrides pass through Record, which stamps the frame and then runs onCall. Only the
 * text-returning call goes on to look up an answer.
 */
#include "support/FakeNativePlugin.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace nztest {

std::shared_ptr<FakeNativePlugin> FakeNativePlugin::Install() {
  auto fake = std::make_shared<FakeNativePlugin>();
  NativePlugin::Install(fake);
  return fake;
}

// Scripting an action again replaces its answers and starts from the first.
void FakeNativePlugin::Script(int action, std::vector<std::string> answers) { scripts_[action] = {std::move(answers), 0}; }

std::vector<FakeNativePlugin::Call> FakeNativePlugin::CallsOf(int action) const {
  std::vector<Call> out;
  for (auto& c : calls_)
    if (c.action == action) out.push_back(c);
  return out;
}

int FakeNativePlugin::CountOf(int action) const { return static_cast<int>(CallsOf(action).size()); }

void FakeNativePlugin::Record(Kind kind, int action, int tag, const std::string& param) {
  calls_.push_back({engine::Time::frameCount(), kind, action, tag, param});
  if (onCall) {
    // A copy is passed because onCall may cause another call, and the growing vector would
    // invalidate a reference into it.
    Call c = calls_.back();
    onCall(c);
  }
}

void FakeNativePlugin::CallActionVoid(int action, const std::string& param) { Record(Kind::Void, action, 0, param); }

void FakeNativePlugin::CallActionVoidCallback(int action, int tag, const std::string& param) {
  Record(Kind::Callback, action, tag, param);
}

std::string FakeNativePlugin::CallActionRetstring(int action, const std::string& param) {
  // Recording comes before the lookup, so onCall can still script the answer to this very call.
  Record(Kind::Retstr, action, 0, param);
  auto it = scripts_.find(action);
  if (it == scripts_.end() || it->second.answers.empty()) return std::string();
  Script_& s = it->second;
  // With answers "a" and "b", next runs 0, 1, 2 and the index 0, 1, 1, giving "a", "b", "b".
  const std::string& answer = s.answers[std::min(s.next, s.answers.size() - 1)];
  if (s.next < s.answers.size()) ++s.next;
  return answer;
}

}  // namespace nztest
