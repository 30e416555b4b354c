/*
 * Serves content by path from three sources: files read from disk, templates built by registered
 * functions, and assets made by registered loaders. The two registries are shared by the whole
 * process, while built templates and cached assets belong to the current engine's Resources, which
 * the static methods reach through Engine::Get(). A builder or loader must be registered before
 * its first use, since a failed lookup logs and yields null. Failures aren't stored, so a later
 * call tries again.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

namespace engine {

namespace fs = std::filesystem;

// "Sounds/Shot" gives the name "Shot"; a path without a slash is its own name. A file extension
// stays in the name.
void Asset::SetIdentity(std::string path) {
  path_ = std::move(path);
  auto slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace {
// Built on the first call, so registering works even from static initialisers in other files,
// whatever order they run in.
std::map<std::string, Resources::TemplateBuilder>& TemplateRegistry() {
  static std::map<std::string, Resources::TemplateBuilder> r;
  return r;
}
std::map<std::type_index, Resources::Loader>& LoaderRegistry() {
  static std::map<std::type_index, Resources::Loader> r;
  return r;
}
Resources& Current() { return Engine::Get().resources(); }

std::optional<std::string> ReadFile(const fs::path& p) {
  // Missing files are a common answer (each sound cue tries a localised file first), and a stat
  // costs far less than a stream that then fails to open; whatever a stat finds is opened as before.
  struct stat info;
  if (::stat(p.c_str(), &info) != 0) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // Inserting an empty buffer only sets the stream's fail flag, so an empty file still reads as ""
  // and not as none.
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

Resources::Resources(Engine& engine) : engine_(engine) {
  const std::string data = engine_.config().dataDir;
  if (!data.empty()) {
    // With the error code a failure is logged instead of thrown and construction goes on; a folder
    // that already exists is no error.
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec) Log::Error("Cannot create the data folder " + data + ": " + ec.message());
  }
}

Resources::~Resources() {
  // The cache owns its assets, so this destroys them; templates_ holds weak references, and
  // clearing it destroys no object.
  cache_.clear();
  templates_.clear();
}

std::string Resources::contentRoot() {
  // The environment variable wins over the engine's config; set but empty, it counts as unset.
  if (const char* env = std::getenv("NOZZLE_CONTENT_DIR"); env && *env) return env;
  Engine* e = Engine::Current();
  return e ? e->config().contentDir : std::string();
}

std::string Resources::streamingAssetsPath() { return contentRoot() + "/streaming"; }

std::string Resources::persistentDataPath() {
  Engine* e = Engine::Current();
  return e ? e->config().dataDir : std::string();
}

std::string Resources::temporaryCachePath() {
  const std::string data = persistentDataPath();
  return data.empty() ? std::string() : data + "/Temp";
}

std::optional<std::string> Resources::StreamingFilePath(const std::string& relativePath) {
  const fs::path relative(relativePath);
  if (relativePath.empty() || relative.has_root_name() || relative.has_root_directory() ||
      relativePath.find('\0') != std::string::npos)
    return std::nullopt;
  // Judged on the text alone: "a/../b" stays inside, "a/../../b" does not.
  const fs::path normal = relative.lexically_normal();
  // Normalising moves any surplus ".." to the front ("a/../../b" becomes "../b"), so checking the
  // first element is enough.
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return (fs::path(streamingAssetsPath()) / relative).string();
}

std::optional<std::string> Resources::ReadStreamingText(const std::string& relativePath) {
  auto path = StreamingFilePath(relativePath);
  if (!path) {
    Log::Error("Refused packaged path: " + relativePath);
    return std::nullopt;
  }
  // A file that doesn't exist gives none without a log, unlike a refused path.
  return ReadFile(*path);
}

std::optional<std::string> Resources::ReadResourceText(const std::string& relativePath) {
  return ReadFile(fs::path(contentRoot()) / "resources" / relativePath);
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  // Registering a path again replaces its builder, but a template already built from the old one
  // stays in use while it lives.
  TemplateRegistry()[path] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) { return TemplateRegistry().count(path) > 0; }

std::vector<std::string> Resources::TemplatePaths() {
  std::vector<std::string> out;
  for (auto& [p, _] : TemplateRegistry()) out.push_back(p);
  return out;
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
  Resources& r = Current();
  auto it = r.templates_.find(path);
  // The reference reads none once the template object is destroyed; the code then falls through
  // and builds it again.
  if (it != r.templates_.end() && it->second) return it->second.get();
  auto b = TemplateRegistry().find(path);
  // An empty builder counts as missing, because calling an empty std::function throws.
  if (b == TemplateRegistry().end() || !b->second) {
    Log::Error("The resource '" + path + "' could not be found");
    return nullptr;
  }
  Engine& e = r.engine_;
  e.PushCreationScene(e.scenes().assetScene());
  SceneObject* root = b->second();
  e.PopCreationScene();
  if (!root) {
    Log::Error("The template '" + path + "' built nothing");
    return nullptr;
  }
  // A template lives at the root of the asset holder.
  if (root->transform().parent() || root->scene() != e.scenes().assetScene())
    root->transform().AttachToSceneRoot(e.scenes().assetScene());
  r.templates_[path] = Ref<SceneObject>(root);
  return root;
}

void Resources::RegisterLoader(std::type_index type, Loader loader) { LoaderRegistry()[type] = std::move(loader); }

Asset* Resources::LoadAsset(std::type_index type, const std::string& path) {
  Resources& r = Current();
  // The type is part of the key, so one path can hold a separate asset for each type.
  auto key = std::make_pair(type, path);
  auto it = r.cache_.find(key);
  if (it != r.cache_.end()) return it->second.get();
  auto l = LoaderRegistry().find(type);
  if (l == LoaderRegistry().end()) {
    Log::Error("No loader for the resource '" + path + "'");
    return nullptr;
  }
  // The loader may load other assets and so change cache_; the insert below looks the key up
  // afresh and doesn't reuse `it`.
  std::unique_ptr<Asset> asset = l->second(path);
  if (!asset) return nullptr;
  // A loader that set its own path keeps it, though the cache still files the asset under the
  // requested one.
  if (asset->path().empty()) asset->SetIdentity(path);
  Asset* raw = asset.get();
  r.cache_[key] = std::move(asset);
  return raw;
}

Asset* Resources::AddAsset(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset) {
  if (!asset) return nullptr;
  Resources& r = Current();
  if (asset->path().empty()) asset->SetIdentity(path);
  Asset* raw = asset.get();
  // An asset already stored under this key is destroyed here, so raw pointers to it end with it.
  r.cache_[std::make_pair(type, path)] = std::move(asset);
  return raw;
}

bool Resources::IsLoaded(const Object* asset) {
  for (auto& [k, v] : Current().cache_)
    if (v.get() == asset) return true;
  return false;
}

void Resources::UnloadAsset(Object* asset) { Current().DestroyAsset(asset); }

void Resources::DestroyAsset(Object* asset) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->second.get() == asset) {
      // Erasing destroys the asset and invalidates `it`, hence the return at once; with a single
      // owner there can be no second match.
      cache_.erase(it);
      return;
    }
  }
  Log::Warning("Destroying an asset that the resources do not hold");
}

void Resources::UnloadUnused() {
  // Settings assets and generated art are shared for the whole run; nothing tracks other users,
  // so the cache keeps them. Loaders that hold large data release it on demand themselves.
}

}  // namespace engine
