// The property-list reader behind the remote configuration, on XML and binary lists alike.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzEngine.h"
#include "base/PlistReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto tree = PlistReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (tree) (void)tree->dump();
  return 0;
}
