/*
 * Passes identity checks and account write-off to the native component and reacts to its answers.
 * A request goes out through a static method, which first stores what the answer will need: two
 * callbacks for a check, a flag for a write-off. The answer comes back as a message to the one
 * registered instance, which then calls the matching callback or acts on the flag. Create has to
 * run before a request, or no receiver exists for the answer.
 */
#include "services/AntiAddictSystem.h"

#include <nlohmann/json.hpp>

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/NativeClassBridge.h"

NZ_DEFINE_COMPONENT(AntiAddictSystem) {
  // These strings are the message names the component sends, so renaming a method here must not
  // change its string.
  t.Method("IdAuthSuccess", &AntiAddictSystem::IdAuthSuccess)
      .Method("IdAuthFailed", &AntiAddictSystem::IdAuthFailed)
      .Method("ClearDataFinish", &AntiAddictSystem::ClearDataFinish)
      .Method("PlayRestricted", &AntiAddictSystem::PlayRestricted)
      .Method("JuvenilesAntiAddictNotify", &AntiAddictSystem::JuvenilesAntiAddictNotify);
}

namespace {
struct Statics {
  engine::Ref<AntiAddictSystem> inst;
  std::function<void()> success;
  std::function<void()> failed;
  bool writeOffAsked = false;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

// Empties the slot before calling, so a second answer does nothing and a callback may start a new
// check without its fresh callbacks being cleared afterwards.
void TakeAndCall(std::function<void()>& slot) {
  if (std::function<void()> callback = std::move(slot)) {
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly.
    slot = nullptr;
    callback();
  }
}
}  // namespace

void AntiAddictSystem::Create() {
  if (S().inst) return;
  engine::SceneObject::Create("AntiAddictSystem")->AddComponent<AntiAddictSystem>();
}

AntiAddictSystem* AntiAddictSystem::Inst() { return S().inst.get(); }

void AntiAddictSystem::Awake() {
  if (S().inst) return;
  S().inst = this;
  gameObject().DontDestroyOnLoad();
}

void AntiAddictSystem::OnDestroy() {
  // A duplicate that is destroyed must not unregister the first instance.
  if (S().inst.get() == this) S().inst = nullptr;
}

std::function<void()>& AntiAddictSystem::DoAuthentication_Success() { return S().success; }
std::function<void()>& AntiAddictSystem::DoAuthentication_Failed() { return S().failed; }

std::string AntiAddictSystem::IdAuthParam(const std::string& name, const std::string& idNum) {
  // Built as JSON rather than pasted in, so typed quotes or braces stay inside their texts.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["name"] = name;
  j["idNum"] = idNum;
  // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw on it.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AntiAddictSystem::DoAuthentication(const std::string& name, const std::string& idNum,
                                        std::function<void()> Success, std::function<void()> Failed) {
  if (name.empty() || idNum.empty()) {
    if (Failed) Failed();
    return;
  }
  // Stored before the native call, so an answer that arrives during the call finds them.
  S().success = std::move(Success);
  S().failed = std::move(Failed);
  NativeClassBridge::Static(kNativeClass, "doIdAuth", {IdAuthParam(name, idNum)});
}

void AntiAddictSystem::ClearData() {
  engine::Prefs::SetInt(kAuthenticationKey, 0);
  engine::Prefs::Save();
  S().writeOffAsked = true;
  NativeClassBridge::Static(kNativeClass, "clearData");
}

bool AntiAddictSystem::IsAuthentication() { return engine::Prefs::GetInt(kAuthenticationKey, 0) == 1; }

bool AntiAddictSystem::IsOpenAuthentication() { return NativeClassBridge::StaticBool(kNativeClass, "isAllowIdAuth"); }

bool AntiAddictSystem::IsOpenWriteOff() { return NativeClassBridge::StaticBool(kNativeClass, "isAllowWriteOff"); }

bool AntiAddictSystem::IsOpenAuthenticationUiStartApp() {
  if (IsAuthentication()) return false;
  return IsOpenAuthentication();
}

void AntiAddictSystem::OpenAuthentication() { NativeClassBridge::Static(kNativeClass, "medDoIdAuth"); }

void AntiAddictSystem::IdAuthSuccess(const std::string&) {
  engine::Prefs::SetInt(kAuthenticationKey, 1);
  engine::Prefs::Save();
  TakeAndCall(S().success);
}

void AntiAddictSystem::IdAuthFailed(const std::string&) { TakeAndCall(S().failed); }

void AntiAddictSystem::ClearDataFinish(const std::string&) {
  // Anything can broadcast a message name; only the write-off this run asked for may wipe the save.
  if (!S().writeOffAsked) {
    engine::Log::Warning("AntiAddictSystem: ClearDataFinish without a write-off request, ignored");
    return;
  }
  // Used up here: one request allows one wipe.
  S().writeOffAsked = false;
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  engine::Engine::Get().Quit();
}

void AntiAddictSystem::PlayRestricted(const std::string&) {}
void AntiAddictSystem::JuvenilesAntiAddictNotify(const std::string&) {}
