/*
 * Reads a JSON layout into clamped room records and turns them into scene objects under one level
 * root, whose manager receives the roots for roofs, trash and gold. One seeded generator is passed
 * from room to room, so the order of the building steps decides where pieces land and what they
 * weigh. Helpers create walls, doors, furniture and pieces, while dust, safes and the drone are
 * delegated to other builders. Clips are referred to by name and have to be registered before a
 * level is built. The confetti is built last, from a generator of its own, and left inactive.
 */
#include "content/templates/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/models/ModelDesigns.h"
#include "content/templates/ContentShapes.h"
#include "content/templates/DustLayer.h"
#include "content/templates/LevelStations.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "field/AutoRotate.h"
#include "field/DoorUnit.h"
#include "field/GameManager.h"
#include "field/TrashStackUnit.h"
#include "field/VideoDoorUnit.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Json = nlohmann::json;

namespace {

// Wall, doorway and gate sizes are shared: the gap in the south wall, the door's trigger and leaf,
// and the bonus gate all use kDoorWidth, so a change here moves them together. kMargin is the
// strip along the walls that scattered pieces keep clear of, measured from the wall's centre line.
constexpr float kWallHeight = 2.4f;
constexpr float kWallThick = 0.3f;
constexpr float kDoorWidth = 3.0f;
constexpr float kMargin = 0.7f;

// One room after clamping. `weights` must not be empty, because Build picks an index between 0 and
// size - 1, which would wrap around for a size of 0.
struct Room {
  float x = 0, z = 0, w = 10, d = 10, doorX = 0;
  int trash = 0;
  int gold = 0;
  std::vector<int> weights{1};
};

// Fills in defaults for absent keys and forces the rest into usable ranges, so the later steps
// need no checks of their own. `j` has to be a JSON object, since value() throws on other types.
Room ReadRoom(const Json& j) {
  Room r;
  r.x = j.value("x", 0.0f);
  r.z = j.value("z", 0.0f);
  r.w = std::max(4.0f, j.value("w", 10.0f));
  r.d = std::max(4.0f, j.value("d", 10.0f));
  r.doorX = j.value("doorX", r.x + r.w * 0.5f);
  // Keeps the whole doorway, plus one wall thickness, inside the room's width. This relies on the
  // minimum width of 4 above: for x = 0 and w = 4 the door may lie between 1.8 and 2.2, whereas a
  // width under 3.6 would give std::clamp a lower bound above the upper one, which is undefined.
  r.doorX = std::clamp(r.doorX, r.x + kDoorWidth * 0.5f + kWallThick, r.x + r.w - kDoorWidth * 0.5f - kWallThick);
  r.trash = std::max(0, j.value("trash", 0));
  r.gold = std::max(0, j.value("gold", 0));
  // Entries that are not integers are dropped and the others forced into 1 to 3, so [5, "a", 0]
  // becomes {3, 1}. Repeating a number makes it more likely to be drawn: [1, 1, 2] gives weight 1
  // two times out of three. A list with nothing usable falls back to {1}.
  if (j.contains("weights") && j["weights"].is_array()) {
    r.weights.clear();
    for (const auto& w : j["weights"])
      if (w.is_number_integer()) r.weights.push_back(std::clamp(w.get<int>(), 1, 3));
    if (r.weights.empty()) r.weights = {1};
  }
  return r;
}

int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

SceneObject* Solid(ContentShapes& shapes, const char* name, Transform* parent, const Vector3& center, const Vector3& size,
                   const Color& color, const char* layer) {
  SceneObject* o = shapes.Box(name, parent, center, size, color);
  o->SetLayer(Layer(layer));
  o->AddComponent<engine::BoxCollider>();
  return o;
}

// The side walls are centred on the room's edges and end at its corners. The north wall is one
// thickness longer than the room, which fills the corners by reaching 0.15 past each side.
void Walls(ContentShapes& shapes, Transform* parent, const Room& r, const std::string& name) {
  const Color color(0.85f, 0.82f, 0.75f, 1);
  const float y = kWallHeight * 0.5f;
  const float x1 = r.x + r.w, z1 = r.z + r.d;
  Solid(shapes, (name + "_North").c_str(), parent, Vector3(r.x + r.w * 0.5f, y, z1), Vector3(r.w + kWallThick, kWallHeight, kWallThick), color, "Wall");
  Solid(shapes, (name + "_West").c_str(), parent, Vector3(r.x, y, r.z + r.d * 0.5f), Vector3(kWallThick, kWallHeight, r.d), color, "Wall");
  Solid(shapes, (name + "_East").c_str(), parent, Vector3(x1, y, r.z + r.d * 0.5f), Vector3(kWallThick, kWallHeight, r.d), color, "Wall");
  // The south wall in two parts around the doorway.
  const float gapLo = r.doorX - kDoorWidth * 0.5f, gapHi = r.doorX + kDoorWidth * 0.5f;
  // Each part is lengthened by one wall thickness, half at either end, so it closes the corner but
  // also reaches 0.15 into the gap. With x = 0, w = 10 and doorX = 5 the gap is 3.5 to 6.5, this
  // part spans -0.15 to 3.65, and the clear opening is 2.7 wide. A part too thin to matter is left
  // out.
  if (gapLo - r.x > 0.01f)
    Solid(shapes, (name + "_SouthA").c_str(), parent, Vector3((r.x + gapLo) * 0.5f, y, r.z), Vector3(gapLo - r.x + kWallThick, kWallHeight, kWallThick), color, "Wall");
  if (x1 - gapHi > 0.01f)
    Solid(shapes, (name + "_SouthB").c_str(), parent, Vector3((gapHi + x1) * 0.5f, y, r.z), Vector3(x1 - gapHi + kWallThick, kWallHeight, kWallThick), color, "Wall");
}

// Furniture along the far wall and in its corners, clear of the floor the trash lies on; it is
// only seen, so it has no collider.
void Furnish(ContentShapes& shapes, Transform* parent, const Room& r, const std::string& name) {
  using F = ModelDesigns::Furniture;
  // `wall` is the inner face of the north wall, half a thickness in from the room's edge, so the
  // offsets below count from the visible surface.
  const float x1 = r.x + r.w, wall = r.z + r.d - kWallThick * 0.5f;
  // The model is created at its parent's origin and then moved with SetPosition, because the
  // coordinates passed in are level coordinates and not offsets from the parent.
  auto place = [&](F kind, const char* part, const Vector3& at, float yaw) {
    SceneObject* o = shapes.Model(ModelDesigns::Furnish(kind), (name + "_" + part).c_str(), parent, Vector3::zero);
    o->transform().SetPosition(at);
    o->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  };
  place(F::Bookshelf, "Shelf", Vector3(r.x + r.w * 0.28f, 0, wall - 0.08f), 180);
  place(F::Table, "Table", Vector3(r.x + r.w * 0.7f, 0, wall - 0.32f), 180);
  place(F::Picture, "Picture", Vector3(r.x + r.w * 0.7f, 1.6f, wall), 180);
  place(F::Plant, "PlantA", Vector3(r.x + 0.45f, 0, wall - 0.3f), 0);
  place(F::Plant, "PlantB", Vector3(x1 - 0.45f, 0, wall - 0.3f), 0);
  place(F::Lamp, "Lamp", Vector3(x1 - 0.35f, 0, r.z + r.d * 0.5f), 0);
}

// The doorway trigger, facing out of the room (toward -z), with a door leaf on a hinge.
DoorUnit* Door(ContentShapes& shapes, Transform* parent, const Room& r, const std::string& name) {
  // After the half turn the door's local +x points to the level's -x. The hinge at local +1.5
  // therefore stands at doorX - 1.5, and the leaf, offset the other way, reaches back across the
  // gap.
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetPosition(Vector3(r.doorX, 0, r.z));
  o->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  auto* door = o->AddComponent<DoorUnit>();
  auto* trigger = o->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter(Vector3(0, 1, 0));
  // The trigger is 1.6 deep and centred on the wall line, so it reaches 0.8 to both sides and is
  // entered from inside the room as well as from outside.
  trigger->SetSize(Vector3(kDoorWidth, 2, 1.6f));
  door->m_Collider = trigger;
  SceneObject* hinge = SceneObject::Create("Hinge", &o->transform());
  hinge->transform().SetLocalPosition(Vector3(kDoorWidth * 0.5f, 0, 0));
  shapes.Box("Leaf", &hinge->transform(), Vector3(-kDoorWidth * 0.5f, 1.0f, 0), Vector3(kDoorWidth, 2.0f, 0.08f),
             Color(0.6f, 0.4f, 0.25f, 1));
  auto* anim = o->AddComponent<engine::Animation>();
  // Nothing plays when the level appears, so the leaf stays closed across the doorway until one of
  // the two clips is started.
  anim->SetPlayAutomatically(false);
  anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Door_Open"));
  anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Door_Close"));
  door->m_Animation = anim;
  return door;
}

// The slab is 0.2 thick with its centre 0.1 above the walls, so it rests on their tops and
// overhangs the room by 0.2 on each side.
void Roof(ContentShapes& shapes, Transform* roofs, const Room& r, const std::string& name) {
  shapes.Box((name + "_Roof").c_str(), roofs, Vector3(r.x + r.w * 0.5f, kWallHeight + 0.1f, r.z + r.d * 0.5f),
             Vector3(r.w + 0.4f, 0.2f, r.d + 0.4f), Color(0.7f, 0.3f, 0.25f, 1));
}

// Spots spread over the room's floor: a grid of cells, drawn without repeats, with a little jitter.
std::vector<Vector3> Spots(const Room& r, int count, std::mt19937& rng) {
  std::vector<Vector3> out;
  if (count <= 0) return out;
  const float w = r.w - 2 * kMargin, d = r.d - 2 * kMargin;
  float cell = 0.7f;
  // The cells shrink when the floor has too few of them, but not below 0.42. A 10 x 10 room leaves
  // 8.6 x 8.6, about 151 cells by area at 0.7. For 200 pieces the cell becomes sqrt(73.96 / 200) =
  // 0.61, which gives 14 x 14 = 196 whole cells.
  if (w / cell * (d / cell) < static_cast<float>(count)) cell = std::max(0.42f, std::sqrt(w * d / static_cast<float>(count)));
  const int cols = std::max(1, static_cast<int>(w / cell)), rows = std::max(1, static_cast<int>(d / cell));
  std::vector<int> cells(static_cast<std::size_t>(cols * rows));
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
  // Shuffling the cell numbers scatters the pieces while the first cells.size() of them still get
  // a cell each.
  std::shuffle(cells.begin(), cells.end(), rng);
  std::uniform_real_distribution<float> jitter(-0.12f, 0.12f);
  for (int i = 0; i < count; ++i) {
    // Past the last cell the index wraps to the start of the shuffled list. With 196 cells and 200
    // pieces, the last four share a cell with the first four, apart only by their jitter.
    const int c = cells[static_cast<std::size_t>(i) % cells.size()];
    // A cell number splits into column and row: with 12 columns, cell 25 is column 1, row 2. Half
    // a cell is at least 0.21, more than the jitter of 0.12, so a spot stays within the margin.
    const float px = r.x + kMargin + (static_cast<float>(c % cols) + 0.5f) * (w / static_cast<float>(cols)) + jitter(rng);
    const float pz = r.z + kMargin + (static_cast<float>(c / cols) + 0.5f) * (d / static_cast<float>(rows)) + jitter(rng);
    out.emplace_back(px, 0, pz);
  }
  return out;
}

// What a piece looks like, fixed by its name so that the layout's random draws stay as they are:
// balls roll (paper, tins), the rest lie (boxes, bottles, banana skins); gold is bars and nuggets.
ModelDesigns::Trash TrashKind(const std::string& name, bool sphere, bool gold) {
  using T = ModelDesigns::Trash;
  if (gold) return sphere ? T::GoldNugget : T::GoldBar;
  // FNV-1a over the bytes of the name, relying on unsigned arithmetic that wraps. Hashing as
  // unsigned char gives the same look whether or not plain char is signed, and no random number is
  // used up.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  if (sphere) return h % 2 ? T::Can : T::PaperBall;
  static const T lying[] = {T::Box, T::Bottle, T::Banana};
  return lying[h % 3];
}

// Weight drives both size and mass: 1 gives 0.30 and 0.5, 2 gives 0.38 and 1.0, 3 gives 0.46 and
// 1.5. The collider follows `sphere`, and so does the choice of model, which keeps rolling shapes
// on sphere colliders.
SceneObject* Piece(ContentShapes& shapes, Transform* parent, const std::string& name, const Vector3& spot, int weight,
                   bool sphere, float yaw, bool gold) {
  const float size = 0.22f + 0.08f * static_cast<float>(weight);
  SceneObject* o = shapes.Model(ModelDesigns::TrashPiece(TrashKind(name, sphere, gold)), name.c_str(), parent,
                                Vector3::zero, Vector3(size, size, size));
  // The floor's top is at y = 0, so half the size puts the piece on it, and the extra 0.002 keeps
  // the body from starting in contact with the ground.
  o->transform().SetPosition(Vector3(spot.x, size * 0.5f + 0.002f, spot.z));
  o->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  o->SetLayer(Layer("Trash"));
  if (gold) o->SetTag("Gold");
  if (sphere)
    o->AddComponent<engine::SphereCollider>();
  else
    o->AddComponent<engine::BoxCollider>();
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->SetMass(0.5f * static_cast<float>(weight));
  body->SetDrag(0.5f);
  body->SetAngularDrag(1.0f);
  o->AddComponent<engine::MeshBender>()->objWeight = weight;
  return o;
}

// A stream's width applies to the next output only, so it is set after the prefix. ("Trash_", 7,
// 4) gives "Trash_0007"; a number with more digits than `width` is written in full.
std::string Numbered(const char* prefix, int n, int width) {
  std::ostringstream s;
  s << prefix;
  s.width(width);
  s.fill('0');
  s << n;
  return s.str();
}

// A heap of pieces tagged "TrashStack" with diamonds on top, paying once `finish` pieces are gone.
void Stack(ContentShapes& shapes, Transform* parent, const Json& j, int number) {
  const float x = j.value("x", 0.0f), z = j.value("z", 0.0f);
  // Clamped before `finish`, whose upper bound it is: a heap of 5 pieces with the default finish
  // of 10 pays after 5, so the goal can be reached.
  const int pieces = std::clamp(j.value("pieces", 13), 1, 40);
  SceneObject* root = SceneObject::Create("TrashStack_" + std::to_string(number), parent);
  root->transform().SetPosition(Vector3(x, 0, z));
  auto* stack = root->AddComponent<TrashStackUnit>();
  stack->finishNum = std::clamp(j.value("finish", 10), 1, pieces);
  stack->diamondNum = std::max(1, j.value("diamonds", 3));
  // Layers of a shrinking square: 3 x 3, then 2 x 2, then 1.
  int made = 0;
  float top = 0.0f;
  // 13 pieces fill two layers, 9 and 4. Once `side` has reached 1 it stays there, and further
  // pieces stack up singly on the middle.
  for (int side = 3; made < pieces; side = std::max(1, side - 1)) {
    // These pieces have weight 1 and are 0.30 high. The lowest layer is centred at 0.17, so it
    // starts at 0.02, the top of the mat, and the layer step of 0.32 leaves 0.02 between layers.
    const float cell = 0.42f, y = top + 0.17f;
    for (int i = 0; i < side * side && made < pieces; ++i) {
      // Centres the square on the heap: three columns lie at -0.42, 0 and 0.42, two at -0.21 and
      // 0.21.
      const float px = (static_cast<float>(i % side) - (side - 1) * 0.5f) * cell;
      const float pz = (static_cast<float>(i / side) - (side - 1) * 0.5f) * cell;
      SceneObject* piece = Piece(shapes, &root->transform(), Numbered("StackTrash_", ++made, 2), Vector3::zero, 1,
                                 false, 0.0f, false);
      // Piece places its object on the floor, so the height within the heap has to be set
      // afterwards. SetPosition works in level coordinates, which is why the heap's own x and z
      // are added.
      piece->transform().SetPosition(Vector3(x + px, y, z + pz));
      piece->SetTag("TrashStack");
      // A heap is boxes.
      ContentShapes::Dress(piece, ModelDesigns::TrashPiece(ModelDesigns::Trash::Box));
    }
    top += 0.32f;
  }
  // Three gems are shown whatever number the heap pays; diamondNum holds the payout. They float
  // 0.3 above `top`, so after two layers they are at 0.94.
  for (int i = 0; i < 3; ++i) {
    SceneObject* gem = shapes.Model(ModelDesigns::Gem(Color(0.3f, 0.8f, 1.0f, 1)), ("Diamond_" + std::to_string(i + 1)).c_str(),
                                    &root->transform(), Vector3((static_cast<float>(i) - 1) * 0.3f, top + 0.3f, 0),
                                    Vector3(0.22f, 0.3f, 0.22f));
    stack->diamondObj.emplace_back(gem);
  }
  // The mat under the heap stays behind when the stack pays.
  SceneObject* mat = shapes.Box("Mat", &root->transform(), Vector3(0, 0.01f, 0), Vector3(1.6f, 0.02f, 1.6f),
                                Color(0.45f, 0.35f, 0.25f, 1));
  stack->trashes.emplace_back(mat);
}

// The level's finish: confetti over every room, so that it falls in view wherever the player
// stands when the last star comes. Each scrap tumbles; the whole shower sinks through the floor
// over kConfettiFall seconds and is then put away.
constexpr float kConfettiFall = 4.0f;
// Scraps start between 2.5 and 4.5 high. The clip in RegisterClips lowers the shower by this
// height plus 0.2, which takes even the highest scrap under the floor, so both uses must keep the
// same constant.
constexpr float kConfettiTop = 4.5f;

SceneObject* Confetti(ContentShapes& shapes, Transform* parent, const std::vector<Room>& rooms,
                      const std::optional<Room>& bonus, unsigned seed) {
  SceneObject* finish = SceneObject::Create("FinishEffect", parent);
  auto* fall = finish->AddComponent<engine::Animation>();
  fall->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Finish_Confetti"));
  SceneObject* shower = SceneObject::Create("Shower", &finish->transform());
  const Color colors[] = {{1.0f, 0.85f, 0.2f, 1}, {1.0f, 0.4f, 0.6f, 1}, {0.3f, 0.8f, 1.0f, 1}, {0.5f, 0.9f, 0.35f, 1}};
  // A generator of its own, derived from the level's seed, keeps the confetti's draws apart from
  // those that place the pieces. The unsigned product may wrap, which does no harm.
  std::mt19937 rng(seed * 2654435761u + 17u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Room> over = rooms;
  if (bonus) over.push_back(*bonus);
  int n = 0;
  for (const Room& r : over) {
    // One scrap for every 10 square units, within limits: a 10 x 10 room gets 10, a 4 x 4 room is
    // raised to 6 and a 20 x 20 room is cut to 12.
    const int count = std::clamp(static_cast<int>(r.w * r.d / 10.0f), 6, 12);
    for (int i = 0; i < count; ++i) {
      const Vector3 at(r.x + r.w * unit(rng), kConfettiTop - 2.0f * unit(rng), r.z + r.d * unit(rng));
      ++n;
      SceneObject* scrap = shapes.Box(("Confetti_" + std::to_string(n)).c_str(), &shower->transform(), at,
                                      Vector3(0.3f, 0.02f, 0.18f), colors[n % 4]);
      scrap->transform().SetLocalRotation(engine::Quaternion::Euler(0, 360.0f * unit(rng), 0));
      // Direction and speed are drawn separately, so every scrap turns at 120 or more about x and
      // 60 or more about y, and none hangs still.
      auto sign = [&] { return unit(rng) < 0.5f ? -1.0f : 1.0f; };
      scrap->AddComponent<AutoRotate>()->speed =
          Vector3(sign() * (120.0f + 240.0f * unit(rng)), sign() * (60.0f + 120.0f * unit(rng)), 0.0f);
    }
  }
  return finish;
}

}  // namespace

void LevelBuilder::RegisterClips() {
  // The inner function keeps copies of the angles, because it is handed to the registry and must
  // not refer to parameters of a call that has ended. "Hinge" has to match the child name used in
  // Door and for the bonus gate.
  auto hinge = [](float from, float to) {
    return [from, to](engine::AnimationClip& c) {
      c.SetCurve("Hinge", "Transform", "localEulerAngles.y", engine::AnimationCurve::EaseInOut(0, from, 0.4f, to));
    };
  };
  engine::AnimationClip::Register("Clips/Door_Open", hinge(0, 100));
  engine::AnimationClip::Register("Clips/Door_Close", hinge(100, 0));
  engine::AnimationClip::Register("Clips/VideoDoor_Open", hinge(0, 110));
  engine::AnimationClip::Register("Clips/Finish_Confetti", [](engine::AnimationClip& c) {
    // Down past the floor from the highest scrap, then put away: nothing tumbles out of sight.
    c.SetCurve("Shower", "Transform", "localPosition.y",
               engine::AnimationCurve::Linear(0, 0, kConfettiFall, -kConfettiTop - 0.2f));
    c.SetCurve("Shower", "GameObject", "active", engine::AnimationCurve::Steps({{0.0f, 1.0f}, {kConfettiFall, 0.0f}}));
  });
  LevelStations::RegisterClips();
}

// Goes through ReadRoom, as Build does, so both agree on the clamped number: a room with "trash":
// -5 counts as 0 here and gets no pieces there.
int LevelBuilder::TrashCount(const Json& layout) {
  int n = 0;
  if (layout.contains("rooms") && layout["rooms"].is_array())
    for (const auto& room : layout["rooms"]) n += ReadRoom(room).trash;
  return n;
}

GameManager* LevelBuilder::Build(const Json& layout) {
  ContentShapes shapes;
  // Rooms draw from this generator one after the other, so changing the piece count of an early
  // room also changes the layout of those after it.
  std::mt19937 rng(layout.value("seed", 1u));
  std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
  std::uniform_int_distribution<int> coin(0, 1);

  SceneObject* level = SceneObject::Create("Level");
  auto* manager = level->AddComponent<GameManager>();
  manager->SceneWidth = layout.value("width", 40.0f);
  Transform* root = &level->transform();
  SceneObject* geometry = SceneObject::Create("Geometry", root);
  SceneObject* roofs = SceneObject::Create("Roof", root);
  SceneObject* trash = SceneObject::Create("Trash", root);
  manager->RootRoof = &roofs->transform();
  manager->RootTrash = &trash->transform();

  std::vector<Room> rooms;
  if (layout.contains("rooms") && layout["rooms"].is_array())
    for (const auto& j : layout["rooms"]) rooms.push_back(ReadRoom(j));
  std::optional<Room> bonus;
  if (layout.contains("bonus") && layout["bonus"].is_object()) bonus = ReadRoom(layout["bonus"]);

  // The floor under every room and the way to the truck.
  float lo = 0, hi = 8, far = 10;
  // The extent starts at x 0 to 8 and depth 10 and only grows, so a layout without rooms still
  // gets a floor.
  for (const Room& r : rooms) lo = std::min(lo, r.x), hi = std::max(hi, r.x + r.w), far = std::max(far, r.z + r.d);
  if (bonus) lo = std::min(lo, bonus->x), hi = std::max(hi, bonus->x + bonus->w), far = std::max(far, bonus->z + bonus->d);
  // The slab is 1 thick and centred at -0.5, which puts its top at y = 0, the height everything
  // else is built on. Along z it runs from 3 to 3 + far, so for far = 10 it is centred at 8 and
  // ends at 13; along x it goes 4 past the rooms on both sides.
  ContentShapes::Ground(Solid(shapes, "Floor", &geometry->transform(),
                              Vector3((lo + hi) * 0.5f, -0.5f, (3.0f + far + 3.0f) * 0.5f),
                              Vector3(hi - lo + 8.0f, 1.0f, far), Color(0.75f, 0.75f, 0.7f, 1), "Ground"));
  // The same rectangle as the floor above, given by its low corner and size; the two have to be
  // changed together.
  DustLayer::Build(root, engine::Rect(lo - 4.0f, 3.0f, hi - lo + 8.0f, far));

  // Counts across all rooms rather than per room, which keeps the names of the pieces unique.
  int pieceNo = 0;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const Room& r = rooms[i];
    const std::string name = "Room" + std::to_string(i + 1);
    Walls(shapes, &geometry->transform(), r, name);
    Furnish(shapes, &geometry->transform(), r, name);
    Door(shapes, &geometry->transform(), r, "Door_" + name);
    Roof(shapes, &roofs->transform(), r, name);
    std::uniform_int_distribution<std::size_t> pick(0, r.weights.size() - 1);
    for (const Vector3& spot : Spots(r, r.trash, rng))
      Piece(shapes, &trash->transform(), Numbered("Trash_", ++pieceNo, 4), spot, r.weights[pick(rng)], coin(rng) == 1,
            yaw(rng), false);
  }

