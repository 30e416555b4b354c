#pragma once
// The bundle library's log. An error with a real code (not None, not NotDefined) becomes the sticky
// code of the run, which keeps the bundle manager from becoming ready; nothing resets it.
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bundles/ErrorCode.h"
#include "bundles/ErrorInfo.h"

namespace AssetBundles {

class Logger {
 public:
  static ErrorCode GetErrorCode();
  // Kept only while the engine log is enabled.
  static const std::vector<ErrorInfo>& ErrorInfos();

  static void LogError(ErrorCode code, const std::string& message);
  // Formatted; logged as NotDefined, so it never changes the code.
  template <class... A>
  static void LogError(fmt::format_string<A...> format, A&&... args) {
    LogError(ErrorCode::NotDefined, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void LogWarning(fmt::format_string<A...> format, A&&... args) {
    Warning(fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Log(fmt::format_string<A...> format, A&&... args) {
    Info(fmt::format(format, std::forward<A>(args)...));
  }

 private:
  static void Warning(const std::string& message);
  static void Info(const std::string& message);
};

}  // namespace AssetBundles
