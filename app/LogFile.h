#pragma once
// Keeps the game's warnings and errors where the player can find them. The game switches the
// engine log's output off after start-up; this listener still receives every entry, appends
// warnings and errors to a file in the data folder (bounded: when it grows past the limit it is
// moved to "<file>.1" and started afresh) and writes errors to stderr while the log's own output
// is off.
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace nozzle {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;

  explicit LogFile(std::string path, std::uintmax_t limitBytes = kDefaultLimit);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  void OnEntry(const std::string& message, const std::string& stack, engine::LogType type);
  void Rotate();

  std::string path_;
  std::uintmax_t limit_;
  std::mutex mutex_;
  std::ofstream out_;
  std::uintmax_t size_ = 0;
  bool failed_ = false;
  engine::EventToken token_ = 0;
};

}  // namespace nozzle
