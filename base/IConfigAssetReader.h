#pragma once
// Reaches a settings asset by resource name: a sub-game name is tried first, then the main name.
// The asset is loaded on first use and kept for the run; a missing asset logs an error on every
// read and answers the code defaults until a later read finds it.
#include <string>

#include "base/FileHelper.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace BRISEL {

template <class TReader, class TAsset>
class IConfigAssetReader {
 public:
  virtual ~IConfigAssetReader() = default;
  virtual std::string AssetNameInResources() const = 0;
  virtual std::string SubGameAssetNameInResources() const = 0;

  static TAsset* Asset() {
    engine::Ref<TAsset>& cached = Cached();
    if (TAsset* a = cached.get()) return a;
    const std::string sub = Reader().SubGameAssetNameInResources();
    if (!sub.empty() && Exists(sub)) cached = Load(sub);
    const std::string main = Reader().AssetNameInResources();
    if (!cached && Exists(main)) cached = Load(main);
    if (TAsset* a = cached.get()) return a;
    engine::Log::Error("Resources 资源目录中无法找到 配置文件 -> " + main);
    // Callers read fields of it; they get the code defaults rather than nothing.
    return engine::LoadSettings<TAsset>(main);
  }

  // Overwrites the fields of the loaded asset that the packaged "settingasset.json" names.
  static void ResetToStreamingAssetJson() {
    TAsset* a = Cached().get();
    if (!a) return;
    const std::string text = FileHelper::ReadStreamingAssetsFileAllText("settingasset.json");
    if (!text.empty()) engine::ReadSettingsText(text, *a);
  }

 private:
  // An earlier read may have left the code defaults in the cache under this name; they take the
  // file's values in place, so pointers handed out before stay good.
  static TAsset* Load(const std::string& name) {
    TAsset* a = engine::LoadSettings<TAsset>(name);
    if (a && !a->loadedFromFile()) {
      auto text = engine::Resources::ReadResourceText(name + ".json");
      if (text && engine::ReadSettingsText(*text, *a)) a->OnLoaded();
    }
    return a;
  }
  static bool Exists(const std::string& name) { return engine::Resources::ReadResourceText(name + ".json").has_value(); }
  static TReader& Reader() {
    static TReader reader;
    return reader;
  }
  static engine::Ref<TAsset>& Cached() {
    static engine::Ref<TAsset> asset;
    return asset;
  }
};

}  // namespace BRISEL
