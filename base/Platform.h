#pragma once
// The two folders the library works between: the read-only packaged files and the writable data.
#include <string>

class Platform {
 public:
  // Read-only data files shipped with the game (content/streaming/).
  static std::string STREAMING_ASSETS_PATH();
  // Writable storage of the game (the data folder).
  static std::string PERSISTENT_DATA_PATH();
};
