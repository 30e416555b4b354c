#include "services/AntiAddictSystem.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {
struct Statics {
  std::function<void()> success;
  std::function<void()> failed;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

std::function<void()>& AntiAddictSystem::DoAuthentication_Success() { return S().success; }
std::function<void()>& AntiAddictSystem::DoAuthentication_Failed() { return S().failed; }

void AntiAddictSystem::DoAuthentication(const std::string& name, const std::string& idNum,
                                        std::function<void()> success, std::function<void()> failed) {
  if (name.empty() || idNum.empty()) {
    if (failed) failed();
    return;
  }
  S().success = std::move(success);
  S().failed = std::move(failed);
}

void AntiAddictSystem::ClearData() {
  engine::Prefs::SetInt("IsAuthenticationName", 0);
  engine::Prefs::Save();
}

bool AntiAddictSystem::IsAuthentication() { return engine::Prefs::GetInt("IsAuthenticationName", 0) == 1; }

// The market's native component is not part of this platform's plugin.
bool AntiAddictSystem::IsOpenAuthentication() { return false; }

bool AntiAddictSystem::IsOpenAuthenticationUiStartApp() {
  if (IsAuthentication()) return false;
  return IsOpenAuthentication();
}

void AntiAddictSystem::OpenAuthentication() { engine::Log::Info("AntiAddictSystem: no verification form on this platform"); }
