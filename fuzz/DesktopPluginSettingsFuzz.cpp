// The desktop plugin's settings file, "desktop-plugin.json", as a player may have edited it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzEngine.h"
#include "native/plugin/DesktopPlugin.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)DesktopPlugin::ReadSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
