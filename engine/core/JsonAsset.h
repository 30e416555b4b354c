#pragma once
// Settings assets: design data stored as one JSON file per asset under content/resources/, at its
// resource path ("Game Setting" -> content/resources/Game Setting.json). A type derives from
// JsonAsset, gives its members code defaults and lists them with Visit (as JsonRecord does).
// Loading is cached: every caller gets the one shared instance. A missing file keeps the code
// defaults and logs; a file that does not parse does the same.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// Fills `asset` from its JSON text; false (and an error logged) when the text does not read.
// Defined in JsonRecord.h and instantiated once per settings type (NZ_SETTINGS_TEXT).
template <class T>
bool ReadSettingsText(std::string_view text, T& asset);

class JsonAsset : public Asset {
 public:
  // Runs once after the asset's data was read (also when it fell back to its defaults).
  virtual void OnLoaded() {}
  // Whether the file existed and parsed.
  bool loadedFromFile() const { return fromFile_; }

 private:
  template <class T>
  friend std::unique_ptr<Asset> LoadJsonAsset(const std::string& path);
  template <class T>
  friend bool ReadJsonAssetAgain(T& asset);
  bool fromFile_ = false;
};

template <class T>
std::unique_ptr<Asset> LoadJsonAsset(const std::string& path) {
  auto asset = std::make_unique<T>();
  asset->SetIdentity(path);
  auto text = Resources::ReadResourceText(path + ".json");
  if (!text) {
    Log::Warning("Settings asset '" + path + "' not found; using its defaults");
  } else if (!ReadSettingsText(*text, *asset)) {
    Log::Error("Settings asset '" + path + "' could not be read; using its defaults");
  } else {
    asset->fromFile_ = true;
  }
  asset->OnLoaded();
  return asset;
}

// Reads an asset that fell back to its defaults from its file again, into the same instance (so
// pointers handed out stay good). True when the file now existed and parsed.
template <class T>
bool ReadJsonAssetAgain(T& asset) {
  if (asset.fromFile_) return true;
  auto text = Resources::ReadResourceText(asset.path() + ".json");
  if (!text) return false;
  if (!ReadSettingsText(*text, asset)) {
    Log::Error("Settings asset '" + asset.path() + "' could not be read; using its defaults");
    return false;
  }
  asset.fromFile_ = true;
  asset.OnLoaded();
  return true;
}

// Loads (once) and returns the settings asset of type T at `path`.
template <class T>
T* LoadSettings(const std::string& path) {
  static const bool registered = [] {
    Resources::RegisterLoader<T>(&LoadJsonAsset<T>);
    return true;
  }();
  (void)registered;
  return Resources::Load<T>(path);
}

// A reference from one settings asset to another, stored as the other's resource path.
template <class T>
struct AssetRef {
  std::string path;
  T* get() const { return path.empty() ? nullptr : LoadSettings<T>(path); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Templates, so only the files that read or write records need the JSON library.
  template <class J = nlohmann::ordered_json>
  J ToJsonValue() const {
    return path;
  }
  template <class J>
  bool FromJsonValue(const J& j) {
    if (j.is_null()) {
      path.clear();
      return true;
    }
    if (!j.is_string()) return false;
    path = j.template get<std::string>();
    return true;
  }
};

}  // namespace engine
