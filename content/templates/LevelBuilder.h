#pragma once
// Turns a level layout (JSON) into a level scene: the floor, rooms with walls, roofs and a door
// each, the trash pieces under one trash root with unique names (bodies on the layer "Trash" with a
// collider and the mesh-bending component carrying the weight), an optional bonus room of gold
// pieces behind a video door, and the level manager with its roots. The floor is covered with dust
// that its dust camera wipes (DustLayer).
//
// Layout: {"width": W, "seed": S, "rooms": [{"x", "z", "w", "d", "doorX", "trash", "weights"}],
//          "bonus": {"x", "z", "w", "d", "doorX", "gold"},
//          "safes": [{"x", "z", "yaw", "diamond"}], "drone": {"x", "z"} (see LevelStations),
//          "stacks": [{"x", "z", "pieces", "finish", "diamonds"}]}. A room's x and z are its low corner,
// w and d its size along x and z; its door is in the wall at z, at x = doorX; the room lies on the
// +z side of that wall. "trash" pieces are scattered inside, each weight drawn from "weights".
// A trash stack is a heap of "pieces" pieces tagged "TrashStack" (under their own root, so they do
// not count for the stars) that pays "diamonds" once "finish" of them are gone.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GameManager;

class LevelBuilder {
 public:
  // Builds into the scene being built (or the active scene).
  static GameManager* Build(const nlohmann::json& layout);
  // The layout file content/levels/<name>.json.
  static std::optional<nlohmann::json> ReadLayout(const std::string& name);
  // A level scene of that name built from a layout given in code.
  static void RegisterLevelScene(const std::string& sceneName, nlohmann::json layout);
  // The door clips the levels play.
  static void RegisterClips();
  // Pieces the layout asks for (trash, without gold).
  static int TrashCount(const nlohmann::json& layout);
};
