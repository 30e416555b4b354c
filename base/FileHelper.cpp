#include "base/FileHelper.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/CryptUtils.h"
#include "base/Platform.h"
#include "base/PlistReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

// How long a URL may take before its read counts as failed.
constexpr double kUrlSeconds = 10.0;

std::optional<std::string> ReadLocal(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>* bytes, long count, bool makeFolder) {
  std::error_code ec;
  fs::path p(path);
  if (makeFolder && p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log::Error("Cannot write " + path);
    return false;
  }
  if (bytes && count >= 1) {
    if (static_cast<std::size_t>(count) > bytes->size()) {
      engine::Log::Error(fmt::format("Cannot write {} bytes from an array of {} to {}", count, bytes->size(), path));
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes->data()), count);
  }
  return bool(out);
}

double RealSeconds() {
  if (engine::Engine::Current()) return engine::Time::realtimeSinceStartupAsDouble();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

engine::WebRequest::Ptr UrlRequest(const std::string& url) {
  auto request = engine::WebRequest::Get(url);
  // Also bounds the transfer itself, for clocks that stand still while the caller waits.
  request->SetTimeout(kUrlSeconds);
  return request;
}

}  // namespace

std::optional<std::string> FileHelper::StreamingPath(const std::string& path) {
  // A packaged path comes from data (settings, configuration names): it must not lead out.
  auto full = engine::Resources::StreamingFilePath(path);
  if (!full) engine::Log::Error("Refused packaged path: " + path);
  return full;
}

std::optional<std::string> FileHelper::FetchNow(const std::string& url, std::string& error) {
  auto request = UrlRequest(url);
  // The frame loop does not run while the caller waits, so this wait pumps its own request.
  engine::WebRequestSystem pump;
  pump.SetPollWaitMilliseconds(5);
  if (!pump.Add(request)) {
    error = "Request could not be started";
    return std::nullopt;
  }
  const double start = RealSeconds();
  while (!request->isDone()) {
    if (RealSeconds() - start > kUrlSeconds) {
      pump.Abort(*request);
      error = "Request timeout";
      return std::nullopt;
    }
    pump.OnInput();
  }
  if (request->result() != engine::WebRequestResult::Success || !request->body()) {
    error = request->error();
    return std::nullopt;
  }
  return *request->body();
}

std::string FileHelper::ReadFileAllText(const std::string& path) { return ReadFileAllText(path, TextEncoding::Kind::UTF8); }

std::string FileHelper::ReadFileAllText(const std::string& path, TextEncoding::Kind encoding) {
  if (path.find("://") != std::string::npos) {
    std::string error;
    auto bytes = FetchNow(path, error);
    if (!bytes) {
      engine::Log::Error("Cannot read " + path + ": " + error);
      return std::string();
    }
    // A URL read keeps a byte-order mark as the text's first character.
    return TextEncoding::Decode(*bytes, encoding);
  }
  std::error_code ec;
  auto bytes = fs::exists(path, ec) ? ReadLocal(path) : std::nullopt;
  if (!bytes) {
    engine::Log::Error("File not exist at: " + path);
    return std::string();
  }
  return TextEncoding::DecodeHonouringMark(*bytes, encoding);
}

std::string FileHelper::ReadStreamingAssetsFileAllText(const std::string& path) {
  auto full = StreamingPath(path);
  return full ? ReadFileAllText(*full) : std::string();
}

void FileHelper::WriteBytesToFile(const std::string& path, const std::vector<std::uint8_t>* bytes, long count) {
  WriteFile(path, bytes, count, true);
}

void FileHelper::CreateAssetbundleFile(const std::string& path, const std::vector<std::uint8_t>* bytes, long count) {
  WriteFile(path, bytes, count, false);
}

void FileHelper::WriteTextToFile(const std::string& path, const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  WriteBytesToFile(path, &bytes, static_cast<long>(bytes.size()));
}

void FileHelper::SyncCopyStreamingAssetsToFile(const std::string& source, const std::string& destination) {
  std::string src = source;
  if (src.find("///") == std::string::npos) src = "file:///" + src;
  if (src.find("://") != std::string::npos) {
    std::string error;
    auto data = FetchNow(src, error);
    if (!data) {
      engine::Log::Error(error + ":" + src + " src:" + src + " dest:" + destination);
      return;
    }
    std::vector<std::uint8_t> bytes(data->begin(), data->end());
    WriteBytesToFile(destination, &bytes, static_cast<long>(bytes.size()));
    return;
  }
  auto data = ReadLocal(src);
  if (!data) {
    engine::Log::Error("Not exist: " + src);
    return;
  }
  std::vector<std::uint8_t> bytes(data->begin(), data->end());
  WriteBytesToFile(destination, &bytes, static_cast<long>(bytes.size()));
}