  // Built after the ordinary rooms, so adding a bonus room does not disturb the random draws that
  // laid them out.
  if (bonus) {
    const Room& r = *bonus;
    Walls(shapes, &geometry->transform(), r, "BonusRoom");
    Door(shapes, &geometry->transform(), r, "Door_BonusRoom");
    Roof(shapes, &roofs->transform(), r, "BonusRoom");
    // The gate stands in the same doorway as the ordinary door, at full wall height. Its collider
    // is solid and sits on the gate's root instead of the swinging leaf, so playing the clip does
    // not move it out of the way; VideoDoorUnit is handed the collider for that reason.
    SceneObject* gate = SceneObject::Create("VideoDoor", &geometry->transform());
    gate->SetLayer(Layer("Wall"));
    gate->transform().SetPosition(Vector3(r.doorX, 0, r.z));
    auto* videoDoor = gate->AddComponent<VideoDoorUnit>();
    auto* block = gate->AddComponent<engine::BoxCollider>();
    block->SetCenter(Vector3(0, kWallHeight * 0.5f, 0));
    block->SetSize(Vector3(kDoorWidth, kWallHeight, kWallThick));
    videoDoor->m_Collider = block;
    SceneObject* hinge = SceneObject::Create("Hinge", &gate->transform());
    hinge->transform().SetLocalPosition(Vector3(-kDoorWidth * 0.5f, 0, 0));
    shapes.Box("Gate", &hinge->transform(), Vector3(kDoorWidth * 0.5f, kWallHeight * 0.5f, 0),
               Vector3(kDoorWidth, kWallHeight, 0.12f), Color(1.0f, 0.75f, 0.1f, 1));
    auto* anim = gate->AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/VideoDoor_Open"));
    videoDoor->m_Animation = anim;
    // Gold gets its own root, apart from the trash. RootBonus is assigned only here, so without a
    // bonus room it keeps the value the manager started with.
    SceneObject* golds = SceneObject::Create("Bonus", root);
    manager->RootBonus = &golds->transform();
    std::uniform_int_distribution<std::size_t> pick(0, r.weights.size() - 1);
    int goldNo = 0;
    for (const Vector3& spot : Spots(r, r.gold, rng))
      Piece(shapes, &golds->transform(), Numbered("Gold_", ++goldNo, 3), spot, r.weights[pick(rng)], coin(rng) == 1,
            yaw(rng), true);
  }

