/*
 * Takes the system, model, processor and memory values from DeviceInfo and picks fixed graphics
 * texts by whether the run is headless.
 */
#include "services/AppInfo.h"

#include "base/DeviceInfo.h"
#include "engine/core/Engine.h"

namespace {
bool Headless() {
  engine::Engine* e = engine::Engine::Current();
  // With no current engine the run counts as headless, so the graphics texts can be asked for
  // before one exists.
  return !e || e->config().headless;
}
}  // namespace

// Longer results are not cut: "1.10.10" gives "11010", five characters, and an empty version gives
// "0000".
std::string AppInfo::CompactVersion(const std::string& version) {
  std::string out;
  for (char c : version)
    if (c != '.') out += c;
  while (out.size() < 4) out += '0';
  return out;
}

std::string AppInfo::OperatingSystem() { return DeviceInfo::OperatingSystem(DeviceInfo::System()); }

// The machine's own name may carry its owner's; the records get the kind of device only.
std::string AppInfo::DeviceName() { return "Desktop"; }

std::string AppInfo::DeviceModel() { return DeviceInfo::DeviceModel(DeviceInfo::System()); }

std::string AppInfo::ProcessorType() { return DeviceInfo::ProcessorType(DeviceInfo::System()); }

int AppInfo::SystemMemoryMB() { return DeviceInfo::MemoryMB(DeviceInfo::System()); }

std::string AppInfo::GraphicsDeviceName() { return Headless() ? "Null Device" : "OpenGL"; }
int AppInfo::GraphicsMemoryMB() { return 0; }
std::string AppInfo::GraphicsDeviceType() { return Headless() ? "Null" : "OpenGLCore"; }
std::string AppInfo::GraphicsDeviceVersion() { return Headless() ? "NULL 1.0" : "OpenGL 3.3"; }
