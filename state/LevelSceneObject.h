#pragma once
// One object of a level snapshot: its name in the level, position and Euler angles in degrees.
#include <string>
#include <utility>

#include "engine/core/Vector3.h"

class LevelSceneObject {
 public:
  LevelSceneObject() = default;
  LevelSceneObject(std::string name_, const engine::Vector3& position_, const engine::Vector3& eulerAngles_)
      : name(std::move(name_)), position(position_), eulerAngles(eulerAngles_) {}

  std::string name;
  engine::Vector3 position;
  engine::Vector3 eulerAngles;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("position", position);
    v("eulerAngles", eulerAngles);
  }
};
