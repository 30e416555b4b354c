#include "field/FieldWindows.h"

#include <utility>

namespace {
std::unique_ptr<FieldWindows>& Installed() {
  static std::unique_ptr<FieldWindows> windows = std::make_unique<FieldWindows>();
  return windows;
}
}  // namespace

FieldWindows& FieldWindows::Current() { return *Installed(); }

void FieldWindows::Install(std::unique_ptr<FieldWindows> windows) {
  if (windows) Installed() = std::move(windows);
}