engine::Routine FileHelper::CopyStreamingAssetsToFile(std::string source, std::string destination) {
  std::string src = source;
  if (src.find("///") == std::string::npos) src = "file:///" + src;
  if (src.find("://") != std::string::npos) {
    auto request = UrlRequest(src);
    auto operation = request->Send();
    co_await operation;
    if (request->result() != engine::WebRequestResult::Success || !request->body()) {
      engine::Log::Error(request->error() + "\nurl:" + request->url() + "\nsrc :" + src + "\ndest:" + destination);
      co_return;
    }
    const std::string& data = *request->body();
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    WriteBytesToFile(destination, &bytes, static_cast<long>(bytes.size()));
    co_return;
  }
  SyncCopyStreamingAssetsToFile(src, destination);
  co_await engine::NextFrame();
}

bool FileHelper::CopyFile(const std::string& source, const std::string& destination, bool overwrite) {
  std::error_code ec;
  if (!fs::exists(source, ec)) return false;
  fs::path d(destination);
  if (d.has_parent_path()) fs::create_directories(d.parent_path(), ec);
  fs::copy_file(source, destination,
                overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing, ec);
  if (ec) engine::Log::Error("Cannot copy " + source + " to " + destination + ": " + ec.message());
  return true;
}

std::string FileHelper::Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

bool FileHelper::IsIgnoreFile(const std::string& name, const std::vector<std::string>* extensions) {
  if (!extensions) return false;
  const std::string ext = Extension(name);
  for (auto& e : *extensions)
    if (e == ext) return true;
  return false;
}

bool FileHelper::IsIgnoreFolder(const std::string& path, const std::vector<std::string>* names) {
  if (!names) return false;
  fs::path p(path);
  std::string last = p.filename().string();
  if (last.empty()) last = p.parent_path().filename().string();
  for (auto& n : *names)
    if (n == last) return true;
  return false;
}

bool FileHelper::CopyDirectoryAllChildren(const std::string& source, const std::string& destination,
                                          const std::vector<std::string>* ignoredExtensions,
                                          const std::vector<std::string>* ignoredFolders, bool overwrite,
                                          const std::function<void(const std::string&)>& notify) {
  if (IsIgnoreFolder(source, ignoredFolders)) return true;
  std::string dest = destination;
  if (dest.empty() || dest.back() != '/') dest += '/';
  std::error_code ec;
  bool folderMade = false;
  std::vector<fs::path> subfolders;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) {
      subfolders.push_back(it->path());
      continue;
    }
    const std::string name = it->path().filename().string();
    if (IsIgnoreFile(name, ignoredExtensions)) continue;
    const std::string target = dest + name;
    if (fs::exists(target, ec)) {
      if (!overwrite) continue;
      fs::remove(target, ec);
    }
    if (!folderMade) {
      fs::create_directories(dest, ec);
      fs::permissions(dest, fs::status(source, ec).permissions(), ec);
      folderMade = true;
    }
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      engine::Log::Error(ec.message());
      ec.clear();
      continue;
    }
    if (notify) notify(target);
  }
  if (ec) engine::Log::Error(ec.message());
  for (auto& sub : subfolders)
    CopyDirectoryAllChildren(sub.string(), dest + sub.filename().string(), ignoredExtensions, ignoredFolders,
                             overwrite, notify);
  return true;
}

bool FileHelper::CopyDirectoryToFlatFolder(const std::string& source, const std::string& destination,
                                           const std::vector<std::string>* ignoredExtensions) {
  std::string src = source;
  for (auto& c : src)
    if (c == '\\') c = '/';
  if (src.empty() || src.back() != '/') src += '/';
  std::string dest = destination;
  if (dest.empty() || dest.back() != '/') dest += '/';
  std::error_code ec;
  if (fs::exists(dest, ec)) {
    for (fs::directory_iterator it(dest, ec), end; !ec && it != end; it.increment(ec)) fs::remove_all(it->path(), ec);
  }
  fs::create_directories(dest, ec);
  if (ec) {
    engine::Log::Error(ec.message());
    return false;
  }
  for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsIgnoreFile(it->path().filename().string(), ignoredExtensions)) continue;
    std::string relative = fs::relative(it->path(), src, ec).generic_string();
    for (auto& c : relative)
      if (c == '/') c = '_';
    const std::string target = dest + relative;
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      engine::Log::Error(ec.message());
      return false;
    }
    engine::Log::Info(it->path().string() + "\n=>\n" + target);
  }
  if (ec) {
    engine::Log::Error(ec.message());
    return false;
  }
  return true;
}

