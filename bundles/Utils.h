#pragma once
// The folders of the bundle library: shipped bundles under the packaged files'
// "AssetBundle/<game>/", local copies and downloads under the writable folder's
// "AssetBundle/<game>/", where <game> is the application setting's GameName in lower case.
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace AssetBundles {

class Utils {
 public:
  static bool hasInput();
  static std::string INITIAL_PATH();
  static std::string LOCAL_RES_PATH();
  static std::string LOCAL_CACHE_PATH();
  static const std::vector<std::string>& MAIN_CONFIG_NAME_ARRAY();

  // The application's version text, part of the key that allows one cache wipe per version.
  static std::string ApplicationVersion();
  static void SetApplicationVersion(std::string version);
  // "IsCleared_" + the version text.
  static std::string IsCacheClearedKey();

  static std::string GameFolderName();
  static std::string GetInitialFileFullName(const std::string& file);
  static std::string GetFileFullName(const std::string& file);
  // Where a bundle file is fetched from: the packaged copy for the engine transport, the base
  // address of the application setting followed by the game folder and the file otherwise.
  static std::string GetDownloadUrl(const std::string& file);

  // A bundle file name from a manifest stays inside the bundle folder: relative, no "..", no
  // empty, "." or backslash segments. Anything else is refused (logged by the callers).
  static bool IsSafeFileName(const std::string& file);
  // False (logged once per run) when there is no writable folder: the local paths would then
  // fall to the file system's root.
  static bool HasLocalFolder();

  // Once per application version, when the setting asks for it: deletes the local bundle folder.
  static void ClearObsoleteCache();
  // Copies one shipped bundle file to its local place.
  static engine::Routine StartCopyInitialFile(std::string fileName);
};

}  // namespace AssetBundles
