/*
 * Funnels every severity into Log::Write, which counts errors, prints to stderr and then raises an
 * event for subscribers. One process-wide state holds the counter, the print switch and the event;
 * its mutex guards the first two.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool enabled = true;
  int errors = 0;
  SyncEvent<const std::string&, const std::string&, LogType> onMessage;
};

// Built on first use, so logging from another file's static initializer already finds it
// constructed.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Assert(std::string_view message) { Write(LogType::Assert, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
  LogState& s = State();
  // A string_view need not end in a null, which the %s below relies on.
  std::string text(message);
  std::string stackText(stack);
  bool enabled;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Asserts and warnings leave the count alone: one Error, one Assert and one Exception give 2.
    if (type == LogType::Error || type == LogType::Exception) ++s.errors;
    enabled = s.enabled;
  }
  if (enabled) {
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    if (!stackText.empty()) std::fprintf(stderr, "%s\n", stackText.c_str());
  }
  // Raised after the lock is released, since a handler that logs would otherwise lock the
  // non-recursive mutex twice. Disabling output does not stop it.
  s.onMessage.Raise(text, stackText, type);
}

void Log::SetEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().enabled = enabled;
}

bool Log::Enabled() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().enabled;
}

SyncEvent<const std::string&, const std::string&, LogType>& Log::OnMessage() { return State().onMessage; }

int Log::ErrorCount() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().errors;
}

void Log::ResetCounters() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().errors = 0;
}

}  // namespace engine
