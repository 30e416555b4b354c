/*
 * Runs an engine frame by frame: Tick advances time, then takes messages, input, starts, fixed
 * steps, updates, routines, delayed calls, late updates and rendering through a fixed order.
 * RefreshActive wakes and enables components as objects become active and queues their Start for
 * RunStarts. Destroy only marks and queues; the callbacks and the freeing happen near the end of
 * the frame. Callbacks can create, disable or destroy objects while a list is being walked, which
 * is why the loops use snapshots, Ref checks and indices.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The engine that Get() returns. Constructor and destructor save and restore it like a stack, so
// nested engines have to be destroyed in reverse order of creation.
Engine* g_current = nullptr;
// Delays arrive as float seconds; their rounding must not cost a whole frame.
constexpr double kEpsilon = 1e-5;
}  // namespace

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
  if (!g_current) {
    Log::Exception("No engine is running");
    std::abort();
  }
  return *g_current;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = g_current;
  // Set before the members are built, so code they run can already reach this engine through
  // Get().
  g_current = this;
  clock_ = config_.clock ? config_.clock : std::make_shared<FakeClock>();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  resources_ = std::make_unique<Resources>(*this);
  if (!config_.dataDir.empty()) {
    prefs_ = std::make_unique<PrefsStore>();
    // The path comes from resources_, so that has to exist before the store is opened.
    const std::string path = resources_->persistentDataPath() + "/prefs.db";
    if (!prefs_->Open(path)) {
      prefsError_ = path + ": " + prefs_->OpenError();
      // A store that fails to open is dropped and the reason kept in prefsError_; the engine
      // carries on with a null store bound.
      prefs_.reset();
    }
  }
  Prefs::Bind(prefs_.get());
  scenes_ = std::make_unique<Scenes>(*this);
  time_.frameStartRealtime = clock_->RealtimeSeconds();
}

Engine::~Engine() {
  // Everything goes with the same callbacks as an unload.
  scenes_->DestroyAll();
  routines_->StopAll();
  invokes_.clear();
  // Systems may hold resources of their own; they go before the scenes' storage.
  systemList_.clear();
  systems_.clear();
  resources_.reset();
  scenes_.reset();
  Prefs::Bind(nullptr);
  if (prefs_) prefs_->Close();
  prefs_.reset();
  routines_.reset();
  g_current = previous_;
  if (g_current) Prefs::Bind(g_current->prefs());
}

std::size_t detail::NextSystemTypeId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::AddSystem(std::size_t typeId, std::unique_ptr<EngineSystem> system) {
  // Type ids come from one process-wide counter, so this engine's table can have gaps: id 5 in an
  // empty table makes six entries, five of them null.
  if (systems_.size() <= typeId) systems_.resize(typeId + 1, nullptr);
  systems_[typeId] = system.get();
  systemList_.push_back(std::move(system));
  // Lower priorities run first, and the stable sort keeps systems of equal priority in the order
  // they were added.
  std::stable_sort(systemList_.begin(), systemList_.end(),
                   [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // A system created during a phase joins at the next phase; the list may be re-sorted meanwhile.
  ScratchVector<EngineSystem*> snapshot;
  for (auto& s : systemList_) snapshot->push_back(s.get());
  for (EngineSystem* s : *snapshot) f(*s);
}

Scene* Engine::CreationScene() {
  // An explicitly pushed scene wins over the active one; with neither, an empty scene is made so
  // that new objects have somewhere to go.
  if (!creationStack_.empty()) return creationStack_.back();
  Scene* active = scenes_->activeScene();
  if (!active) active = scenes_->CreateEmptyScene("Untitled");
  return active;
}
void Engine::PushCreationScene(Scene* scene) { creationStack_.push_back(scene); }
void Engine::PopCreationScene() {
  if (!creationStack_.empty()) creationStack_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::RegisterCallbacks(Component* c) {
  // Listed once, on waking, in all three lists. RunUpdates later drops the entries whose type
  // leaves the callback to the base class.
  fixedList_.emplace_back(c);
  updateList_.emplace_back(c);
  lateList_.emplace_back(c);
}

void Engine::QueueStart(Component* c) {
  // The queued flag prevents a second entry when a component is disabled and enabled again before
  // its Start has run.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Engine::AwakeAndEnable(Component* c) {
  if (c->IsDestroyPending()) return;
  SceneObject& o = c->gameObject();
  if (!c->awoken_) {
    // Set before Awake runs, so activation triggered from inside it cannot wake the component
    // twice.
    c->awoken_ = true;
    RegisterCallbacks(c);
    c->Awake();
  }
  // Awake may have deactivated the object or destroyed the component, so both are checked again
  // before enabling.
  if (!o.activeInHierarchy_ || c->IsDestroyPending()) return;
  if (c->enabled_ && !c->enableApplied_) {
    c->enableApplied_ = true;
    LiveEntries::NoteChange();
    c->OnEnable();
    QueueStart(c);
  }
}

void Engine::RefreshActive(SceneObject* root) {
  std::function<void(SceneObject*)> propagate = [&](SceneObject* o) {
    Transform* parent = o->transform_->parent();
    // A root has no parent to ask and takes the scene's live state instead.
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : (o->scene_ && o->scene_->isLive());
    bool now = parentActive && o->activeSelf_;
    // An unchanged object ends the walk here, since its children depend only on it and their own
    // flag. Activating a parent therefore does not go below a child that is switched off itself.
    if (now == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = now;
    LiveEntries::NoteChange();
    if (o->transform_->tracksTree_) o->transform_->OnTreeChanged();
    Ref<SceneObject> alive(o);
    if (now) {
      // Indexed with the size read again each round, because a callback may add components and
      // move the array.
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        // A callback may have switched the object off again; the remaining components must then
        // not be enabled.
        if (!o->activeInHierarchy_) break;
        AwakeAndEnable(o->components_[i].get());
        if (!alive) return;
      }
    } else {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->enableApplied_) {
          c->enableApplied_ = false;
          LiveEntries::NoteChange();
          c->OnDisable();
          if (!alive) return;
        }
        // Routines stop even on components that were already disabled. Delayed calls are left
        // alone and survive deactivation.
        routines_->StopHost(c);
      }
    }
    auto children = o->transform_->children();
    for (Transform* child : children) {
      if (!alive) return;
      // A callback may have moved the child to another parent, in which case its state no longer
      // follows from this object.
      if (child->parent() == o->transform_) propagate(&child->gameObject());
    }
  };
  propagate(root);
}

void Engine::SetSceneLive(Scene* scene) {
  // Has to be set first: RefreshActive reads it for the roots and would otherwise find them still
  // inactive.
  scene->live_ = true;
  auto roots = scene->roots_;
  for (SceneObject* r : roots) {
    Ref<SceneObject> alive(r);
    if (alive) RefreshActive(r);
  }
}

void Engine::RunStarts() {
  // Starts queued while this runs (created inside a Start) wait for the next start point.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared before the checks, so a component that is disabled right now can be queued again
    // when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->enableApplied_ || c->IsDestroyPending()) continue;
    c->started_ = true;
    LiveEntries::NoteChange();
    c->Start();
  }
}

void Engine::QueueDestroy(Object* o, double delay) {
  if (!o) return;
  if (delay > 0) {
    // A delayed object is not marked pending yet; RunInvokes passes it back here with no delay
    // once it is due.
    delayedDestroys_.push_back({Ref<Object>(o), time_.time + delay});
    return;
  }
  // Destroying the same object twice in a frame leaves a single queue entry.
  if (o->destroyPending_) return;
  o->MarkDestroyPending();
  destroyQueue_.emplace_back(o);
  // Layout and hit tests already pass over what waits to be destroyed.
  if (auto* so = dynamic_cast<SceneObject*>(o))
    so->transform_->NoteTreeChanged();
  else if (auto* c = dynamic_cast<Component*>(o); c && c->owner_)
    c->owner_->transform_->NoteTreeChanged();
}

void Engine::DestroyObjectNow(SceneObject* obj) {
  Ref<SceneObject> alive(obj);
  // Callbacks first, for the whole subtree, while everything is still intact.
  std::vector<SceneObject*> subtree;
  std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
    subtree.push_back(o);
    for (Transform* c : o->transform_->children()) collect(&c->gameObject());
  };
  collect(obj);
  obj->transform_->NoteTreeChanged();
  for (SceneObject* o : subtree)
    if (o->transform_->tracksTree_) o->transform_->OnTreeChanged();
  // OnDisable and OnDestroy can run arbitrary code, so the passes below go through Ref and skip
  // objects that are gone.
  std::vector<Ref<SceneObject>> refs(subtree.begin(), subtree.end());
  // The first pass disables the whole subtree before the second sends any OnDestroy, so no object
  // sees OnDestroy while another one here is still enabled.
  for (auto& r : refs) {
    SceneObject* o = r.get();
    if (!o) continue;
    o->MarkDestroyPending();
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->MarkDestroyPending();
      if (c->enableApplied_) {
        c->enableApplied_ = false;
        LiveEntries::NoteChange();
        c->OnDisable();
      }
    }
  }
  for (auto& r : refs) {
    SceneObject* o = r.get();
    if (!o) continue;
    o->activeInHierarchy_ = false;
    LiveEntries::NoteChange();
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      routines_->StopHost(c);
      CancelInvokes(c, nullptr);
      // A component that never woke gets no OnDestroy, because it never had an Awake to undo.
      if (c->awoken_) c->OnDestroy();
    }
  }
  if (!alive) return;
  // Leave the hierarchy, then free children before parents.
  Transform* t = obj->transform_;
  // Detached before freeing, so neither the parent nor the scene's root list keeps a pointer to
  // deleted memory.
  if (t->parent()) {
    t->parent()->RemoveChild(t);
  } else if (obj->scene_) {
    auto& roots = obj->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), obj), roots.end());
    ++SceneObject::rootChanges_;
  }
  std::function<void(SceneObject*)> free = [&](SceneObject* o) {
    auto children = o->transform_->children();
    for (Transform* c : children) free(&c->gameObject());
    delete o;
  };
  free(obj);
}

void Engine::DestroyComponentNow(Component* c) {
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying a transform is not allowed; destroy its object instead");
    return;
  }
  // Either callback below may lead to the component being freed, so this is tested after each of
  // them.
  Ref<Component> alive(c);
  c->MarkDestroyPending();
  if (c->enableApplied_) {
    c->enableApplied_ = false;
    LiveEntries::NoteChange();
    c->OnDisable();
  }
  if (!alive) return;
  routines_->StopHost(c);
  CancelInvokes(c, nullptr);
  if (c->awoken_) c->OnDestroy();
  if (!alive) return;
  c->owner_->RemoveComponentInstance(c);
}

void Engine::ProcessDestroyQueue() {
  // The size is read on each round, so objects that an OnDestroy queues are destroyed in this same
  // pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].get();
    if (!o) continue;
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
      DestroyObjectNow(so);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyComponentNow(c);
    } else if (auto* s = dynamic_cast<Scene*>(o)) {
      (void)s;
      Log::Error("Scenes are unloaded, not destroyed");
    } else {
      resources_->DestroyAsset(o);
    }
  }
  destroyQueue_.clear();
}

void Destroy(Object* object, float delay) {
  if (!object) return;
  Engine::Get().QueueDestroy(object, delay);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::AddInvoke(Component* host, const std::string& method, double delay, double repeat) {
  // Checked when scheduling, so an unknown name is logged at the call that used it rather than
  // when the delay ends.
  if (!host->GetType().FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + host->GetType().Name() + "." + method + " couldn't be called.");
    return;
  }
  // A negative delay counts as 0. The entry carries the current serial, which keeps a call added
  // during RunInvokes out of the pass that is running.
  invokes_.push_back({Ref<Component>(host), method, time_.time + std::max(0.0, delay), repeat, invokeSerial_});
}

void Engine::CancelInvokes(Component* host, const std::string* method) {
  for (auto& inv : invokes_) {
    // Entries are blanked, not erased, because RunInvokes may be walking the list by index; it
    // removes them when it finishes.
    if (inv.host.get() == host && (!method || inv.method == *method)) inv.host = nullptr;
  }
}

bool Engine::IsInvoking(const Component* host, const std::string& method) const {
  for (auto& inv : invokes_)
    if (inv.host.get() == host && inv.method == method) return true;
  return false;
}

void Engine::RunInvokes() {
  // If this pass raises the serial from 4 to 5, entries added during it carry 5 and are skipped;
  // the next pass has 6 and accepts them.
  const std::int64_t serial = ++invokeSerial_;
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].serial >= serial) continue;
    Component* host = invokes_[i].host.get();
    if (!host) continue;
    if (time_.time + kEpsilon < invokes_[i].due) continue;
    // Copied because the called method may schedule more calls and reallocate the list under a
    // reference.
    std::string method = invokes_[i].method;
    if (invokes_[i].repeat > 0) {
      // Counted from the due time, not from now, so late frames cause no drift. A call due at 1.0
      // every 0.1 runs once at 1.35, is then due at 1.1, and catches up by one call per frame.
      invokes_[i].due += invokes_[i].repeat;
      invokes_[i].serial = serial;
    } else {
      invokes_[i].host = nullptr;
    }
    host->CallMethod(method);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& inv) { return !inv.host; }),
                 invokes_.end());
  for (auto& d : delayedDestroys_) {
    if (d.target && time_.time + kEpsilon >= d.due) {
      // Goes through the normal queue, so the object is still freed at the end of the frame.
      QueueDestroy(d.target.get(), 0);
      d.target = nullptr;
    }
  }
  delayedDestroys_.erase(
      std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](auto& d) { return !d.target; }),
      delayedDestroys_.end());
}

// ---------------------------------------------------------------------------------------------
// Messages from outside

void Engine::PostMessage(std::string objectName, std::string method, std::string text) {
  std::lock_guard<std::mutex> lock(messageMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Engine::SetApplicationFocus(bool focused) {
  std::lock_guard<std::mutex> lock(messageMutex_);
  // The first value tells the kind apart: true for focus, false for pause. Both kinds share a list
  // to keep their order.
  focusEvents_.push_back({true, focused});
}

void Engine::SetApplicationPause(bool paused) {
  std::lock_guard<std::mutex> lock(messageMutex_);
  focusEvents_.push_back({false, paused});
}

void Engine::DeliverMessages() {
  std::vector<PostedMessage> messages;
  std::vector<std::pair<bool, bool>> focus;
  {
    std::lock_guard<std::mutex> lock(messageMutex_);
    // Taken out under the lock and delivered without it, so a callback that posts a message does
    // not deadlock; its message waits for the next delivery.
    messages.swap(messages_);
    focus.swap(focusEvents_);
  }
  for (auto& m : messages) {
    SceneObject* target = SceneObject::Find(m.objectName);
    if (!target) {
      Log::Warning("Message " + m.method + " has no receiver: no active object named " + m.objectName);
      continue;
    }
    if (target->SendMessage(m.method, m.text) == 0)
      Log::Warning("Message " + m.method + " has no receiver on " + m.objectName);
  }
  for (const auto& event : focus) {
    // Plain copies: the callback below captures them (lambdas cannot capture bindings on clang 14).
    const bool isFocus = event.first;
    const bool value = event.second;
    if (isFocus) focused_ = value;
    ForEachEnabledComponent([&](Component& c) {
      if (isFocus)
        c.OnApplicationFocus(value);
      else
        c.OnApplicationPause(value);
    });
  }
}

template <class F>
void Engine::ForEachEnabledComponent(F&& f) {
  // A snapshot: callbacks may create or destroy objects.
  std::vector<Ref<Component>> all;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        for (auto& c : o.components()) all.emplace_back(c.get());
        return true;
      },
      false);
  for (auto& r : all) {
    Component* c = r.get();
    // Checked again at the call, since an earlier callback may have disabled or destroyed this
    // component.
    if (c && c->enableApplied_) f(*c);
  }
}

void Engine::NoteFileSaved(const std::string& path, bool saved, const std::string& reason) {
  if (saved)
    unsavedFiles_.erase(path);
  else
    unsavedFiles_[path] = reason;
}

void Engine::LeaveApplication() {
  if (left_) return;
  left_ = true;
  // What the game saves on leaving (the bag, and the level's snapshot that counts the bag's pieces
  // as collected) lands in one commit: a kill in between would give the pieces back twice.
  PrefsStore* store = Prefs::Current();
  if (store) store->BeginBatch();
  SetApplicationPause(true);
  SetApplicationFocus(false);
  // Delivered here directly, so the pause and focus loss reach the components before
  // OnApplicationQuit without waiting for another frame.
  DeliverMessages();
  ForEachEnabledComponent([](Component& c) { c.OnApplicationQuit(); });
  quitRequested_ = true;
  // A callback may have bound another store; the batch is closed only if the one it was opened on
  // is still current.
  if (store && store == Prefs::Current()) store->EndBatch();
  if (prefs_ && prefs_.get() != store) prefs_->Flush();
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunUpdates(unsigned maskBit) {
  auto& list = maskBit == Component::kFixedUpdate ? fixedList_ : maskBit == Component::kUpdate ? updateList_ : lateList_;
  LiveEntries& live = maskBit == Component::kFixedUpdate ? fixedLive_ : maskBit == Component::kUpdate ? updateLive_ : lateLive_;
  // Fixed before the walk, so components that wake during this pass are first called in the next
  // one.
  const std::size_t count = list.size();
  bool prune = false;
  live.Walk(count, [&](std::size_t i) {
    Component* c = list[i].get();
    // The base version of a callback clears its own bit when called, so a type that does not
    // override it costs one call and is then removed.
    if (!c || !(c->callbackMask_ & maskBit)) {
      prune = true;
      return false;
    }
    if (!c->started_ || !c->enableApplied_) return false;
    if (maskBit == Component::kFixedUpdate)
      c->FixedUpdate();
    else if (maskBit == Component::kUpdate)
      c->Update();
    else
      c->LateUpdate();
    return true;
  });
  if (prune) {
    // Erasing shifts the entries, so positions remembered from earlier walks would point at the
    // wrong components.
    live.Forget();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [maskBit](const Ref<Component>& r) {
                                Component* c = r.get();
                                return !c || !(c->callbackMask_ & maskBit);
                              }),
               list.end());
    // Every component is listed when it wakes and most drop out at their first call: a level's
    // load leaves room for thousands of entries that would otherwise be kept for the whole run.
    if (list.capacity() > 4 * list.size() + 256) list.shrink_to_fit();
  }
}

void Engine::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  // A deltaTime of 0.05 with steps of 0.02 runs two steps and carries 0.01 over. The test for a
  // positive step keeps a zero step from looping forever.
  while (time_.fixedAccumulator + kEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunUpdates(Component::kFixedUpdate);
    ForEachSystem([](EngineSystem& s) { s.OnFixedStep(); });
    routines_->RunFixedPass();
    time_.inFixedStep = false;
  }
  // The tolerance can start a step slightly early and leave a tiny negative rest, which is dropped
  // here.
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void Engine::Tick() {
  if (config_.fixedDt) {
    Tick(*config_.fixedDt);
    return;
  }
  double now = clock_->RealtimeSeconds();
  double dt = now - time_.frameStartRealtime;
  Tick(std::max(0.0, dt));
}

void Engine::Tick(double dt) {
  Engine* saved = g_current;
  g_current = this;
  // An injected clock is not advanced when dt was measured from it, as that would count the same
  // time twice.
  if (config_.fixedDt || !config_.clock) clock_->OnFrame(dt);
  time_.frameStartRealtime = clock_->RealtimeSeconds();
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // Capped before scaling: a 2 s stall with a cap of 0.1 and a time scale of 0.5 moves game time
  // by 0.05, while unscaled time takes the full 2.
  double clamped = std::min(dt, time_.maximumDeltaTime);
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
  // Moves a fifth of the way to the new value each frame: 0.02 followed by a 0.03 frame gives
  // 0.022.
  time_.smoothDeltaTime = time_.smoothDeltaTime + (clamped - time_.smoothDeltaTime) * 0.2;

  // Everything the frame saves commits together at its end: a price and what it bought, a claim
  // and its reward, a focus loss's bag and level snapshot never land one without the other.
  PrefsStore* store = Prefs::Current();
  if (store) store->BeginBatch();
  DeliverMessages();                                       // 1
  ForEachSystem([](EngineSystem& s) { s.OnInput(); });     // 2
  RunStarts();                                             // 3
  RunFixedSteps();                                         // 4
  // Run again so that components enabled during the fixed steps get their Start before the first
  // Update.
  RunStarts();
  RunUpdates(Component::kUpdate);                          // 5
  routines_->RunFramePass();                               // 6
  RunInvokes();
  scenes_->ProgressOperations();                           // 7
  ForEachSystem([](EngineSystem& s) { s.OnAnimate(); });   // 8
  RunUpdates(Component::kLateUpdate);                      // 9
  ForEachSystem([](EngineSystem& s) { s.OnRender(); });    // 10
  routines_->RunEndOfFramePass();                          // 11
  ForEachSystem([](EngineSystem& s) { s.OnEndOfFrame(); });
  ProcessDestroyQueue();
  scenes_->ApplyPendingSingleLoad();
  // The queue is emptied before the pending scene load and again after it, so objects queued
  // during the load do not wait for the next frame.
  ProcessDestroyQueue();
  // Values a failed write kept in memory are written again until they land.
  if (store && store == Prefs::Current()) store->EndBatch();
  if (prefs_ && prefs_.get() != store) prefs_->Flush();
  onFrameEnd_.Raise();
  // Gives the current slot back to the engine that held it before the frame; if there was none,
  // this one stays current.
  g_current = saved ? saved : this;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick();
}

}  // namespace engine
