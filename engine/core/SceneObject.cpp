/*
 * Creates scene objects, ties them to their transform, scene and components, and answers lookups
 * by name or tag. Changes to the tree or the component list raise the counters and notes that kept
 * lookups depend on, and do so before the engine is asked to wake anything. Activation itself is
 * left to the engine; the code here only decides when to ask for it. The static lookups share one
 * walk over the loaded scenes, which a visitor ends by returning false.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"

namespace engine {

// The static reference is filled on the first call, so giving a new object its default tag needs
// neither the lock nor the set lookup.
const std::string& SceneObject::Untagged() {
  static const std::string& untagged = KeptTag("Untagged");
  return untagged;
}

const std::string& SceneObject::KeptTag(std::string_view tag) {
  // Kept for the whole run (never destroyed, so no object outlives its tag's text); the set's
  // nodes do not move, so the texts' addresses hold.
  static auto* tags = new std::set<std::string, std::less<>>();
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  // The transparent comparator finds a string_view without building a string; only a tag seen for
  // the first time allocates.
  auto it = tags->find(tag);
  if (it == tags->end()) it = tags->emplace(tag).first;
  return *it;
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  return Create(std::move(name), parent, Transform::StaticType());
}

SceneObject* SceneObject::Create(std::string name, Transform* parent, const TypeInfo& transformType) {
  Engine& e = Engine::Get();
  auto* obj = new SceneObject();
  obj->name_ = std::move(name);
  Component* t = transformType.Create();
  // A type that does not produce a Transform is replaced by a plain one, because the rest of the
  // class dereferences transform_ without a check.
  auto* tr = dynamic_cast<Transform*>(t);
  if (!tr) {
    delete t;
    tr = new Transform();
  }
  tr->owner_ = obj;
  obj->transform_ = tr;
  // The transform takes slot 0, which is what lets the destructor's back-to-front loop leave it
  // until last.
  obj->components_.emplace_back(tr);
  // A child takes its scene and active state from the parent and is not listed in roots_. A root
  // follows its scene: while BuildScene runs a builder the scene is not live yet, so the new
  // object starts inactive and is not woken here.
  if (parent) {
    obj->scene_ = parent->gameObject().scene_;
    parent->InsertChild(tr, parent->childCount());
    obj->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    Scene* s = e.CreationScene();
    obj->scene_ = s;
    s->roots_.push_back(obj);
    ++rootChanges_;
    obj->activeInHierarchy_ = s->isLive();
  }
  tr->NoteTreeChanged();
  // The transform takes part in the lifecycle like any component.
  if (obj->activeInHierarchy_) e.AwakeAndEnable(tr);
  return obj;
}

SceneObject::~SceneObject() {
  // Components go in reverse order; the transform last.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer must be in 0..31");
    return;
  }
  // Setting the same layer again ends here, so watchers are notified only of a real change.
  if (layer == layer_) return;
  layer_ = layer;
  transform_->NoteWatchedChange();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_->NoteTreeChanged();
  // activeInHierarchy_ is not written here. The engine is called after activeSelf_ has its new
  // value, so the refresh works from the new state.
  Engine::Get().RefreshActive(this);
}

void SceneObject::DontDestroyOnLoad() {
  Engine& e = Engine::Get();
  Scene* keep = e.scenes().keepScene();
  // Only roots move; a child goes with its root.
  SceneObject* root = &transform_->root()->gameObject();
  if (root->scene_ == keep) return;
  // Objects in the asset holder or the staging scene stay where they are.
  if (root->scene_ && root->scene_->kind() != SceneKind::Normal) return;
  root->transform_->NoteTreeChanged();
  auto& roots = root->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  keep->roots_.push_back(root);
  ++rootChanges_;
  // Each object stores its own scene pointer, so the whole subtree has to be rewritten, not just
  // the root. std::function is used because the lambda calls itself.
  std::function<void(SceneObject*)> setScene = [&](SceneObject* o) {
    o->scene_ = keep;
    for (Transform* c : o->transform_->children_) setScene(&c->gameObject());
  };
  setScene(root);
}

bool SceneObject::IsKeptAcrossLoads() const {
  return scene_ && scene_->kind() == SceneKind::KeepAcrossLoads;
}

// Takes ownership of the raw pointer. The owner, stamp and note are set before AwakeAndEnable, so
// lookups made while the component wakes already see it. On an inactive object nothing is woken
// here.
Component* SceneObject::AddComponentInstance(Component* component) {
  component->owner_ = this;
  components_.emplace_back(component);
  ++componentsStamp_;
  componentsNote_ = 0;
  transform_->NoteTreeChanged();
  if (activeInHierarchy_) Engine::Get().AwakeAndEnable(component);
  return component;
}

void SceneObject::RemoveComponentInstance(Component* component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == component) {
      // Noted while the component still exists; the erase below destroys it, so the caller's
      // pointer is dead afterwards.
      transform_->NoteTreeChanged();
      components_.erase(it);
      ++componentsStamp_;
      componentsNote_ = 0;
      return;
    }
  }
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->GetType().IsNamed(typeName)) return c.get();
  return nullptr;
}

int SceneObject::SendMessage(std::string_view method, const MethodArg& arg) const {
  // Collect first: a handler may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (auto& c : components_)
    if (c->GetType().FindMethod(method)) receivers.emplace_back(c.get());
  int count = 0;
  // The Refs read null for a component destroyed by an earlier handler, and only handlers that ran
  // are counted: with three receivers, if the first destroys the third at once, the result is 2.
  for (auto& r : receivers) {
    if (Component* c = r.get()) {
      c->CallMethod(method, arg);
      ++count;
    }
  }
  return count;
}

namespace detail {

void ForEachLoadedObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) {
  Engine* e = Engine::Current();
  // With no engine there is nothing to visit, so the lookups built on this return null or an empty
  // list.
  if (!e) return;
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    // Returning true here skips the object and its whole subtree but lets the walk go on with its
    // siblings.
    if (!includeInactive && !o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (!walk(t.GetChild(i)->gameObject())) return false;
    return true;
  };
  for (Scene* s : e->scenes().SearchOrder()) {
    // A copy, so a visitor may add roots without upsetting the loop. It holds plain pointers, so
    // the visitor must not destroy a root still ahead.
    auto roots = s->GetRootGameObjects();
    for (SceneObject* r : roots)
      if (!walk(*r)) return;
  }
}

}  // namespace detail

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  auto slash = nameOrPath.find('/');
  // Splits the path into the name to search for and the part to resolve below it. "/A/B/C" gives
  // rooted = true, first = "A" and tail = "B/C"; "A/B" is not rooted, so its "A" may sit at any
  // depth.
  if (slash != std::string_view::npos) {
    bool rooted = slash == 0;
    std::string_view rest = rooted ? nameOrPath.substr(1) : nameOrPath;
    slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    SceneObject* found = nullptr;
    detail::ForEachLoadedObject(
        [&](SceneObject& o) {
          if (o.name() != first) return true;
          if (rooted && o.transform().parent()) return true;
          if (tail.empty()) {
            found = &o;
            return false;
          }
          if (Transform* t = o.transform().Find(tail)) {
            // The walk has checked only the first object of the path, so the target's own active
            // state is tested here. If it is inactive, the search goes on to the next object with
            // the first name.
            if (t->gameObject().activeInHierarchy()) {
              found = &t->gameObject();
              return false;
            }
          }
          return true;
        },
        false);
    return found;
  }
  SceneObject* found = nullptr;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.name() == nameOrPath) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.tag() == tag) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

// Results come in walk order: loaded scenes in load order, then the keep-across-loads scene,
// parents before children.
std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

}  // namespace engine
