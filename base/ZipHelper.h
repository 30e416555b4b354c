#pragma once
// Packs a folder or a list of paths into a ZIP archive (deflate, level 9) and unpacks an archive
// into a folder. Failures are logged and answered with false; a failed pack leaves no archive.
#include <string>
#include <vector>

class ZipHelper {
 public:
  // The folder cut from file paths to form entry names; set by each packing call.
  static const std::string& rootPath();

  // Every file below `sourceFilePath` (a separator is added when missing), named relative to it.
  // An empty folder gives an archive without entries.
  static bool CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath);
  // The given files, and folders packed whole, named by their path with `parentPath` cut from the
  // start (no separator is added, so a parent without one gives names that begin with "/").
  static bool CreateZip(const std::vector<std::string>& files, const std::string& parentPath, const std::string& dest);

  // Extracts every entry to destDirPath + entry name. The destination is taken as a folder (a
  // separator is added when missing), and an entry that would land outside it (parent steps, or
  // a symbolic link already in the folder) is skipped with a warning; a leading "/" in a name is
  // relative to the destination too. Files extracted before a failure remain.
  static bool UnzipFile(const std::string& srcDirPath, const std::string& destDirPath);

 private:
  static std::string& RootPathSlot();
  static bool Pack(const std::vector<std::string>& paths, const std::string& dest);
};
