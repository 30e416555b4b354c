/*
 * Answers which bundles hold an asset or a scene and which variant of a bundle applies. Build
 * turns the records into indexes over several frames; lookups by asset or scene path depend on
 * them, while lookups by bundle name scan the record list. An asset path is first remapped to the
 * enabled variant, then looked up exactly, and in greedy mode matched by substring with the result
 * remembered. Load refills the shared instance in place, so existing holders see the new records.
 */
#include "bundles/ResourcesManifest.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "base/PerRun.h"
#include "bundles/Logger.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "base/TextParts.h"

namespace AssetBundles {

namespace {

struct Statics {
  ResourcesManifest::Ptr instance;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

ResourcesManifest::Ptr ResourcesManifest::Instance() {
  Statics& s = S();
  // Also covers a null given to SetInstance: the next caller gets a new manifest.
  if (!s.instance) s.instance = std::make_shared<ResourcesManifest>();
  return s.instance;
}

void ResourcesManifest::SetInstance(Ptr manifest) { S().instance = std::move(manifest); }

ResourcesManifest::Ptr ResourcesManifest::FromResource(const std::string& resourceName) {
  // The resource is the file itself; a ".json" twin is accepted as well.
  auto text = engine::Resources::ReadResourceText(resourceName);
  if (!text) text = engine::Resources::ReadResourceText(resourceName + ".json");
  if (!text) return nullptr;
  auto manifest = std::make_shared<ResourcesManifest>();
  manifest->SetIdentity(resourceName);
  if (!engine::JsonRecord::FromText(*text, *manifest)) {
    engine::Log::Error("The bundle manifest '" + resourceName + "' could not be read");
    return nullptr;
  }
  manifest->OnLoaded();
  return manifest;
}

// Copies by way of the JSON form, so only what that form carries reaches the clone.
ResourcesManifest::Ptr ResourcesManifest::Clone() const {
  auto copy = std::make_shared<ResourcesManifest>();
  copy->SetIdentity(path());
  engine::JsonRecord::FromJson(engine::JsonRecord::ToJson(*this), *copy);
  return copy;
}

// Either name may match, and the first record in list order wins.
AssetBundleInfoPtr ResourcesManifest::GetAssetBundleInfo(const std::string& name) const {
  for (const auto& info : assetBundleInfos)
    if (info && (info->assetBundleName == name || info->fileName == name)) return info;
  return nullptr;
}

// Goes one level deep: dependencies of dependencies are not followed, and names without a record
// are dropped.
std::vector<AssetBundleInfoPtr> ResourcesManifest::GetAllDependencyInfos(const std::string& name) const {
  std::vector<AssetBundleInfoPtr> out;
  AssetBundleInfoPtr info = GetAssetBundleInfo(name);
  if (!info) return out;
  for (const auto& dependency : info->dependencies)
    if (AssetBundleInfoPtr d = GetAssetBundleInfo(dependency)) out.push_back(d);
  return out;
}

std::vector<AssetBundleInfoPtr> ResourcesManifest::GetAllDependencyInfos(const AssetBundleInfo& info) const {
  return GetAllDependencyInfos(info.assetBundleName);
}

// The result points into the record's own list, so it must not outlive the record, and it sees the
// entries that FindAssetBundleByScene appends.
const std::vector<std::string>* ResourcesManifest::GetAllDependencies(const std::string& name) const {
  AssetBundleInfoPtr info = GetAssetBundleInfo(name);
  return info ? &info->dependencies : nullptr;
}

std::vector<AssetBundleInfoPtr> ResourcesManifest::GetAllPreloadAssetBundleInfos() const {
  std::vector<AssetBundleInfoPtr> out;
  for (const auto& info : assetBundleInfos)
    if (info && info->isPreload) out.push_back(info);
  return out;
}

SceneInfoPtr ResourcesManifest::GetSceneInfoBySceneName(const std::string& sceneName) const {
  for (const auto& scene : sceneInfos)
    if (scene && scene->sceneLevelName == sceneName) return scene;
  return nullptr;
}

AssetBundleInfoPtr ResourcesManifest::FindAssetBundleByScene(const SceneInfoPtr& scene) {
  if (!scene) return nullptr;
  auto it = sceneIndex_.find(scene->scenePath);
  if (it == sceneIndex_.end() || !it->second) return nullptr;
  AssetBundleInfoPtr info = it->second;
  // The extras go into the shared record itself, so later dependency queries on that bundle return
  // them too. The membership test keeps a repeated lookup of the scene from adding them again.
  for (const auto& extra : scene->extraDependencies)
    if (std::find(info->dependencies.begin(), info->dependencies.end(), extra) == info->dependencies.end())
      info->dependencies.push_back(extra);
  return info;
}

AssetBundleInfoPtr ResourcesManifest::FindAssetBundleByScene(const std::string& sceneName) {
  return FindAssetBundleByScene(GetSceneInfoBySceneName(sceneName));
}

ResourcesManifest::AssetMatch ResourcesManifest::GetAllAssetBundleInfo(const std::string& asset) {
  if (assetIndex_.lists.empty()) {
    Logger::LogError("ResourceManifest AssetTable is null, can not load:{}", asset);
    return {};
  }
  const std::string key = RemapEnableVariantAssetPath(asset);
  if (auto it = assetIndex_.lists.find(key); it != assetIndex_.lists.end()) return {it->second, key};
  if (!isGreedyMode) return {};
  // An empty entry is a remembered miss and saves the scan. The variant remap writes to the same
  // memo, so a remembered path is checked against the asset index again, and one not found there
  // goes on to the scan.
  if (auto memo = greedyMemo_.find(key); memo != greedyMemo_.end()) {
    if (memo->second.empty()) return {};
    if (auto it = assetIndex_.lists.find(memo->second); it != assetIndex_.lists.end()) return {it->second, memo->second};
  }
  for (const auto& candidate : assetIndex_.order) {
    // Containment counts in both directions: "ui/hero" matches "assets/ui/hero.png", and a key
    // longer than the indexed path matches as well. Scanning the order list instead of the map
    // makes the first indexed match win predictably.
    if (Contains(candidate, key) || Contains(key, candidate)) {
      greedyMemo_[key] = candidate;
      return {assetIndex_.lists[candidate], candidate};
    }
  }
  greedyMemo_[key] = std::string();
  return {};
}

// Swaps a path for its counterpart under the enabled variant. With "hd" enabled, "ui/icon.png"
// becomes "ui/hd/icon.png", but only if the variant index knows that path; otherwise the path
// found so far is returned.
std::string ResourcesManifest::RemapEnableVariantAssetPath(const std::string& asset) {
  if (variantGroups.IsEmpty()) return asset;
  std::string path = asset;
  VariantGroupPtr group = variantIndex_.Find(path);
  if (!group && isGreedyMode) {
    if (auto memo = greedyMemo_.find(path); memo != greedyMemo_.end()) {
      // A remembered miss, or a remembered path outside the variant index, leaves the asset path
      // unchanged.
      if (memo->second.empty()) return path;
      group = variantIndex_.Find(memo->second);
      if (!group) return path;
      path = memo->second;
    } else {
      // A miss is not recorded here, because an empty memo entry would make GetAllAssetBundleInfo
      // give up before its own scan of the asset index.
      for (const auto& candidate : variantIndex_.order) {
        if (Contains(candidate, path) || Contains(path, candidate)) {
          group = variantIndex_.Find(candidate);
          greedyMemo_[path] = candidate;
          path = candidate;
          break;
        }
      }
    }
  }
  if (!group) return path;
  const VariantInfo* enabled = group->GetEnabledVariant();
  // A path that already contains the enabled name is left alone, so remapping twice does not nest
  // the variant folder.
  if (!enabled || enabled->variantName.empty() || Contains(path, enabled->variantName)) return path;
  const auto slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string candidate = engine::Strings::ReplaceAll(path, last, enabled->variantName + "/" + last);
  return variantIndex_.Contains(candidate) ? candidate : path;
}

// Picks the enabled sibling of a bundle named "base.variant": with "hd" enabled and "ui.hd"
// listed, "ui.sd" gives "ui.hd". A name without a dot, already enabled, or without an enabled
// sibling comes back unchanged.
std::string ResourcesManifest::RemapVariantName(const std::string& bundleName) const {
  if (variantGroups.IsEmpty()) return bundleName;
  const auto parts = TextParts::Split(bundleName, '.');
  if (parts.size() < 2 || variantGroups.IsEnabledVariant(parts[1])) return bundleName;
  for (const auto& entry : assetBundlesWithVariant) {
    // The second part is read below, so an entry without a dot has to be passed over.
    if (entry.find('.') == std::string::npos) continue;
    const auto entryParts = TextParts::Split(entry, '.');
    if (entryParts[0] == parts[0] && variantGroups.IsEnabledVariant(entryParts[1])) return entry;
  }
  return bundleName;
}

AssetBundleInfoPtr ResourcesManifest::RemapAssetBundleInfo(const AssetBundleInfoPtr& info) const {
  if (!info) return nullptr;
  const std::string remapped = RemapVariantName(info->assetBundleName);
  if (remapped == info->assetBundleName) return info;
  // Null when the remapped name has no record; the original record is not used as a fallback.
  return GetAssetBundleInfo(remapped);
}

// A bundle outside the variant list is valid as it is; a listed one needs an enabled variant that
// names it. The list is compared with fileName, the variants with assetBundleName.
bool ResourcesManifest::CheckValid(const AssetBundleInfo& info) const {
  for (const auto& name : assetBundlesWithVariant)
    if (name == info.fileName) return variantGroups.CheckAssetBundleEnabled(info);
  return true;
}

bool ResourcesManifest::IsActiveVariant(const std::string& variantName) const {
  return variantGroups.IsEnabledVariant(variantName);
}

std::uint32_t ResourcesManifest::GetAssetBundleCRC(
    const std::string& name, const std::function<AssetBundleInfoPtr(const std::string&)>& lookup) const {
  if (AssetBundleInfoPtr info = GetAssetBundleInfo(name)) return info->crc;
  if (lookup)
    if (AssetBundleInfoPtr info = lookup(name)) return info->crc;
  // A 0 can therefore mean that no record was found as well as a record whose crc is 0.
  return 0;
}

engine::Routine ResourcesManifest::Build() {
  // Stays false until the last record is in; between frames, lookups see partly filled indexes.
  built_ = false;
  assetIndex_ = AssetIndex();
  sceneIndex_.clear();
  variantIndex_ = variantGroups.ToAssetVariantDictionary();
  if (assetBundleInfos.empty()) {
    built_ = true;
    co_return;
  }
  // The records are indexed over at most 30 frames, so a large manifest never stalls one.
  const std::size_t count = assetBundleInfos.size();
  // Rounds up, so the step is at least 1 and the modulo below never divides by zero. 100 records
  // give a step of 4 and 25 pauses; 31 give a step of 2 and 16 pauses.
  const std::size_t step = (count + 29) / 30;
  // A copy: the list may be reset while the build waits.
  const std::vector<AssetBundleInfoPtr> records(assetBundleInfos.begin(), assetBundleInfos.end());
  for (std::size_t i = 0; i < records.size(); ++i) {
    ExecuteBuild(records[i]);
    if (i % step == 0) co_await engine::NextFrame();
  }
  built_ = true;
}

void ResourcesManifest::ExecuteBuild(const AssetBundleInfoPtr& info) {
  if (!info) return;
  for (const auto& asset : info->assets) {
    // An asset listed by several bundles collects them all in record order, but enters the order
    // list once.
    auto [it, added] = assetIndex_.lists.try_emplace(asset);
    if (added) assetIndex_.order.push_back(asset);
    it->second.push_back(info);
  }
  // The first bundle to list a scene keeps it; later ones are ignored.
  for (const auto& scene : info->scenes) sceneIndex_.try_emplace(scene, info);
}

void ResourcesManifest::Reset() {
  assetBundleInfos.clear();
  sceneInfos.clear();
  // The indexes share ownership of the records, so clearing the list alone would leave old bundles
  // reachable through lookups.
  assetIndex_ = AssetIndex();
  sceneIndex_.clear();
}

ResourcesManifest::Ptr ResourcesManifest::Load(const std::string& filePath) {
  Ptr shared = Instance();
  std::ifstream in(filePath, std::ios::binary);
  // A file that cannot be opened leaves the shared manifest as it was. Once opened, the old
  // records are dropped before parsing, so they are gone even if the text cannot be read.
  if (!in) return shared;
  std::ostringstream text;
  text << in.rdbuf();
  shared->Reset();
  if (!engine::JsonRecord::FromText(text.str(), *shared))
    engine::Log::Error("The bundle manifest file " + filePath + " could not be read");
  return shared;
}

bool ResourcesManifest::SaveJson(const std::string& filePath) const {
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  out << engine::JsonRecord::ToText(*this);
  // Closing flushes the buffered text, so a write that fails only then still shows in the check
  // below.
  out.close();
  // A tool that is told the manifest was written must be able to ship it.
  if (!out) {
    engine::Log::Error("Cannot write the bundle manifest to " + filePath);
    return false;
  }
  return true;
}

// Adds the zone offset by hand, then splits the sum as UTC, so the host's own zone is not applied
// on top; an offset of 120 minutes adds 7200000 ms. Zero padding keeps the fields fixed in width,
// so March prints as "03" and text order follows time order.
std::string ResourcesManifest::GetResVersion() {
  const std::int64_t localMillis =
      engine::Time::UtcNowMillis() + static_cast<std::int64_t>(engine::Time::UtcOffsetMinutes()) * 60000;
  std::time_t seconds = static_cast<std::time_t>(localMillis / 1000);
  std::tm t{};
  gmtime_r(&seconds, &t);
  return fmt::format("{}{:02}{:02}{:02}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                     t.tm_sec);
}

}  // namespace AssetBundles

NZ_SETTINGS_TEXT(AssetBundles::ResourcesManifest);
