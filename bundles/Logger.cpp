/*
 * Keeps the sticky error code and the error list in one shared state, and hands each message on to
 * the engine log.
 */
#include "bundles/Logger.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"

namespace AssetBundles {

namespace {
struct Statics {
  ErrorCode code = ErrorCode::None;
  std::vector<ErrorInfo> infos;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

ErrorCode Logger::GetErrorCode() { return S().code; }

const std::vector<ErrorInfo>& Logger::ErrorInfos() { return S().infos; }

void Logger::LogError(ErrorCode code, const std::string& message) {
  Statics& s = S();
  // The latest real code wins; a NotDefined error after it is still logged but leaves the code
  // alone.
  if (code != ErrorCode::None && code != ErrorCode::NotDefined) s.code = code;
  engine::Log::Error(message);
  if (engine::Log::Enabled()) s.infos.push_back({code, message});
}

void Logger::Warning(const std::string& message) { engine::Log::Warning(message); }

void Logger::Info(const std::string& message) { engine::Log::Info(message); }

}  // namespace AssetBundles
