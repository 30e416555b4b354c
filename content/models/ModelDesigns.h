#pragma once
// The models of the game, drawn as meshes of simple solids. Each one is built once per run and
// shared by every object that shows it.
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/MeshFilter.h"

class ModelDesigns {
 public:
  using MeshPtr = std::shared_ptr<const engine::Mesh>;

  // Kinds of trash, each within the unit cube (a ball within the unit sphere) around its origin.
  enum class Trash { PaperBall, Can, Box, Bottle, Banana, GoldBar, GoldNugget };
  static MeshPtr TrashPiece(Trash kind);
  // A cut gem within the unit cube.
  static MeshPtr Gem(const engine::Color& color);

  // The character's parts, each about its own origin (metres): a leg hanging from its hip, an arm
  // from its shoulder, the torso and the head; `shirt` colours the torso and sleeves.
  static MeshPtr RoleLeg(const engine::Color& trousers);
  static MeshPtr RoleArm(const engine::Color& shirt);
  static MeshPtr RoleTorso(const engine::Color& shirt, const engine::Color& trousers);
  static MeshPtr RoleHead();
  // The vacuum the character carries: canister, hose, wand and nozzle, about the vacuum's origin.
  static MeshPtr Vacuum(const engine::Color& color);
  // The dust bag worn on the back.
  static MeshPtr Bag(const engine::Color& color);

  // The truck: chassis with bumpers, the cab, one wheel (tyre and hub, axle along y), the cargo box.
  static MeshPtr TruckChassis();
  static MeshPtr TruckCab();
  static MeshPtr TruckWheel();
  static MeshPtr TruckBox();
  // A machine on the truck's side, by what it does (0 sell, 1 upgrade, 2 level, 3 pet,
  // 4 generator, 5 wardrobe), in its colour; 1.2 wide, 1.6 high, 0.8 deep about its centre.
  static MeshPtr TruckMachine(int function, const engine::Color& color);

  // A pet: a little dog in its fur colour, about 0.6 m long, facing +z, standing at its origin.
  static MeshPtr Pet(const engine::Color& fur);
  // A ride under the character, facing +z: 0 scooter, 1 cart, 2 hover board.
  static MeshPtr Ride(int kind, const engine::Color& color);

  // Furniture standing on the floor at its origin, its back toward -z.
  enum class Furniture { Bookshelf, Sofa, Plant, Lamp, Table, Picture };
  static MeshPtr Furnish(Furniture kind);
};
