/*
 * Listens to the engine's log from construction to destruction and turns each entry above plain
 * Log into a time-stamped line. The file is opened at the first such entry and stays open until a
 * rotation closes it. A running byte count decides when to rotate, so the file's size is not asked
 * for at each write.
 */
#include "app/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace nozzle {

namespace fs = std::filesystem;

namespace {

bool IsError(engine::LogType type) {
  return type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

// The count starts from what earlier runs left in the file, so the limit spans runs.
LogFile::LogFile(std::string path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {
  std::error_code ec;
  size_ = fs::exists(path_, ec) ? fs::file_size(path_, ec) : 0;
  if (ec) size_ = 0;
  token_ = engine::Log::OnMessage().Add(
      [this](const std::string& message, const std::string& stack, engine::LogType type) { OnEntry(message, stack, type); });
}

// The callback holds a bare this pointer, so it has to be removed before the object goes.
LogFile::~LogFile() { engine::Log::OnMessage().Remove(token_); }

// Runs with mutex_ held and leaves the stream closed; OnEntry then reopens a new file. If the
// rename fails the file is deleted, giving up its entries to keep the bound.
void LogFile::Rotate() {
  out_.close();
  std::error_code ec;
  fs::rename(path_, path_ + ".1", ec);
  if (ec) fs::remove(path_, ec);
  size_ = 0;
}

void LogFile::OnEntry(const std::string& message, const std::string& stack, engine::LogType type) {
  if (type == engine::LogType::Log) return;
  // While the log prints for itself, it has already put the error on stderr.
  if (IsError(type) && !engine::Log::Enabled()) {
    std::fprintf(stderr, "nozzle: %s: %s\n", engine::LogTypeName(type), message.c_str());
    if (!stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
  }
  std::string line = UtcStamp() + " [" + engine::LogTypeName(type) + "] " + message + "\n";
  if (!stack.empty()) line += stack + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  // An entry longer than the limit still goes into an empty file. With a limit of 1000, 950 bytes
  // held and a 60-byte line, 1010 exceeds it and the file rotates first.
  if (size_ > 0 && size_ + line.size() > limit_) Rotate();
  if (!out_.is_open()) {
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_) {
      // Said once: a log that cannot be written must not add an entry per entry.
      if (!failed_) std::fprintf(stderr, "nozzle: cannot write the log %s\n", path_.c_str());
      failed_ = true;
      return;
    }
  }
  out_ << line;
  out_.flush();
  size_ += line.size();
}

}  // namespace nozzle
