// The tracking client's offline queue as the preferences hold it, in its current and older forms,
// read back and stored again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "services/QFBrokenNetworkLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = QFBrokenNetworkLog::ParseStoredText(std::string(reinterpret_cast<const char*>(data), size));
  // Once stored, the queue reads back as it was stored (text that is not UTF-8 is mended on the
  // first store, so the check starts from there).
  const auto stored = QFBrokenNetworkLog::ParseStoredText(QFBrokenNetworkLog::StoredText(entries));
  if (QFBrokenNetworkLog::ParseStoredText(QFBrokenNetworkLog::StoredText(stored)) != stored) __builtin_trap();
  return 0;
}
