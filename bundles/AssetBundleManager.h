#pragma once
// The one scene component of the content-bundle library, made on first use. At start it wipes the
// local bundle folder once per application version (when the application setting asks for it),
// loads and indexes the manifest, copies every shipped bundle file into the writable folder, and
// becomes ready unless an error code was logged on the way. Each frame it steps the download
// queue. Loads take assets from bundles with their dependencies (see ResourcesManager for the
// entry that falls back to the built-in resources).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/ComponentSingleton.h"
#include "bundles/AssetBundle.h"
#include "bundles/AssetBundleInfo.h"
#include "bundles/Promise.h"
#include "bundles/ResourcesManifest.h"
#include "bundles/Updater.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace AssetBundles {

class AssetBundleManager : public ComponentSingleton<AssetBundleManager> {
  NZ_COMPONENT(AssetBundleManager, ComponentSingleton<AssetBundleManager>)

 public:
  // Offered a callback that retries (true) or gives up (false) after a failed fetch.
  using RetryHook = std::function<void(std::function<void(bool)>)>;

  // Hooks a host may set; the library only reads them.
  struct AssetBundleDelegates {
    static RetryHook& OnClickRetry();
    // Downloaded bundle bytes, their address and the bundle's file name (byte-fetch mode).
    static std::function<void(const std::vector<std::uint8_t>&, const std::string&, const std::string&)>&
    OnDownloadedAssetBundle();
    // Whether a fetched bundle counts as kept locally; unset counts as yes.
    static std::function<bool(const std::string&)>& IsAssetBundleShouldBeCached();
  };

  // Set at the end of start-up when no error code was logged; loads use bundles only then.
  bool isReady = false;
  // Set at the end of start-up when an error code was logged, so that a launch waiting for the
  // manager goes on without bundles.
  bool isFailed = false;
  bool isLaunching = true;

  // The manager of this run if one was made; never makes one.
  static AssetBundleManager* Existing();

  // The active manifest; a copy of the shared instance when none was set, so never null.
  std::shared_ptr<AssetBundles::ResourcesManifest> ResourcesManifest();
  void SetResourcesManifest(std::shared_ptr<AssetBundles::ResourcesManifest> manifest);
  AssetBundles::Updater& Updater() { return updater_; }
  // The local bundle folder of this game, with a trailing "/".
  static std::string ResRoot();
  bool WaitForLaunch() const { return isReady || isFailed; }

  // --- start-up ---
  engine::Routine LoadResourcesManifest();
  // Replaces the local bundle files with the shipped ones.
  virtual engine::Routine CopyAllInitialFiles(std::shared_ptr<AssetBundles::ResourcesManifest> manifest);

  // --- loading ---
  // The asset from bundles; null when not ready, unknown, or when the first bundle that loads
  // lacks it.
  template <class T>
  T* LoadAsset(const std::string& path, bool log = true) {
    AssetBundle::PrepareType<T>();
    return dynamic_cast<T*>(LoadAssetObject(std::type_index(typeid(T)), path, log, false));
  }
  // As LoadAsset without the ready test; when no holding bundle loads, starts fetching them and
  // gives null (a later call finds them).
  template <class T>
  T* TryLoadAsset(const std::string& path) {
    AssetBundle::PrepareType<T>();
    return dynamic_cast<T*>(LoadAssetObject(std::type_index(typeid(T)), path, true, true));
  }
  ResourcesManifest::AssetMatch FindAllAssetBundleNameByAsset(const std::string& path);
  // The bundle after the dependencies that are valid under the enabled variants; null otherwise.
  AssetBundle* LoadAssetBundleAndDependencies(const AssetBundleInfoPtr& info, bool log);
  // Whether the scene's bundle and its dependencies load now (they are then in the cache).
  bool CheckIsSceneReady(const std::string& sceneName, const std::vector<std::string>& extraDependencies = {});
  // A deferred asset: from a local bundle at once, else after fetching the first holding bundle;
  // a failed fetch may be retried through the OnClickRetry hook. `retryCount` is not read.
  template <class T>
  typename Promise<engine::Ref<T>>::Ptr LoadAssetPromise(const std::string& path, RetryHook retry = {},
                                                         int retryCount = 0) {
    (void)retryCount;
    AssetBundle::PrepareType<T>();
    auto typed = Promise<engine::Ref<T>>::Create();
    auto untyped = LoadObjectPromise(std::type_index(typeid(T)), ShortTypeName(typeid(T)), path, std::move(retry));
    const std::string failed = "Failed load asset from assetbundle:" + path;
    untyped->Then([typed, failed](const engine::Ref<engine::Object>& object) {
      if (T* t = dynamic_cast<T*>(object.get())) typed->Resolve(engine::Ref<T>(t));
      else typed->Reject(failed);
    });
    untyped->Catch([typed](const std::string& error) { typed->Reject(error); });
    return typed;
  }
  Promise<engine::Ref<AssetBundle>>::Ptr LoadAssetBundleFromWebPromise(const AssetBundleInfoPtr& info);

  void Start() override;
  void Update() override;

 protected:
  void Init() override;

 private:
  engine::Routine StartUp();
  engine::Object* LoadAssetObject(std::type_index type, const std::string& path, bool log, bool fetchOnMiss);
  Promise<engine::Ref<engine::Object>>::Ptr LoadObjectPromise(std::type_index type, const std::string& typeName,
                                                              const std::string& path, RetryHook retry);
  static std::string ShortTypeName(const std::type_info& type);

  std::shared_ptr<AssetBundles::ResourcesManifest> manifest_;
  AssetBundles::Updater updater_;
};

}  // namespace AssetBundles
