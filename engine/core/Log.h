#pragma once
// The engine log. Output can be switched off globally (the game does so at start-up); listeners
// still receive every entry, whatever the switch says.
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(LogType type, std::string_view message, std::string_view stack = {});

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Global output switch: when off, nothing is written to stderr.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Every entry: message, stack text, level. Raised even while output is off, on the thread that
  // wrote the entry.
  static SyncEvent<const std::string&, const std::string&, LogType>& OnMessage();

  // Count of error and exception entries since the last reset (the runner's "errors").
  static int ErrorCount();
  static void ResetCounters();
};

}  // namespace engine
