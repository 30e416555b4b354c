#include "bundles/AssetBundleManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "base/PerRun.h"
#include "bundles/AssetBundleDownloadHelper.h"
#include "bundles/AssetBundleHelper.h"
#include "bundles/BaseDownloader.h"
#include "bundles/Logger.h"
#include "bundles/Utils.h"
#include "engine/core/Strings.h"

namespace AssetBundles {

namespace fs = std::filesystem;

NZ_DEFINE_COMPONENT(AssetBundleManager) {}

namespace {

struct ManagerState {
  engine::Ref<AssetBundleManager> existing;
  AssetBundleManager::RetryHook onClickRetry;
  std::function<void(const std::vector<std::uint8_t>&, const std::string&, const std::string&)> onDownloaded;
  std::function<bool(const std::string&)> shouldBeCached;
};
ManagerState& ManagerStatics() {
  static PerRun<ManagerState> statics;
  return *statics;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Empties `folder` but for the folders already renewed in this run that lie inside it.
void ClearFolderKeeping(const fs::path& folder, const std::vector<fs::path>& keep) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  for (const auto& entry : entries) {
    bool kept = false, holdsKept = false;
    for (const auto& k : keep) {
      if (entry == k) kept = true;
      else if (IsWithin(k, entry)) holdsKept = true;
    }
    if (kept) continue;
    if (holdsKept) ClearFolderKeeping(entry, keep);
    else fs::remove_all(entry, ec);
  }
}

}  // namespace

AssetBundleManager::RetryHook& AssetBundleManager::AssetBundleDelegates::OnClickRetry() { return ManagerStatics().onClickRetry; }

std::function<void(const std::vector<std::uint8_t>&, const std::string&, const std::string&)>&
AssetBundleManager::AssetBundleDelegates::OnDownloadedAssetBundle() {
  return ManagerStatics().onDownloaded;
}

std::function<bool(const std::string&)>& AssetBundleManager::AssetBundleDelegates::IsAssetBundleShouldBeCached() {
  return ManagerStatics().shouldBeCached;
}

AssetBundleManager* AssetBundleManager::Existing() { return ManagerStatics().existing.get(); }

void AssetBundleManager::Init() {
  ManagerState& s = ManagerStatics();
  if (!s.existing) s.existing = this;
}

std::shared_ptr<AssetBundles::ResourcesManifest> AssetBundleManager::ResourcesManifest() {
  if (!manifest_) manifest_ = AssetBundles::ResourcesManifest::Instance()->Clone();
  return manifest_;
}

void AssetBundleManager::SetResourcesManifest(std::shared_ptr<AssetBundles::ResourcesManifest> manifest) {
  manifest_ = std::move(manifest);
}

std::string AssetBundleManager::ResRoot() { return Utils::LOCAL_RES_PATH() + "/" + Utils::GameFolderName() + "/"; }

void AssetBundleManager::Start() { StartRoutine(StartUp()); }

void AssetBundleManager::Update() {
  updater_.Update();
  BaseDownloader::UpdateAll();
}

engine::Routine AssetBundleManager::StartUp() {
  Utils::ClearObsoleteCache();
  engine::Routine load = LoadResourcesManifest();
  co_await std::move(load);
  std::shared_ptr<AssetBundles::ResourcesManifest> manifest = ResourcesManifest();
  engine::Routine copy = CopyAllInitialFiles(manifest);
  co_await std::move(copy);
  isReady = Logger::GetErrorCode() == ErrorCode::None;
  isFailed = !isReady;
  isLaunching = false;
  if (isFailed)
    Logger::LogError("The bundle manager is not ready: error code {}", static_cast<int>(Logger::GetErrorCode()));
}

engine::Routine AssetBundleManager::LoadResourcesManifest() {
  std::shared_ptr<AssetBundles::ResourcesManifest> loaded =
      AssetBundles::ResourcesManifest::FromResource("ResourcesManifest.cfg");
  AssetBundles::ResourcesManifest::SetInstance(loaded);
  manifest_ = loaded;
  // Without the resource this is a copy of a new, empty shared instance: no bundles.
  std::shared_ptr<AssetBundles::ResourcesManifest> manifest = ResourcesManifest();
  engine::Routine build = manifest->Build();
  co_await std::move(build);
}

engine::Routine AssetBundleManager::CopyAllInitialFiles(std::shared_ptr<AssetBundles::ResourcesManifest> manifest) {
  Logger::Log("   => CopyAllInitialFiles : copy assetbundle");
  if (!manifest || !Utils::HasLocalFolder()) co_return;
  std::vector<fs::path> created;
  const std::vector<AssetBundleInfoPtr> records(manifest->assetBundleInfos.begin(), manifest->assetBundleInfos.end());
  for (const AssetBundleInfoPtr& record : records) {
    if (!record) continue;
    Logger::Log("    => CopyAllInitialFiles : {}", record->assetBundleName);
    if (record->fileName.empty()) continue;
    if (!Utils::IsSafeFileName(record->fileName)) {
      Logger::LogError("The bundle '{}' has a file name outside the bundle folder: '{}'", record->assetBundleName,
                       record->fileName);
      continue;
    }
    const fs::path folder = fs::path(Utils::GetFileFullName(record->fileName)).parent_path();
    std::error_code ec;
    const bool listed = std::find(created.begin(), created.end(), folder) != created.end();
    if (!folder.empty() && fs::exists(folder, ec) && !listed) {
      Logger::Log("   Delete directory:{}", folder.string());
      // Folders renewed earlier in this run that lie inside it keep their fresh copies.
      ClearFolderKeeping(folder, created);
      created.push_back(folder);
    }
    if (!fs::exists(folder, ec)) {
      fs::create_directories(folder, ec);
      created.push_back(folder);
    }
    while (updater_.Busy()) co_await engine::NextFrame();
    engine::Routine copy = Utils::StartCopyInitialFile(record->fileName);
    co_await std::move(copy);
  }
  Logger::Log(" => CopyAllInitialFiles End");
}

ResourcesManifest::AssetMatch AssetBundleManager::FindAllAssetBundleNameByAsset(const std::string& path) {
  return ResourcesManifest()->GetAllAssetBundleInfo(path);
}

AssetBundle* AssetBundleManager::LoadAssetBundleAndDependencies(const AssetBundleInfoPtr& info, bool log) {
  if (!info || info->assetBundleName.empty()) {
    Logger::LogError("assetbundlename is null!");
    return nullptr;
  }
  std::shared_ptr<AssetBundles::ResourcesManifest> manifest = ResourcesManifest();
  for (const AssetBundleInfoPtr& dependency : manifest->GetAllDependencyInfos(info->assetBundleName)) {
    if (AssetBundleHelper::LoadAssetBundle(*dependency, std::string())) continue;
    // A variant bundle that is not switched on is not needed.
    if (!manifest->CheckValid(*dependency)) continue;
    if (log)
      Logger::LogError("{}'s Dependency AssetBundle can't find. Name is {}!", info->assetBundleName,
                       dependency->ToString());
    return nullptr;
  }
  return AssetBundleHelper::LoadAssetBundle(*info, std::string());
}

engine::Object* AssetBundleManager::LoadAssetObject(std::type_index type, const std::string& path, bool log,
                                                    bool fetchOnMiss) {
  if (!fetchOnMiss && !isReady) return nullptr;
  try {
    auto [records, key] = FindAllAssetBundleNameByAsset(engine::Strings::ToLower(path));
    if (records.empty()) return nullptr;
    for (const AssetBundleInfoPtr& record : records) {
      // The first bundle that loads decides, whether it holds the asset or not.
      if (AssetBundle* bundle = LoadAssetBundleAndDependencies(record, log || fetchOnMiss))
        return bundle->LoadAsset(type, key);
    }
    if (fetchOnMiss)
      StartRoutine(AssetBundleDownloadHelper::PreloadGivenAssetBundlesRoutine(records, nullptr, nullptr, nullptr, false));
    return nullptr;
  } catch (const std::exception& e) {
    Logger::LogError(ErrorCode::ExceptionError, e.what());
    return nullptr;
  }
}

bool AssetBundleManager::CheckIsSceneReady(const std::string& sceneName,
                                           const std::vector<std::string>& extraDependencies) {
  std::shared_ptr<AssetBundles::ResourcesManifest> manifest = ResourcesManifest();
  SceneInfoPtr scene = manifest->GetSceneInfoBySceneName(sceneName);
  if (!scene) return false;
  scene->SetExtraDependencies(extraDependencies);
  AssetBundleInfoPtr bundle = manifest->FindAssetBundleByScene(scene);
  if (!bundle || bundle->assetBundleName.empty()) return false;
  return LoadAssetBundleAndDependencies(bundle, false) != nullptr;
}

Promise<engine::Ref<engine::Object>>::Ptr AssetBundleManager::LoadObjectPromise(std::type_index type,
                                                                                 const std::string& typeName,
                                                                                 const std::string& path,
                                                                                 RetryHook retry) {
  RetryHook& hook = AssetBundleDelegates::OnClickRetry();
  if (!hook && retry) hook = retry;
  auto result = Promise<engine::Ref<engine::Object>>::Create();
  if (!isReady) {
    result->Reject(typeName + " is NOT ready");
    return result;
  }
  const std::string lower = engine::Strings::ToLower(path);
  auto [records, key] = FindAllAssetBundleNameByAsset(lower);
  if (records.empty()) {
    result->Reject("can NOT find asset's assetbundles:" + path);
    return result;
  }
  const std::string failed = "Failed load asset from assetbundle:" + path;
  for (const AssetBundleInfoPtr& record : records) {
    if (AssetBundle* bundle = LoadAssetBundleAndDependencies(record, true)) {
      engine::Object* object = bundle->LoadAsset(type, lower);
      if (!object) object = bundle->LoadAsset(type, key);
      if (object) result->Resolve(engine::Ref<engine::Object>(object));
      else result->Reject(failed);
      return result;
    }
  }
  engine::Ref<AssetBundleManager> self(this);
  const std::string matched = key;
  auto fetch = LoadAssetBundleFromWebPromise(records.front());
  fetch->Then([result, type, matched, failed](const engine::Ref<AssetBundle>& fetched) {
    engine::Object* object = fetched ? fetched->LoadAsset(type, matched) : nullptr;
    if (object) result->Resolve(engine::Ref<engine::Object>(object));
    else result->Reject(failed);
  });
  fetch->Catch([result, self, type, typeName, matched, retry](const std::string& error) {
    try {
      RetryHook current = AssetBundleDelegates::OnClickRetry();
      if (!current) {
        result->Reject(error);
        return;
      }
      current([result, self, type, typeName, matched, retry, error](bool again) {
        AssetBundleManager* manager = self.get();
        if (!again || !manager) {
          result->Reject(error);
          return;
        }
        manager->LoadObjectPromise(type, typeName, matched, retry)->Forward(result);
      });
    } catch (const std::exception& e) {
      result->Reject(e.what());
    }
  });
  return result;
}

Promise<engine::Ref<AssetBundle>>::Ptr AssetBundleManager::LoadAssetBundleFromWebPromise(const AssetBundleInfoPtr& info) {
  auto result = Promise<engine::Ref<AssetBundle>>::Create();
  AssetBundleDownloadHelper::BundleCallback done = [result](AssetBundle* bundle) {
    result->Resolve(engine::Ref<AssetBundle>(bundle));
  };
  AssetBundleDownloadHelper::Failure failed = [result](const std::string& error) { result->Reject(error); };
  StartRoutine(AssetBundleDownloadHelper::PreloadAssetBundleWithDependenciesRoutine(info, std::move(done),
                                                                                    std::move(failed), nullptr));
  return result;
}

std::string AssetBundleManager::ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace AssetBundles