  LevelStations::Build(shapes, root, layout);
  // Entries that are not objects are skipped and use up no number, so the heaps are numbered
  // without gaps.
  if (layout.contains("stacks") && layout["stacks"].is_array()) {
    SceneObject* stacks = SceneObject::Create("Stacks", root);
    int stackNo = 0;
    for (const auto& j : layout["stacks"])
      if (j.is_object()) Stack(shapes, &stacks->transform(), j, ++stackNo);
  }

  // Switched off once complete, so the shower is ready but unseen until something activates it
  // through the manager.
  SceneObject* finish = Confetti(shapes, root, rooms, bonus, layout.value("seed", 1u));
  finish->SetActive(false);
  manager->FinishEffect = finish;
  return manager;
}

// Returns nothing, after logging the path, when the file cannot be opened or does not hold a JSON
// object, so callers have to test the result before they build from it.
std::optional<Json> LevelBuilder::ReadLayout(const std::string& name) {
  const std::string path = engine::Resources::contentRoot() + "/levels/" + name + ".json";
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Level layout '" + path + "' not found");
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw. The
  // next check also refuses valid JSON of another kind, such as an array.
  Json layout = Json::parse(in, nullptr, false);
  if (layout.is_discarded() || !layout.is_object()) {
    engine::Log::Error("Level layout '" + path + "' could not be read");
    return std::nullopt;
  }
  return layout;
}

// The clips are registered first, so that Build can find them by name. The scene function owns its
// copy of the layout, as it runs after this call has returned, and it leaves that copy unchanged,
// so building the scene again starts from the same data.
void LevelBuilder::RegisterLevelScene(const std::string& sceneName, Json layout) {
  RegisterClips();
  engine::Scenes::Register(sceneName, [layout = std::move(layout)](engine::Scene&) { Build(layout); });
}
