/*
 * Owns the scenes and carries out loads and unloads at set points instead of inside the call that
 * asks for them. LoadScene only notes a name and the async calls only queue an operation;
 * ApplyPendingSingleLoad and ProgressOperations later do the work through UnloadNow and
 * BuildScene. The three hidden scenes are held apart from the loaded list, so they are not
 * counted, cannot be unloaded by request and survive a single load. Registered builders are shared
 * by the whole process, not tied to one engine.
 */
#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
struct RegisteredScene {
  Scenes::Builder builder;
  int index;
};
// A function-local static is built on first use, so registering from another file's static
// initializer works.
std::map<std::string, RegisteredScene>& Registry() {
  static std::map<std::string, RegisteredScene> registry;
  return registry;
}
Scenes& Current() { return Engine::Get().scenes(); }
}  // namespace

Scenes::Scenes(Engine& engine) : engine_(engine) {
  keepOwned_ = std::make_unique<Scene>("DontDestroyOnLoad", SceneKind::KeepAcrossLoads);
  keep_ = keepOwned_.get();
  // Only the keep scene is live. Objects created at the root of the other two read isLive() as
  // false and are not woken.
  keep_->live_ = true;
  keep_->loaded_ = true;
  assetsOwned_ = std::make_unique<Scene>("Assets", SceneKind::Assets);
  assets_ = assetsOwned_.get();
  stagingOwned_ = std::make_unique<Scene>("Staging", SceneKind::Staging);
  staging_ = stagingOwned_.get();
}

Scenes::~Scenes() = default;

void Scenes::Register(const std::string& name, Builder builder) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it != r.end()) {
    // Registering a name again swaps the builder but keeps the index. Indices follow the order of
    // first registration: the third new name gets 2.
    it->second.builder = std::move(builder);
    return;
  }
  int index = static_cast<int>(r.size());
  r.emplace(name, RegisteredScene{std::move(builder), index});
}

bool Scenes::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }

Scene* Scenes::CreateEmptyScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, SceneKind::Normal);
  scene->loaded_ = true;
  // Live from the start, unlike a built scene, so objects created in it wake at once. No loaded
  // event is raised and the build index stays -1.
  scene->live_ = true;
  Scene* s = scene.get();
  loaded_.push_back(std::move(scene));
  ++SceneObject::rootChanges_;
  if (!active_) active_ = s;
  return s;
}

// The asset holder and the staging scene are left out, which keeps templates from turning up in
// object lookups.
std::vector<Scene*> Scenes::SearchOrder() const {
  std::vector<Scene*> order;
  for (auto& s : loaded_) order.push_back(s.get());
  order.push_back(keep_);
  return order;
}

Scene* Scenes::BuildScene(const std::string& name, LoadSceneMode mode) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name, SceneKind::Normal);
  scene->buildIndex_ = it->second.index;
  scene->loaded_ = true;
  Scene* s = scene.get();
  loaded_.push_back(std::move(scene));
  ++SceneObject::rootChanges_;
  // The builder, the waking objects and the event handlers can all run code that unloads this
  // scene. The Ref detects that, so the event is skipped or null is returned instead of a dead
  // pointer.
  Ref<Scene> alive(s);
  // Makes the new scene the place where the builder's parentless objects go. It must be popped
  // again before other code creates objects.
  engine_.PushCreationScene(s);
  if (it->second.builder) it->second.builder(*s);
  engine_.PopCreationScene();
  // Set before the scene goes live, so code that runs as its objects wake already gets this scene
  // from GetActiveScene. An additive load takes over only when no scene is active.
  if (mode == LoadSceneMode::Single || !active_) active_ = s;
  engine_.SetSceneLive(s);
  if (alive) onLoaded.Raise(*s, mode);
  return alive.get();
}

void Scenes::UnloadNow(Scene* scene) {
  Ref<Scene> alive(scene);
  // Copied so that the loop does not depend on roots_, which changes as objects are destroyed.
  auto roots = scene->roots_;
  for (SceneObject* r : roots) {
    Ref<SceneObject> ro(r);
    if (ro) engine_.DestroyObjectNow(r);
  }
  if (!alive) return;
  scene->loaded_ = false;
  scene->live_ = false;
  // Handlers still receive an existing scene, already marked as not loaded; it leaves the list and
  // is freed only in the next step.
  onUnloaded.Raise(*scene);
  RemoveScene(scene);
}

void Scenes::RemoveScene(Scene* scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == scene; });
  if (it == loaded_.end()) return;
  // Moving the pointer out keeps the scene alive until this function returns, while the list no
  // longer shows it to code run by the destruction below.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  ++SceneObject::rootChanges_;
  // The oldest remaining scene takes over: with A and B loaded and A active, removing A makes B
  // active.
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  // Stragglers created during the unload callbacks go with the scene.
  auto roots = owned->roots_;
  for (SceneObject* r : roots) engine_.DestroyObjectNow(r);
}