std::int32_t FileHelper::GetAllFileSize(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::int64_t kib = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) kib += static_cast<std::int64_t>(it->file_size(ec) / 1024);
  return static_cast<std::int32_t>(kib);
}

std::int64_t FileHelper::GetFileSize(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

std::uint32_t FileHelper::GetFileCrc(const std::string& path) {
  auto data = ReadLocal(path);
  if (!data) return 0;
  std::vector<std::uint8_t> bytes(data->begin(), data->end());
  return static_cast<std::uint32_t>(CryptUtils::CRC32(bytes));
}

engine::Routine FileHelper::ReadFileAllText(std::string path, std::function<void(const std::string&)> done) {
  co_await ReadFileAllText(std::move(path), TextEncoding::Kind::UTF8, std::move(done));
}

engine::Routine FileHelper::ReadFileAllText(std::string path, TextEncoding::Kind encoding,
                                            std::function<void(const std::string&)> done) {
  if (path.find("://") != std::string::npos) {
    auto request = UrlRequest(path);
    auto operation = request->Send();
    co_await operation;
    // A failed request calls back with no text, not with the body of an error answer.
    const bool ok = request->result() == engine::WebRequestResult::Success && request->body();
    if (!ok) engine::Log::Error("Cannot read " + path + ": " + request->error());
    const std::string text = ok ? TextEncoding::Decode(*request->body(), encoding) : std::string();
    request.reset();
    operation.reset();
    if (done) done(text);
    co_return;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    engine::Log::Error("File not exist at: " + path);
    co_return;
  }
  co_await engine::NextFrame();
  std::string text = ReadFileAllText(path, encoding);
  if (done) done(text);
}

engine::Routine FileHelper::ReadStreamingAssetsFileAllText(std::string path, std::function<void(const std::string&)> done) {
  auto full = StreamingPath(path);
  if (!full) co_return;
  co_await ReadFileAllText(*full, std::move(done));
}

void FileHelper::DeleteFile(const std::string& folder, const std::string& name) {
  std::error_code ec;
  fs::remove(folder + name, ec);
}

bool FileHelper::DeleteFiles(const std::string& folder, const std::string& name) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  const std::string path = folder + "\\" + name;
  if (!fs::exists(path, ec)) return false;
  return fs::remove(path, ec) && !ec;
}

std::uint32_t FileHelper::GetAttributes(const std::string& path) {
  std::error_code ec;
  // The entry itself: a link is judged as a link, never by what it points to.
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec) return 0;
  std::uint32_t bits = 0;
  if (fs::is_directory(st)) bits |= Directory;
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) bits |= ReadOnly;
  const std::string name = fs::path(path).filename().string();
  if (!name.empty() && name.front() == '.') bits |= Hidden;
  return bits == 0 ? Normal : bits;
}

void FileHelper::DeleteAllChild(const std::string& folder, std::uint32_t attributeMask) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if ((GetAttributes(it->path().string()) & attributeMask) == 0) doomed.push_back(it->path());
  if (ec) engine::Log::Error("Cannot list " + folder + ": " + ec.message());
  for (auto& p : doomed) {
    std::error_code rm;
    fs::remove_all(p, rm);
    if (rm) engine::Log::Error("Cannot delete " + p.string() + ": " + rm.message());
  }
}

void FileHelper::ConfirmDirectory(const std::string& folder) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
}

std::string FileHelper::AbsoluteToRelativePath(const std::string& root, const std::string& path) {
  std::string p = path;
  for (auto& c : p)
    if (c == '\\') c = '/';
  if (root.empty()) return p;
  auto at = p.rfind(root);
  if (at == std::string::npos) return p;
  std::string rest = p.substr(at + root.size());
  if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  return rest;
}

