/*
 * Keeps a tree of local poses and works out world poses on demand. A write stores local values,
 * then MarkChanged flags the whole subtree as stale and queues watched transforms; the next read
 * of a matrix or rotation rebuilds the stale chain through the parents. World setters convert into
 * the parent's space first, so the local pose stays the one source of truth. A hierarchy change
 * must keep the parent link, the child or root list and the scene pointers of the subtree in step,
 * and raise the shared change counters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Only the local pose is declared; world values are caches, made stale by OnFieldsCopied after a
// copy.
NZ_DEFINE_COMPONENT(Transform) {
  t.Field("m_LocalPosition", &Transform::localPosition_)
      .Field("m_LocalRotation", &Transform::localRotation_)
      .Field("m_LocalScale", &Transform::localScale_);
}

namespace {
// One counter serves all transforms. The first stamp given out is 2, above the initial
// changeStamp_ of 1.
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 1;
  return ++stamp;
}

// The inverses last worked out, a few per thread, slotted by transform. Most asks are for a
// matrix that did not change since (a still parent whose children physics writes back every
// step, a camera): the inverse of the very same matrix bits is handed out again.
Matrix4x4 InverseOf(const Transform* t, const Matrix4x4& m) {
  struct Entry {
    const Transform* t = nullptr;
    Matrix4x4 m;
    Matrix4x4 inverse;
  };
  static thread_local std::array<Entry, 64> memo;
  // Transforms that share a slot just replace each other's entry, which costs a new inversion but
  // never gives a wrong result.
  Entry& e = memo[(reinterpret_cast<std::uintptr_t>(t) / alignof(Transform)) % memo.size()];
  // The bits are compared as well as the pointer, so a new transform at a reused address cannot
  // receive a stale inverse.
  if (e.t != t || std::memcmp(e.m.m, m.m, sizeof m.m) != 0) {
    e.t = t;
    e.m = m;
    e.inverse = m.inverse();
  }
  return e.inverse;
}
}  // namespace

// A queued transform must leave the list, or its owner would follow a dangling pointer. This
// relies on changeQueued_ being true only while the transform is on the list, so the owner must
// call TakeChange for each entry it removes.
Transform::~Transform() {
  if (changeQueued_ && changeList_) changeList_->erase(std::find(changeList_->begin(), changeList_->end(), this));
}

// Only the first watch sets the list; further ones just raise the count, so all watchers of a
// transform share one list.
void Transform::Watch(std::vector<Transform*>* list) {
  if (watchers_++ == 0) {
    changeList_ = list;
    changeQueued_ = false;
  }
}

void Transform::Unwatch() {
  // A surplus Unwatch is ignored, and with two watches the first Unwatch only lowers the count to
  // 1.
  if (watchers_ == 0 || --watchers_ > 0) return;
  if (changeQueued_ && changeList_) changeList_->erase(std::find(changeList_->begin(), changeList_->end(), this));
  changeList_ = nullptr;
  changeQueued_ = false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Links the two sides only. The caller must already have taken the child out of its old place, and
// sets its scene and marks it changed.
void Transform::InsertChild(Transform* child, int index) {
  ++SceneObject::pathChanges_;
  index = std::clamp(index, 0, childCount());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
}

// Leaves the child with no parent and in no root list, so the caller must place it again.
void Transform::RemoveChild(Transform* child) {
  ++SceneObject::pathChanges_;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
}

std::vector<SceneObject*>* Transform::SiblingRoots() const {
  Scene* s = gameObject().scene();
  return s ? &s->roots_ : nullptr;
}

// Found by a linear search of the parent's children or the scene's roots; a root without a scene
// reports 0.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto* roots = SiblingRoots();
  if (!roots) return 0;
  auto it = std::find(roots->begin(), roots->end(), &gameObject());
  return static_cast<int>(it - roots->begin());
}

// The walk starts at this transform and stops at the first tracker, so trackers further up are not
// told.
void Transform::NoteTreeChanged() {
  for (Transform* t = this; t; t = t->parent_) {
    if (t->tracksTree_) {
      t->OnTreeChanged();
      return;
    }
  }
}

// The index counts positions after this transform is taken out: in A, B, C, moving A to 1 gives B,
// A, C. The pose does not depend on sibling order, so nothing is marked changed.
void Transform::SetSiblingIndex(int index) {
  NoteTreeChanged();
  ++SceneObject::pathChanges_;
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    return;
  }
  auto* roots = SiblingRoots();
  if (!roots) return;
  SceneObject* self = &gameObject();
  roots->erase(std::find(roots->begin(), roots->end(), self));
  index = std::clamp(index, 0, static_cast<int>(roots->size()));
  roots->insert(roots->begin() + index, self);
  ++SceneObject::rootChanges_;
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path returns this transform. Each step takes the first child of that name and does not
// go back: if two children are called "a" and only the second has a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// The local pose is kept as it is, so an object that had a parent may move in the world. `scene`
// must not be null.
void Transform::AttachToSceneRoot(Scene* scene) {
  SceneObject& self = gameObject();
  // Told before unlinking, while the walk can still reach the old ancestors.
  NoteTreeChanged();
  if (parent_) {
    parent_->RemoveChild(this);
  } else if (Scene* old = self.scene_) {
    auto& roots = old->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &self), roots.end());
    ++SceneObject::rootChanges_;
  }
  scene->roots_.push_back(&self);
  ++SceneObject::rootChanges_;
  // Each object stores its own scene pointer, so the whole subtree is updated.
  std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
    o.scene_ = scene;
    for (Transform* c : o.transform_->children_) setScene(c->gameObject());
  };
  setScene(self);
  MarkChanged();
  NoteTreeChanged();
  Engine::Get().RefreshActive(&self);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make a transform a child of its own descendant");
    return;
  }
  SceneObject& self = gameObject();
  // The world pose is read before unlinking, because it is worked out through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  NoteTreeChanged();

  if (parent_) {
    parent_->RemoveChild(this);
  } else if (Scene* old = self.scene_) {
    auto& roots = old->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &self), roots.end());
    ++SceneObject::rootChanges_;
  }
  // Under a parent the object joins that parent's scene; without one it stays in its own.
  Scene* target = parent ? parent->gameObject().scene_ : self.scene_;
  if (parent) {
    parent->InsertChild(this, parent->childCount());
  } else if (target) {
    target->roots_.push_back(&self);
    ++SceneObject::rootChanges_;
  }
  std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
    o.scene_ = target;
    for (Transform* c : o.transform_->children_) setScene(c->gameObject());
  };
  setScene(self);

  // Solves for the local pose that gives the old world pose under the new parent. With an
  // unrotated parent at x = 10 and scale 2, a child at world x = 14 with scale 3 gets local x = 2
  // and scale 1.5. A zero parent axis gives 0 instead of a division by zero.
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = Quaternion::Inverse(parent_->rotation()) * worldRot;
      Vector3 ps = parent_->lossyScale();
      localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkChanged();
  OnLocalChanged();
  // The second call tells the new ancestors; the one before unlinking told the old ones.
  NoteTreeChanged();
  Engine::Get().RefreshActive(&self);
}

// The subtree shares one stamp. The walk does not stop at transforms that are already stale, since
// their stamps and watchers must still hear of this write.
void Transform::MarkChanged() {
  const std::uint64_t stamp = NextStamp();
  // Called for every pose write: a plain recursion, not a std::function per write.
  auto mark = [stamp](auto& self, Transform* t) -> void {
    t->worldDirty_ = true;
    t->changeStamp_ = stamp;
    t->NoteWatchedChange();
    for (Transform* c : t->children_) self(self, c);
  };
  mark(mark, this);
}

void Transform::RefreshWorld() const {
  if (!worldDirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Asking the parent refreshes it first, so the rebuild climbs only as far as the nearest clean
    // ancestor. The parent's matrix stands on the left because the local one applies to a point
    // first.
    localToWorld_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

// The setters keep this order: store, mark, then call the hook, so an override of OnLocalChanged
// that reads the world pose gets the new one.
void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
  OnLocalChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRotation_ = Quaternion::Normalize(q);
  MarkChanged();
  OnLocalChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
  OnLocalChanged();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
  RefreshWorld();
  return localToWorld_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return InverseOf(this, localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // Needs only the parent's matrix, so this transform's own cache can stay stale.
  return parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
}
void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
  OnLocalChanged();
}
Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  RefreshWorld();
  return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left: under a parent
  // turned 30 degrees about Y, a world turn of 90 is stored as 60.
  localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
  MarkChanged();
  OnLocalChanged();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
  MarkChanged();
  OnLocalChanged();
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
// Multiplies scales axis by axis up the chain and ignores rotations, so it is approximate when a
// rotated child sits under unevenly scaled parents.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3(0, 1, 0))); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return InverseOf(this, localToWorldMatrix()).MultiplyPoint3x4(p);
}
// Only rotation is applied, so position and scale have no effect on the result.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion r = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Swings the offset from the point and turns the object by the same angle. With the point at x =
// 1, an object at x = 2 turned 180 degrees about Y lands at x = 0. Both parts go in one write, so
// the subtree is marked once.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  Vector3 p = position();
  SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

}  // namespace engine
