#pragma once
// A scene: a named set of root objects. Besides loaded scenes the engine keeps two hidden ones:
// the keep-across-loads scene and the asset holder where templates live (never active).
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

enum class SceneKind { Normal, KeepAcrossLoads, Assets, Staging };

class Scene final : public Object {
 public:
  Scene(std::string name, SceneKind kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& name() const { return name_; }
  std::string_view ObjectName() const override { return name_; }
  SceneKind kind() const { return kind_; }
  // Objects of a live scene are active (Awake/OnEnable ran); scenes being built and the asset
  // holder are not live.
  bool isLive() const { return live_; }
  bool isLoaded() const { return loaded_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<SceneObject*>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Engine;
  friend class Scenes;
  friend class SceneObject;
  friend class Transform;

  std::string name_;
  SceneKind kind_;
  bool live_ = false;
  bool loaded_ = false;
  int buildIndex_ = -1;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
