#pragma once
// One logged error of the bundle library.
#include <string>

#include "bundles/ErrorCode.h"

namespace AssetBundles {

struct ErrorInfo {
  ErrorCode code = ErrorCode::None;
  std::string msg;
};

}  // namespace AssetBundles
