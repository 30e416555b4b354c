#pragma once
// The bundle library's error codes; the latest coded error sticks for the run.
#include <cstdint>

namespace AssetBundles {

enum class ErrorCode : std::int32_t {
  None = 0,
  HttpOrNetworkError = 1,
  NotFound = 2,
  ManifestNull = 3,
  ExceptionError = 4,
  NotDefined = 5,
  NotInitialized = 6,
};

}  // namespace AssetBundles