std::string FileHelper::GetPathWithoutExtension(const std::string& path) {
  auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string FileHelper::CreateFileName(const std::string& prefix, int number, const std::string& suffix, int digits) {
  std::string n = std::to_string(number < 0 ? -number : number);
  if (static_cast<int>(n.size()) < digits) n.insert(0, static_cast<std::size_t>(digits) - n.size(), '0');
  return prefix + (number < 0 ? "-" : "") + n + suffix;
}

std::string FileHelper::GetWritableFolderPath(const std::string& folder) {
  const std::string path = Platform::PERSISTENT_DATA_PATH() + "/" + folder;
  ConfirmDirectory(path);
  return path;
}

std::string FileHelper::GetTemporaryFolderPath() {
  const std::string folder = engine::Resources::temporaryCachePath();
  if (folder.empty()) {
    engine::Log::Error("No data folder for temporary files");
    return std::string();
  }
  ConfirmDirectory(folder);
  return folder + "/";
}

std::optional<nlohmann::ordered_json> FileHelper::ReadStreamingAssetsPlist(const std::string& path) {
  auto root = PlistReader::Parse(ReadStreamingAssetsFileAllText(path));
  if (!root || !root->is_object()) return std::nullopt;
  return root;
}

std::optional<nlohmann::ordered_json> FileHelper::ReadStreamingAssetsPlistArray(const std::string& path) {
  auto root = PlistReader::Parse(ReadStreamingAssetsFileAllText(path));
  if (!root || !root->is_array()) return std::nullopt;
  return root;
}

bool FileHelper::IsContainedRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

namespace {

engine::Texture2D* DecodeTexture(const std::string& url, const std::string& bytes) {
  engine::Texture2D* texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, url);
  if (!texture) return nullptr;
  if (!texture->LoadImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
    engine::Log::Error("Not an image: " + url);
    engine::Destroy(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

engine::Texture2D* FileHelper::ReadTexture(const std::string& url) {
  if (url.find("://") == std::string::npos) return nullptr;
  std::string error;
  auto bytes = FetchNow(url, error);
  if (!bytes) {
    engine::Log::Error("Cannot read " + url + ": " + error);
    return nullptr;
  }
  return DecodeTexture(url, *bytes);
}

engine::Routine FileHelper::ReadTexture(std::string url, std::function<void(engine::Texture2D*)> done) {
  if (url.find("://") == std::string::npos) {
    if (done) done(nullptr);
    co_return;
  }
  auto request = UrlRequest(url);
  auto operation = request->Send();
  co_await operation;
  engine::Texture2D* texture = nullptr;
  if (request->result() == engine::WebRequestResult::Success && request->body())
    texture = DecodeTexture(url, *request->body());
  else
    engine::Log::Error("Cannot read " + url + ": " + request->error());
  if (done) done(texture);
}

namespace {

// The packaged folder as a file URL, so the texture reads take the URL road as on devices.
std::string StreamingUrl(const std::string& path) {
  std::string full = (fs::path(Platform::STREAMING_ASSETS_PATH()) / path).string();
  return full.find("://") == std::string::npos ? "file://" + full : full;
}

}  // namespace

engine::Texture2D* FileHelper::ReadStreamingAssetsTexture(const std::string& path) {
  if (!IsContainedRelativePath(path)) {
    engine::Log::Error("Refused packaged path: " + path);
    return nullptr;
  }
  return ReadTexture(StreamingUrl(path));
}

engine::Routine FileHelper::ReadStreamingAssetsTexture(std::string path, std::function<void(engine::Texture2D*)> done) {
  if (!IsContainedRelativePath(path)) {
    engine::Log::Error("Refused packaged path: " + path);
    if (done) done(nullptr);
    co_return;
  }
  co_await ReadTexture(StreamingUrl(path), std::move(done));
}

namespace {
FileHelper::BundleTemplateReader& TemplateReader() {
  static FileHelper::BundleTemplateReader reader;
  return reader;
}
}  // namespace

void FileHelper::SetBundleTemplateReader(BundleTemplateReader reader) { TemplateReader() = std::move(reader); }

engine::Routine FileHelper::LoadAssetbundleFromLocal(std::string folder, std::string name) {
  if (!IsContainedRelativePath(name) || name.find('/') != std::string::npos) {
    engine::Log::Error("Refused bundle name: " + name);
    co_return;
  }
  co_await engine::NextFrame();
  const BundleTemplateReader& read = TemplateReader();
  const std::optional<engine::SceneObject*> main = read ? read(folder + "/" + name) : std::nullopt;
  if (!main) co_return;
  if (*main)
    engine::Instantiate(**main);
  else
    engine::Log::Error("Bundle holds no template: " + folder + "/" + name);
}
