#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Scene;

enum class Space { World, Self };

class Transform : public Component {
  NZ_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // Re-parents; `worldPositionStays` keeps the world pose. A null parent moves the object to the
  // root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path of names "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

  // Increases whenever this transform's world pose may have changed (its own or an ancestor's
  // write). Consumers (physics, rendering) keep the stamp they last saw.
  std::uint64_t changeStamp() const { return changeStamp_; }

  void OnFieldsCopied() override {
    MarkChanged();
    OnLocalChanged();
  }

  // Tells the nearest transform at or above this one that keeps track of its tree (a rect
  // transform, for interface layout) that the tree changed: an object or component came, went,
  // was switched on or off, or moved in the hierarchy.
  void NoteTreeChanged();

  // --- engine side: makes this (root) transform a root of `scene`, leaving its old place.
  void AttachToSceneRoot(Scene* scene);

  // --- engine side: the physics world hears which of the transforms it holds bodies and
  // colliders on changed, instead of looking at all of them each step. A change to a watched
  // transform (its own write, an ancestor's, or its object's layer) puts it once on `list`; the
  // list's owner takes it off with TakeChange. Watches are counted; the last Unwatch leaves the list.
  void Watch(std::vector<Transform*>* list);
  void Unwatch();
  void TakeChange() { changeQueued_ = false; }
  void NoteWatchedChange() {
    if (!changeList_ || changeQueued_) return;
    changeQueued_ = true;
    changeList_->push_back(this);
  }

 protected:
  // Called after the local pose changed; rect transforms recompute their layout here.
  virtual void OnLocalChanged() {}
  void MarkChanged();
  // Called on a transform with tracksTree_ set when its tree changed (see NoteTreeChanged).
  virtual void OnTreeChanged() {}
  bool tracksTree_ = false;

 private:
  // The small fields sit together behind tracksTree_ and the pointers before the floats, so no
  // field is padded: a level has thousands of transforms (240 bytes each, not 256).
  mutable bool worldDirty_ = true;
  bool changeQueued_ = false;
  int watchers_ = 0;

  friend class SceneObject;
  friend class Engine;
  friend class Scenes;
  void InsertChild(Transform* child, int index);
  void RemoveChild(Transform* child);
  void RefreshWorld() const;
  std::vector<SceneObject*>* SiblingRoots() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t changeStamp_ = 1;
  std::vector<Transform*>* changeList_ = nullptr;

 public:
  // Declared fields (copied into instances).
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_{1, 1, 1};

 private:
  mutable Matrix4x4 localToWorld_;
  mutable Quaternion worldRotation_ = Quaternion::identity;
};

}  // namespace engine
