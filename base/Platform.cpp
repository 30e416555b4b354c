#include "base/Platform.h"

#include "engine/core/Resources.h"

// Both follow the running engine, so a test run with its own folders sees its own paths.
std::string Platform::STREAMING_ASSETS_PATH() { return engine::Resources::streamingAssetsPath(); }
std::string Platform::PERSISTENT_DATA_PATH() { return engine::Resources::persistentDataPath(); }