void Scenes::ProgressOperations() {
  const std::int64_t frame = engine_.time().frameCount;
  std::vector<PendingOp> due;
  std::vector<PendingOp> later;
  // An operation waits for a later frame than its request: one asked for in frame 10 runs in frame
  // 11 at the earliest.
  for (auto& op : ops_) (op.requestFrame < frame ? due : later).push_back(std::move(op));
  // Put back before any work starts, so requests made by callbacks join ops_ and wait for a later
  // call instead of changing the list being run.
  ops_ = std::move(later);
  for (auto& op : due) {
    switch (op.kind) {
      case PendingOp::Load:
        if (op.mode == LoadSceneMode::Single) {
          // Listed first because UnloadNow erases from loaded_.
          std::vector<Scene*> old;
          for (auto& s : loaded_) old.push_back(s.get());
          for (Scene* s : old) UnloadNow(s);
          active_ = nullptr;
        }
        BuildScene(op.name, op.mode);
        break;
      case PendingOp::Unload:
        // The Ref reads null if the scene went away after the request; the operation still
        // completes, so its waiters go on.
        if (Scene* s = op.scene.get()) UnloadNow(s);
        break;
      case PendingOp::UnloadAssets:
        engine_.resources().UnloadUnused();
        break;
    }
    // Comes after the work, so completion callbacks find the new scene built or the old one gone.
    // It is reached even when BuildScene returned null.
    op.op->Complete();
  }
}

void Scenes::ApplyPendingSingleLoad() {
  if (!pendingSingle_) return;
  std::string name = *pendingSingle_;
  // Cleared before the unload and build, so a LoadScene call made by code they run stays pending
  // for the next call.
  pendingSingle_.reset();
  std::vector<Scene*> old;
  for (auto& s : loaded_) old.push_back(s.get());
  for (Scene* s : old) UnloadNow(s);
  active_ = nullptr;
  BuildScene(name, LoadSceneMode::Single);
}

// Requests are dropped first, without being completed, so none can start a load during the
// teardown. Normal scenes go through the full unload with its event; the hidden ones only lose
// their objects.
void Scenes::DestroyAll() {
  pendingSingle_.reset();
  ops_.clear();
  std::vector<Scene*> old;
  for (auto& s : loaded_) old.push_back(s.get());
  for (Scene* s : old) UnloadNow(s);
  for (Scene* s : {keep_, assets_, staging_}) {
    auto roots = s->roots_;
    for (SceneObject* r : roots) {
      Ref<SceneObject> ro(r);
      if (ro) engine_.DestroyObjectNow(r);
    }
  }
  active_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Facade

void Scenes::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Only the last request counts: a second call before the load is applied replaces the name.
  Current().pendingSingle_ = name;
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  Scenes& s = Current();
  auto op = std::make_shared<AsyncOperation>();
  s.ops_.push_back({PendingOp::Load, name, mode, nullptr, op, s.engine_.time().frameCount});
  return op;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(const std::string& name) {
  // An unknown name yields a null scene, which the other overload logs and rejects.
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene->kind() != SceneKind::Normal) {
    Log::Error("Scene to unload is invalid");
    return nullptr;
  }
  Scenes& s = Current();
  auto op = std::make_shared<AsyncOperation>();
  s.ops_.push_back({PendingOp::Unload, scene->name(), LoadSceneMode::Additive, Ref<Scene>(scene), op,
                    s.engine_.time().frameCount});
  return op;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadUnusedAssets() {
  Scenes& s = Current();
  auto op = std::make_shared<AsyncOperation>();
  s.ops_.push_back({PendingOp::UnloadAssets, "", LoadSceneMode::Additive, nullptr, op, s.engine_.time().frameCount});
  return op;
}

Scene* Scenes::GetActiveScene() {
  // Asks for the current engine without requiring one, so the result is null when none exists.
  Engine* e = Engine::Current();
  return e ? e->scenes().active_ : nullptr;
}

Scene* Scenes::GetSceneByName(const std::string& name) {
  // Additive loads can leave several scenes with one name; the one loaded first is returned.
  for (auto& s : Current().loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

int Scenes::sceneCount() { return static_cast<int>(Current().loaded_.size()); }

// The events belong to the current engine's Scenes, so a subscription does not carry over to
// another engine.
Event<Scene&, LoadSceneMode>& Scenes::sceneLoaded() { return Current().onLoaded; }
Event<Scene&>& Scenes::sceneUnloaded() { return Current().onUnloaded; }

}  // namespace engine
