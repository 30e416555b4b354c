#pragma once
// The level pieces that sit beside the rooms: safes with a dial and diamonds inside, and the drone
// station with its pad, drone, box and bricks. Built by the level builder from the layout's
// "safes": [{"x", "z", "yaw", "diamond"}] and "drone": {"x", "z"}.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector3.h"

class ContentShapes;
class DroneUnit;
class SafeUnit;
namespace engine {
class Transform;
}

class LevelStations {
 public:
  // Where the shown safe stands from the main camera: in front of it, below its line of sight.
  static engine::Vector3 ShowOffset();
  static SafeUnit* BuildSafe(ContentShapes& shapes, engine::Transform* parent, const nlohmann::json& j, int number);
  static DroneUnit* BuildDrone(ContentShapes& shapes, engine::Transform* parent, const nlohmann::json& j);
  // "Clips/Safe_Open", "Clips/Safe_Close", "Clips/Drone_Start", "Clips/Drone_Reset".
  static void RegisterClips();
  // Both kinds from a level layout.
  static void Build(ContentShapes& shapes, engine::Transform* parent, const nlohmann::json& layout);
};
