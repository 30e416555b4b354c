/*
 * Gathers the machine's raw facts once into Sources, from which the other methods build their
 * texts. Files are opened below the root given there, so a directory holding copies can stand in
 * for the real system. Each text has a fallback for sources that are missing or unreadable.
 */
#include "base/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Strings.h"

namespace {

// The first line of a small system file, trimmed; "" when it cannot be read.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::string();
  return std::string(engine::Strings::Trim(line));
}

// A KEY=value line's value of os-release, its quotes taken off.
std::string OsReleaseValue(const std::string& root, const std::string& key) {
  for (const char* file : {"etc/os-release", "usr/lib/os-release"}) {
    std::ifstream in(root + "/" + file);
    if (!in) continue;
    std::string line;
    while (std::getline(in, line)) {
      // The '=' is part of the comparison, so a search for VERSION does not stop at a VERSION_ID
      // line.
      if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
      std::string value(engine::Strings::Trim(std::string_view(line).substr(key.size() + 1)));
      // Quotes come off only as a matching pair; the length check keeps a lone quote from counting
      // as both ends.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      return value;
    }
    // The first file that opens decides: a key it lacks is not looked up in the second.
    return std::string();
  }
  return std::string();
}

}  // namespace

DeviceInfo::Sources DeviceInfo::System() {
  Sources s;
  utsname u{};
  if (uname(&u) == 0) {
    s.sysname = u.sysname;
    s.release = u.release;
    s.machine = u.machine;
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 on failure, in which case memoryBytes stays 0; the cast comes before the
  // multiplication so the product is computed as long long.
  if (pages > 0 && size > 0) s.memoryBytes = static_cast<long long>(pages) * size;
  return s;
}

std::string DeviceInfo::OperatingSystem(const Sources& s) {
  std::string kernel = s.sysname.empty() ? std::string("Linux") : s.sysname;
  if (!s.release.empty()) kernel += " " + s.release;
  std::string name = OsReleaseValue(s.root, "PRETTY_NAME");
  if (name.empty()) {
    name = OsReleaseValue(s.root, "NAME");
    const std::string version = OsReleaseValue(s.root, "VERSION");
    if (!name.empty() && !version.empty()) name += " " + version;
  }
  return name.empty() ? kernel : name + " / " + kernel;
}

std::string DeviceInfo::DeviceModel(const Sources& s) {
  const std::string dmi = s.root + "/sys/class/dmi/id/";
  const std::string vendor = FirstLine(dmi + "sys_vendor");
  const std::string product = FirstLine(dmi + "product_name");
  if (product.empty()) return vendor.empty() ? std::string("Desktop") : vendor;
  // A product name that already starts with the maker is used alone, so the maker does not appear
  // twice.
  if (vendor.empty() || product.compare(0, vendor.size(), vendor) == 0) return product;
  return vendor + " " + product;
}

std::string DeviceInfo::ProcessorType(const Sources& s) {
  std::ifstream in(s.root + "/proc/cpuinfo");
  std::string line;
  while (in && std::getline(in, line)) {
    const auto colon = line.find(':');
    // The key is trimmed because cpuinfo pads it with tabs before the colon. The first non-empty
    // model name is returned, as the entry repeats for each processor.
    if (colon == std::string::npos || engine::Strings::Trim(std::string_view(line).substr(0, colon)) != "model name") continue;
    const std::string model(engine::Strings::Trim(std::string_view(line).substr(colon + 1)));
    if (!model.empty()) return model;
  }
  return s.machine;
}

int DeviceInfo::MemoryMB(const Sources& s) {
  // Rounds down to whole units of 1048576 bytes; 0 stands for an unknown size.
  return s.memoryBytes > 0 ? static_cast<int>(s.memoryBytes / (1024 * 1024)) : 0;
}
