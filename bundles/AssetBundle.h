#pragma once
// A loaded content bundle.
//
// The bundle file format of this game: one zip archive (engine::ZipArchive) whose entries
// are the bundle's assets at their asset paths, in lower case, exactly as the manifest lists them
// (for example "assets/game/audio/click.wav"). The extension says what an entry is:
//   .json    a settings asset: the JSON of its fields; it loads as the settings type asked for;
//   .png     an image: it loads as a Texture2D, or as a Sprite covering the whole image;
//   .wav     a sound: it loads as an AudioClip;
//   .prefab  a template reference: UTF-8 text naming the resource path of a template registered
//            in code; it loads as that template;
//   .scene   a scene reference: UTF-8 text naming a scene registered in code.
// Entries are data only: nothing in a bundle is run, and references resolve only to builders
// the game registered itself. Folder entries are ignored. A bundle whose archive does not open,
// whose entry names are absolute or hold "." / ".." / empty segments or backslashes, or that holds
// more than 65536 entries, is refused; an entry larger than 64 MiB is not read.
//
// Assets are looked up by entry name, by entry name without its extension, or by the file name
// without its extension ("assets/game/audio/click.wav", "assets/game/audio/click", "click").
// A loaded bundle and the assets made from it belong to the engine's resources; Unload releases
// the bundle, and its assets too when asked.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class ZipArchive;
}

namespace AssetBundles {

class AssetBundle : public engine::Asset {
 public:
  // Makes the asset of one type from an entry. Assets it creates go through Keep.
  using Decoder = std::function<engine::Object*(AssetBundle& bundle, const std::string& entry,
                                                const std::vector<std::uint8_t>& bytes)>;

  static constexpr std::size_t kMaxEntries = 65536;
  static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

  AssetBundle() = default;
  ~AssetBundle() override;

  // Null (logged) when the file is not a readable bundle. Files are not checked against a crc.
  static AssetBundle* LoadFromFile(const std::string& path);
  // Null (logged) when the bytes are no bundle, or when `crc` is not 0 and differs from theirs.
  static AssetBundle* LoadFromMemory(std::vector<std::uint8_t> bytes, std::uint32_t crc);

  const std::string& bundleName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string_view ObjectName() const override { return name_; }
  // The identity the bundle cache remembers; never 0.
  std::int32_t GetHashCode() const;

  bool Contains(const std::string& name) const;
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  // The entry an asset name refers to; empty when none.
  std::string FindEntry(const std::string& name) const;
  std::optional<std::vector<std::uint8_t>> ReadEntry(const std::string& entry) const;

  template <class T>
  T* LoadAsset(const std::string& name) {
    PrepareType<T>();
    return dynamic_cast<T*>(LoadAsset(std::type_index(typeid(T)), name));
  }
  // Makes settings types loadable by type index (other kinds are known from the start).
  template <class T>
  static void PrepareType() {
    if constexpr (std::is_base_of_v<engine::JsonAsset, T>) RegisterSettingsType<T>();
  }
  engine::Object* LoadAsset(std::type_index type, const std::string& name);

  // Releases the bundle now (references to it read none afterwards). With `unloadAllLoadedObjects`
  // the assets made from it go too; otherwise they stay for the run.
  void Unload(bool unloadAllLoadedObjects);

  static void RegisterDecoder(std::type_index type, const std::string& extension, Decoder decoder);
  // Puts an asset made from an entry into the engine's resources as one of this bundle's.
  engine::Asset* Keep(std::type_index type, const std::string& entry, std::unique_ptr<engine::Asset> asset);

 private:
  template <class T>
  static void RegisterSettingsType() {
    static const bool registered = [] {
      RegisterDecoder(std::type_index(typeid(T)), ".json",
                      [](AssetBundle& bundle, const std::string& entry, const std::vector<std::uint8_t>& bytes)
                          -> engine::Object* {
                        auto asset = std::make_unique<T>();
                        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                        if (!engine::ReadSettingsText(text, *asset)) return nullptr;
                        asset->OnLoaded();
                        return bundle.Keep(std::type_index(typeid(T)), entry, std::move(asset));
                      });
      return true;
    }();
    (void)registered;
  }
  static AssetBundle* Open(std::vector<std::uint8_t> bytes, const std::string& origin);

  std::string name_;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<engine::ZipArchive> archive_;
  // Lower-case entry name to its index in the archive.
  std::map<std::string, std::uint64_t> entries_;
  struct Loaded {
    engine::Ref<engine::Object> object;
    bool owned = false;
  };
  std::map<std::pair<std::type_index, std::string>, Loaded> loaded_;
};

}  // namespace AssetBundles
