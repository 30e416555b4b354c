#pragma once
// File, folder and path helpers. Packaged read-only files are reached relative to the streaming
// folder; a path holding "://" is a URL, fetched with an engine web request (on devices the
// packaged folder itself may be one). The plain forms wait on the calling thread, at most 10 s of
// real time; the routine forms wait for the request without holding up the frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/TextEncoding.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Texture2D;
}

class FileHelper {
 public:
  // The attribute bits DeleteAllChild tests. On this platform a name starting with "." is hidden
  // and an entry without owner write permission is read-only.
  enum FileAttributes : std::uint32_t {
    ReadOnly = 0x1,
    Hidden = 0x2,
    Directory = 0x10,
    Normal = 0x80,
  };

  // --- used by the game ---
  // The whole packaged file as UTF-8 text; "" (logged) on failure or for a path leading out of the
  // packaged folder.
  static std::string ReadStreamingAssetsFileAllText(const std::string& path);
  // A full path or URL as UTF-8 text; "" (logged) on failure. A local read honours a byte-order
  // mark (drops it, and it decides the encoding); a URL read keeps it as the first character.
  static std::string ReadFileAllText(const std::string& path);
  static std::string ReadFileAllText(const std::string& path, TextEncoding::Kind encoding);
  // Copies a packaged file (path or URL) to `destination` before returning.
  static void SyncCopyStreamingAssetsToFile(const std::string& source, const std::string& destination);
  // The same as a routine for the caller to run.
  static engine::Routine CopyStreamingAssetsToFile(std::string source, std::string destination);
  // Creates the folder, creates or empties the file and writes the first `count` bytes when `bytes`
  // is given and `count` >= 1. A count beyond the array is logged and nothing is written.
  static void WriteBytesToFile(const std::string& path, const std::vector<std::uint8_t>* bytes, long count);

  // --- helpers of the library ---
  static void WriteTextToFile(const std::string& path, const std::string& text);
  // As WriteBytesToFile without creating a missing folder.
  static void CreateAssetbundleFile(const std::string& path, const std::vector<std::uint8_t>* bytes, long count);
  static bool CopyFile(const std::string& source, const std::string& destination, bool overwrite);
  // The extension with its dot equals one of `extensions` exactly: the text from the name's last
  // "." on, so ".meta" names the file ".meta" too, and a name ending in "." has none.
  static bool IsIgnoreFile(const std::string& name, const std::vector<std::string>* extensions);
  // The last path component equals one of `names` exactly.
  static bool IsIgnoreFolder(const std::string& path, const std::vector<std::string>* names);
  static bool CopyDirectoryAllChildren(const std::string& source, const std::string& destination,
                                       const std::vector<std::string>* ignoredExtensions,
                                       const std::vector<std::string>* ignoredFolders, bool overwrite,
                                       const std::function<void(const std::string&)>& notify = {});
  static bool CopyDirectoryToFlatFolder(const std::string& source, const std::string& destination,
                                        const std::vector<std::string>* ignoredExtensions);
  // Kibibytes below the folder: each file's bytes / 1024 truncated, summed.
  static std::int32_t GetAllFileSize(const std::string& folder);
  static std::int64_t GetFileSize(const std::string& path);
  static std::uint32_t GetFileCrc(const std::string& path);
  // Routine forms of the reads: the callback gets the text (not called for a missing local file);
  // a URL is awaited, a local file is read one frame later.
  static engine::Routine ReadFileAllText(std::string path, std::function<void(const std::string&)> done);
  static engine::Routine ReadFileAllText(std::string path, TextEncoding::Kind encoding,
                                         std::function<void(const std::string&)> done);
  static engine::Routine ReadStreamingAssetsFileAllText(std::string path, std::function<void(const std::string&)> done);
  // Deletes folder + name (joined with no separator).
  static void DeleteFile(const std::string& folder, const std::string& name);
  // Deletes folder + "\" + name when both exist.
  static bool DeleteFiles(const std::string& folder, const std::string& name);
  // Deletes the files and sub-folders (with their contents) directly in `folder` whose attributes
  // share no bit with `attributeMask`. A missing folder is ignored.
  static void DeleteAllChild(const std::string& folder, std::uint32_t attributeMask);
  static std::uint32_t GetAttributes(const std::string& path);
  static void ConfirmDirectory(const std::string& folder);
  static std::string AbsoluteToRelativePath(const std::string& root, const std::string& path);
  static std::string GetPathWithoutExtension(const std::string& path);
  static std::string CreateFileName(const std::string& prefix, int number, const std::string& suffix, int digits);
  static std::string GetWritableFolderPath(const std::string& folder);
  static std::string GetCachesFolderPath(const std::string& folder) { return GetWritableFolderPath(folder); }
  // The engine's temporary-cache folder under the data folder + "/", created if missing; the one
  // scratch folder of the game (captures are saved there too).
  static std::string GetTemporaryFolderPath();
  // A packaged property list whose root is a dictionary / an array; nothing otherwise.
  static std::optional<nlohmann::ordered_json> ReadStreamingAssetsPlist(const std::string& path);
  static std::optional<nlohmann::ordered_json> ReadStreamingAssetsPlistArray(const std::string& path);

  // An image at a URL (a path without "://" gives null) decoded into a new texture; null (logged)
  // when it cannot be read or decoded. The caller owns the texture (engine::Destroy).
  static engine::Texture2D* ReadTexture(const std::string& url);
  // Routine form: resumes once the request is done; `done` gets the texture or null.
  static engine::Routine ReadTexture(std::string url, std::function<void(engine::Texture2D*)> done);
  // A packaged image; the path must stay inside the packaged folder (no "..", not absolute).
  static engine::Texture2D* ReadStreamingAssetsTexture(const std::string& path);
  static engine::Routine ReadStreamingAssetsTexture(std::string path, std::function<void(engine::Texture2D*)> done);
  // Routine: loads the bundle file folder + "/" + name (a plain file name) and puts a copy of its
  // main asset, the first template it holds by entry name, into the scene.
  static engine::Routine LoadAssetbundleFromLocal(std::string folder, std::string name);
  // Opens a bundle file and hands back its main template: a null one when the bundle holds no
  // template, nothing when the file or the template does not load. Bundles sit above this folder,
  // so the game installs it at start-up.
  using BundleTemplateReader = std::function<std::optional<engine::SceneObject*>(const std::string& file)>;
  static void SetBundleTemplateReader(BundleTemplateReader reader);
  // A relative path with no empty, "." or ".." segment and no backslash.
  static bool IsContainedRelativePath(const std::string& path);

 private:
  // Waits on this thread for a GET of `url`; the body, or none with `error` set.
  static std::optional<std::string> FetchNow(const std::string& url, std::string& error);
  static std::string Extension(const std::string& name);
  static std::optional<std::string> StreamingPath(const std::string& path);
};
