#pragma once
// Scene loading. Scenes are registered by name with a builder function that creates their objects.
// A single load replaces every loaded scene at the end of the frame (keep-across-loads objects
// survive); an additive load is asynchronous and activates its objects in step 7 of a later frame,
// then raises the scene-loaded event (before their Starts). Unloads are asynchronous too.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scenes {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit Scenes(class Engine& engine);
  ~Scenes();

  // Builders are shared by every engine of the process (registered once, like a build's scene list).
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Facade over the current engine's scenes.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  static Scene* GetActiveScene();
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static Event<Scene&, LoadSceneMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();

  // --- engine side ---
  Scene* activeScene() const { return active_; }
  Scene* keepScene() const { return keep_; }
  Scene* assetScene() const { return assets_; }
  Scene* stagingScene() const { return staging_; }
  // Loaded normal scenes in load order, then the keep-across-loads scene.
  std::vector<Scene*> SearchOrder() const;
  const std::vector<std::unique_ptr<Scene>>& loaded() const { return loaded_; }
  // A fresh untitled scene exists before any load so that objects always have a home.
  Scene* CreateEmptyScene(const std::string& name);

  void ProgressOperations();  // step 7
  void ApplyPendingSingleLoad();  // step 11
  void DestroyAll();           // engine shutdown

  Event<Scene&, LoadSceneMode> onLoaded;
  Event<Scene&> onUnloaded;

 private:
  struct PendingOp {
    enum Kind { Load, Unload, UnloadAssets } kind;
    std::string name;
    LoadSceneMode mode;
    Ref<Scene> scene;
    std::shared_ptr<AsyncOperation> op;
    std::int64_t requestFrame;
  };
  Scene* BuildScene(const std::string& name, LoadSceneMode mode);
  void UnloadNow(Scene* scene);
  void RemoveScene(Scene* scene);

  class Engine& engine_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> keepOwned_, assetsOwned_, stagingOwned_;
  Scene* keep_ = nullptr;
  Scene* assets_ = nullptr;
  Scene* staging_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<PendingOp> ops_;
  std::optional<std::string> pendingSingle_;
  int nextBuildIndex_ = 0;
};

}  // namespace engine
