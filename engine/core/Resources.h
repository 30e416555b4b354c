#pragma once
// Built-in resources by path: settings assets (JSON under content/resources/), object templates
// (built by registered C++ builders), other asset kinds through loaders registered by engine
// modules, and raw packaged files (content/streaming/). Also the writable data folder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class SceneObject;

// A loaded asset: its resource path and name (the file name without folders).
class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  std::string_view ObjectName() const override { return name_; }
  void SetIdentity(std::string path);

 private:
  std::string name_;
  std::string path_;
};

class Resources {
 public:
  using TemplateBuilder = std::function<SceneObject*()>;
  using Loader = std::function<std::unique_ptr<Asset>(const std::string& path)>;

  explicit Resources(Engine& engine);
  ~Resources();

  // Folders.
  static std::string contentRoot();
  static std::string streamingAssetsPath();
  static std::string persistentDataPath();
  // Scratch files that may be thrown away: "Temp" under the data folder (empty without one).
  static std::string temporaryCachePath();
  // The packaged file at `relativePath`; none when the path would lead out of the packaged folder
  // (absolute, or climbing above it with "..").
  static std::optional<std::string> StreamingFilePath(const std::string& relativePath);

  // Raw packaged files under content/streaming/, by relative path (none for a path leading out).
  static std::optional<std::string> ReadStreamingText(const std::string& relativePath);
  // A file under content/resources/ (e.g. "Game Setting.json").
  static std::optional<std::string> ReadResourceText(const std::string& relativePath);

  // Templates: registered once per process, built once per engine into the asset holder and
  // instantiated as copies. A missing template logs and yields null.
  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  static bool HasTemplate(const std::string& path);
  static std::vector<std::string> TemplatePaths();
  static SceneObject* LoadTemplate(const std::string& path);

  // Assets of kind T by path; one shared instance per path, cached until unloaded.
  template <class T>
  static T* Load(const std::string& path) {
    Asset* a = LoadAsset(std::type_index(typeid(T)), path);
    return a ? dynamic_cast<T*>(a) : nullptr;
  }
  template <class T>
  static void RegisterLoader(Loader loader) {
    RegisterLoader(std::type_index(typeid(T)), std::move(loader));
  }
  // Puts an asset made in code into the cache under its path (generated sprites, clips).
  template <class T>
  static T* Add(const std::string& path, std::unique_ptr<T> asset) {
    return static_cast<T*>(AddAsset(std::type_index(typeid(T)), path, std::move(asset)));
  }
  static bool IsLoaded(const Object* asset);
  // Releases one asset now (references to it read none afterwards).
  static void UnloadAsset(Object* asset);
  // Releases every cached asset that nothing marked as in use.
  void UnloadUnused();
  void DestroyAsset(Object* asset);

  static Asset* LoadAsset(std::type_index type, const std::string& path);
  static void RegisterLoader(std::type_index type, Loader loader);
  static Asset* AddAsset(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset);

 private:
  Engine& engine_;
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> cache_;
  std::map<std::string, Ref<SceneObject>> templates_;
};

}  // namespace engine
