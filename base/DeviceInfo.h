#pragma once
// What the desktop machine says about itself, for the tracking records and the desktop plugin's
// answers: the system's name and version (uname and os-release), the model (the firmware's DMI
// table, where it is readable), the processor and the memory. The sources can be
// given, so the texts can be checked against a known machine.
#include <string>

class DeviceInfo {
 public:
  struct Sources {
    std::string sysname, release, machine;  // as uname reports them
    // Prefix of the files read: etc/os-release (or usr/lib/os-release), sys/class/dmi/id/...,
    // proc/cpuinfo. "" for the machine's own.
    std::string root;
    long long memoryBytes = 0;
  };

  // The running machine's sources.
  static Sources System();

  // "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0-18-amd64"; without os-release "Linux 6.1.0-18-amd64".
  static std::string OperatingSystem(const Sources& s);
  // The maker and the product from the DMI table ("LENOVO 20KH002JGE"); "Desktop" when unreadable.
  static std::string DeviceModel(const Sources& s);
  // The processor's model name ("Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz"); else the machine type.
  static std::string ProcessorType(const Sources& s);
  static int MemoryMB(const Sources& s);
};
