#pragma once
// The manifest of the content bundles: which bundle holds which assets and scenes, what each
// bundle needs, its expected size and check value, whether it is fetched ahead of time, and the
// variant groups. It is stored as the JSON of the fields below, in this order, in the built-in
// resource "ResourcesManifest.cfg" (content/resources/ResourcesManifest.cfg):
//
//   {"version":"20260101120000","assetBundleLocateBasePath":"assets/game",
//    "isGreedyMode":false,"isUsingLRU":false,
//    "variantGroups":{"data":[{"groupName":"lang","variants":[{"variantName":"hd","isEnable":true,
//        "assets":["assets/game/ui/hd/logo.png"],"assetBundleNames":["ui.hd"]}],
//        "defaultAssets":["assets/game/ui/logo.png"]}]},
//    "assetBundlesWithVariant":["ui.hd","ui.sd"],
//    "assetBundleInfos":[{"assetBundleName":"ui","fileName":"ui.bundle",
//        "assets":["assets/game/ui/logo.png"],"scenes":[],"dependencies":["common"],
//        "crc":0,"size":1234,"isPreload":true}],
//    "sceneInfos":[{"sceneLevelName":"Level1","scenePath":"assets/game/scenes/level1.scene",
//        "extraDependencies":[]}]}
//
// Asset and scene paths are lower-case. Build() indexes the records once after loading; until it
// has finished the lookups see only part of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bundles/AssetBundleInfo.h"
#include "bundles/ProjectVariantGroups.h"
#include "bundles/SceneInfo.h"
#include "bundles/SharedList.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Routine.h"

namespace AssetBundles {

class ResourcesManifest : public engine::JsonAsset {
 public:
  using Ptr = std::shared_ptr<ResourcesManifest>;
  // The records holding an asset and the key that matched; both empty without a match.
  using AssetMatch = std::pair<std::vector<AssetBundleInfoPtr>, std::string>;

  std::string version;
  std::string assetBundleLocateBasePath;
  // Lets an unknown asset path match an indexed one that contains it or is contained in it.
  bool isGreedyMode = false;
  // The engine transport fetches raw bytes and hands them to the downloaded-bytes hook.
  bool isUsingLRU = false;
  ProjectVariantGroups variantGroups;
  // Bundle file names of the form base + "." + variant name.
  std::vector<std::string> assetBundlesWithVariant;
  SharedList<AssetBundleInfo> assetBundleInfos;
  SharedList<SceneInfo> sceneInfos;

  template <class V>
  void Visit(V& v) {
    v("version", version);
    v("assetBundleLocateBasePath", assetBundleLocateBasePath);
    v("isGreedyMode", isGreedyMode);
    v("isUsingLRU", isUsingLRU);
    v("variantGroups", variantGroups);
    v("assetBundlesWithVariant", assetBundlesWithVariant);
    v("assetBundleInfos", assetBundleInfos);
    v("sceneInfos", sceneInfos);
  }

  // The shared instance of the run, made empty when first asked for and none is set.
  static Ptr Instance();
  static void SetInstance(Ptr manifest);
  // The built-in resource of that name; null (nothing logged) when there is none, null and logged
  // when it does not parse.
  static Ptr FromResource(const std::string& resourceName);
  // A new manifest with the same stored fields (not indexed).
  Ptr Clone() const;

  // --- lookups (names compared exactly) ---
  // The first record whose bundle name or file name is `name`.
  AssetBundleInfoPtr GetAssetBundleInfo(const std::string& name) const;
  // The records of the bundle's dependencies in list order, skipping names without a record.
  std::vector<AssetBundleInfoPtr> GetAllDependencyInfos(const std::string& name) const;
  std::vector<AssetBundleInfoPtr> GetAllDependencyInfos(const AssetBundleInfo& info) const;
  // The named record's own dependency list; null without a record.
  const std::vector<std::string>* GetAllDependencies(const std::string& name) const;
  std::vector<AssetBundleInfoPtr> GetAllPreloadAssetBundleInfos() const;
  SceneInfoPtr GetSceneInfoBySceneName(const std::string& sceneName) const;
  // The bundle holding the scene, with the scene's extra names merged into its dependencies for
  // the rest of the run.
  AssetBundleInfoPtr FindAssetBundleByScene(const SceneInfoPtr& scene);
  AssetBundleInfoPtr FindAssetBundleByScene(const std::string& sceneName);
  AssetMatch GetAllAssetBundleInfo(const std::string& asset);
  std::string RemapEnableVariantAssetPath(const std::string& asset);
  std::string RemapVariantName(const std::string& bundleName) const;
  AssetBundleInfoPtr RemapAssetBundleInfo(const AssetBundleInfoPtr& info) const;
  // Whether the bundle may be used under the enabled variants.
  bool CheckValid(const AssetBundleInfo& info) const;
  bool IsActiveVariant(const std::string& variantName) const;
  std::uint32_t GetAssetBundleCRC(const std::string& name,
                                  const std::function<AssetBundleInfoPtr(const std::string&)>& lookup = {}) const;

  // --- upkeep ---
  // Builds the indexes, waiting a frame now and then so that at most 30 frames are spent.
  engine::Routine Build();
  void ExecuteBuild(const AssetBundleInfoPtr& info);
  // Empties the records and the asset and scene indexes; the variant index and the memo stay.
  void Reset();
  // A tool's load of a manifest file into the shared instance, which it returns in every case.
  static Ptr Load(const std::string& filePath);
  // Writes the stored fields as UTF-8 JSON (a build-time tool); false (logged) when the file
  // cannot be written.
  bool SaveJson(const std::string& filePath) const;
  bool Save() { return true; }
  // The local time as yyyyMMddHHmmss, a stamp for `version`.
  static std::string GetResVersion();

  bool IsBuilt() const { return built_; }

 private:
  struct AssetIndex {
    std::unordered_map<std::string, std::vector<AssetBundleInfoPtr>> lists;
    std::vector<std::string> order;
  };

  AssetIndex assetIndex_;
  std::unordered_map<std::string, AssetBundleInfoPtr> sceneIndex_;
  ProjectVariantGroups::AssetVariantIndex variantIndex_;
  // Looked-up text to the key it matched, or to "" for a remembered miss; shared by the asset and
  // the variant path lookups, never cleared.
  std::unordered_map<std::string, std::string> greedyMemo_;
  bool built_ = false;
};

}  // namespace AssetBundles
