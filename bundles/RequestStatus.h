#pragma once
// Where a download stands: Wait -> Progressing -> Success or Failed, never back.
#include <cstdint>

namespace AssetBundles {

enum class RequestStatus : std::int32_t { Wait = 0, Progressing = 1, Success = 2, Failed = 3 };

}  // namespace AssetBundles
