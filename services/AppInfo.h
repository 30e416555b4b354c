#pragma once
// What the game knows about itself and the machine it runs on: the application's version text
// and the system descriptions the tracking records carry. On the desktop the values come from the
// operating system; there is no graphics device to describe in a headless run.
#include <string>

#include "base/ApplicationVersion.h"

class AppInfo {
 public:
  // The application's version text.
  static constexpr const char* kVersion = kApplicationVersion;
  static std::string Version() { return kVersion; }
  // The version without its dots, padded on the right with "0" to four characters
  // ("1.0.9" -> "1090", "1.2" -> "1200", "1.0.10" -> "1010").
  static std::string CompactVersion(const std::string& version);

  static std::string OperatingSystem();
  static std::string DeviceName();
  static std::string DeviceModel();
  static std::string ProcessorType();
  static int SystemMemoryMB();
  static std::string GraphicsDeviceName();
  static int GraphicsMemoryMB();
  static std::string GraphicsDeviceType();
  static std::string GraphicsDeviceVersion();
};
