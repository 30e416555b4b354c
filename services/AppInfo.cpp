#include "services/AppInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/Engine.h"

namespace {
bool Headless() {
  engine::Engine* e = engine::Engine::Current();
  return !e || e->config().headless;
}
}  // namespace

std::string AppInfo::CompactVersion(const std::string& version) {
  std::string out;
  for (char c : version)
    if (c != '.') out += c;
  while (out.size() < 4) out += '0';
  return out;
}

std::string AppInfo::OperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::string AppInfo::DeviceName() { return "Desktop"; }

std::string AppInfo::DeviceModel() { return "Desktop"; }

std::string AppInfo::ProcessorType() {
  utsname u{};
  if (uname(&u) != 0) return std::string();
  return u.machine;
}

int AppInfo::SystemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

std::string AppInfo::GraphicsDeviceName() { return Headless() ? "Null Device" : "OpenGL"; }
int AppInfo::GraphicsMemoryMB() { return 0; }
std::string AppInfo::GraphicsDeviceType() { return Headless() ? "Null" : "OpenGLCore"; }
std::string AppInfo::GraphicsDeviceVersion() { return Headless() ? "NULL 1.0" : "OpenGL 3.3"; }
