#include "content/templates/FieldTemplates.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/models/ModelDesigns.h"
#include "content/templates/ContentShapes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Atlas.h"
#include "engine/anim/MeshBendEffect.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "field/BagUnit.h"
#include "field/PetUnit.h"
#include "field/RoleUnit.h"
#include "field/TrashSellUnit.h"
#include "field/VacuumUnit.h"
#include "field/VehicleUnit.h"
#include "state/SkeletonAutoAttach.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Wind levels a vacuum table may have.
constexpr int kWindLevels = 12;
// Largest distance of the wind's streaks from the suction axis, in the trigger root's units.
constexpr float kWindFunnelRadius = 0.1f;

const char* kVacuums[] = {"Vacuum01", "Vacuum02", "Vacuum03"};

// The role's clips; a stride (two steps) takes this long at full speed.
constexpr const char* kWalkClip = "Clips/RoleWalk";
constexpr const char* kIdleClip = "Clips/RoleIdle";
constexpr float kStride = 0.6f;
const char* kBags[] = {"Bag01", "Bag02", "Bag03"};

engine::AnimatorParameter Float(const char* name) { return {name, engine::AnimatorParameterType::Float}; }
engine::AnimatorParameter Bool(const char* name) { return {name, engine::AnimatorParameterType::Bool}; }

SceneObject* Empty(const char* name, Transform* parent, const Vector3& localPosition = Vector3::zero) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(localPosition);
  return o;
}

engine::AnimationClip* Clip(const std::string& path) { return engine::Resources::Load<engine::AnimationClip>(path); }

// A bag on the role's back; its mesh's blend shape shows the fill.
SceneObject* BuildBag(ContentShapes& shapes, const char* name, Transform* parent, const Color& color) {
  SceneObject* root = SceneObject::Create(name, parent);
  auto* bag = root->AddComponent<BagUnit>();
  SceneObject* mesh = shapes.Model(ModelDesigns::Bag(color), "Mesh", &root->transform(), Vector3(0, 0, -0.1f));
  auto* anim = root->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  anim->AddClip(Clip("Clips/UpgradeScale"));
  bag->AnimeRoot = anim;
  bag->SkinMesh = mesh->GetComponent<engine::MeshRenderer>();
  return root;
}

// The wind drawn into the nozzle: streaks on a slim funnel around the suction axis (local +z),
// reaching further ahead with each wind level. The vacuum spins it about that axis, so the
// streaks sweep round the funnel and the spin shows its speed; the funnel stays narrow enough
// to keep clear of the floor under the nozzle.
SceneObject* BuildWind(float reach) {
  ContentShapes shapes;
  SceneObject* wind = SceneObject::Create("Wind");
  constexpr int kStreaks = 3;
  const float tilt = std::atan2(kWindFunnelRadius, reach) * engine::Mathf::Rad2Deg;
  for (int i = 0; i < kStreaks; ++i) {
    // Each streak runs from the nozzle out to the funnel's rim, set round the axis and leaning
    // sideways so that the three read as a twist.
    SceneObject* arm = SceneObject::Create("Arm" + std::to_string(i + 1), &wind->transform());
    arm->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 360.0f / kStreaks * static_cast<float>(i)));
    SceneObject* streak = shapes.Shape(engine::PrimitiveType::Cube, "Streak", &arm->transform(),
                                       Vector3(kWindFunnelRadius * 0.5f, 0, reach * 0.5f),
                                       Vector3(0.03f, 0.06f, std::sqrt(reach * reach + kWindFunnelRadius * kWindFunnelRadius)),
                                       Color(0.8f, 0.95f, 1.0f, 0.45f));
    streak->transform().SetLocalRotation(engine::Quaternion::Euler(0, tilt, 25.0f));
  }
  return wind;
}

// A vacuum held at the role's vacuum point: the nozzle sits low in front of the player, the
// trigger reaches ahead of it, and a kinematic body on the root takes the trigger's contacts.
SceneObject* BuildVacuum(ContentShapes& shapes, const char* name, Transform* parent, const Color& color) {
  SceneObject* root = SceneObject::Create(name, parent);
  Transform* t = &root->transform();
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* vacuum = root->AddComponent<VacuumUnit>();
  vacuum->bendEffect = root->AddComponent<engine::MeshBendEffect>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController("Animator/Vacuum");
  vacuum->animator = animator;
  auto* pop = root->AddComponent<engine::Animation>();
  pop->SetPlayAutomatically(false);
  pop->AddClip(Clip("Clips/VacuumScale"));
  vacuum->rootAnim = pop;

  // Canister, hose, wand and nozzle in one mesh.
  shapes.Model(ModelDesigns::Vacuum(color), "Body", t, Vector3::zero);

  const Vector3 nozzle(0, -0.3f, 0.5f);
  SceneObject* center = Empty("CenterPoint", t, nozzle);
  vacuum->centerPoint = &center->transform();

  SceneObject* detect = Empty("RootDetect", t, nozzle);
  auto* trigger = detect->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  // Doubled by the permanent power booster: 2.6 wide and reaching 3.4 ahead of the nozzle.
  trigger->SetCenter(Vector3(0, 0, 0.8f));
  trigger->SetSize(Vector3(1.3f, 0.6f, 1.8f));
  vacuum->rootDetect = &detect->transform();
  // Clean mode switches it on; until then nothing under it runs or sounds.
  detect->SetActive(false);

  SceneObject* near = Empty("NearBox", t, nozzle);
  auto* box = near->AddComponent<engine::BoxCollider>();
  box->SetCenter(Vector3(0, 0, 1.2f));
  box->SetSize(Vector3(2.4f, 1.2f, 2.4f));
  // Only its bounds are read; it must not push the trash.
  box->SetEnabled(false);
  vacuum->boxCollider = box;

  for (int i = 0; i < 3; ++i) {
    const std::string part = "Part" + std::to_string(i + 1);
    // Rings stacked on the canister, one per fitted part.
    vacuum->partsLv.push_back(shapes.Shape(engine::PrimitiveType::Cylinder, part.c_str(), t,
                                           Vector3(0.3f, 0.08f + 0.07f * static_cast<float>(i), -0.32f),
                                           Vector3(0.34f, 0.02f, 0.34f), Color(0.9f, 0.8f, 0.2f, 1)));
  }
  // The sounds hang under the suction trigger: they start each time clean mode switches it on
  // and stop when it goes off.
  SceneObject* start = Empty("AudioStart", &detect->transform());
  auto* startSound = start->AddComponent<engine::AudioSource>();
  startSound->playOnAwake = true;
  startSound->clip = engine::Resources::Load<engine::AudioClip>("Audio/suckin");
  vacuum->audioStart = startSound;
  SceneObject* doing = Empty("AudioDoing", &detect->transform());
  auto* doingSound = doing->AddComponent<engine::AudioSource>();
  doingSound->playOnAwake = true;
  doingSound->loop = true;
  doingSound->clip = engine::Resources::Load<engine::AudioClip>("Audio/vacuum");
  vacuum->audioDoing = doingSound;
  return root;
}

// The slots a skin may dress on the character's clothes skeleton, each with its setup picture.
const char* kClothSlots[] = {"hat", "shirt"};

// The clothes a character wears: a small skeleton whose slots the worn skin's atlas dresses.
SceneObject* BuildClothes(Transform* parent) {
  SceneObject* clothes = Empty("Clothes", parent, Vector3(0, 1.1f, 0.32f));
  auto data = std::make_shared<engine::SkeletonData>();
  data->scale = 0.01f;
  for (const char* slot : kClothSlots) {
    const std::string setup = std::string(slot) + "_setup";
    const int index = data->AddSlot(slot, "root", setup);
    auto picture = std::make_shared<engine::RegionAttachment>(setup);
    picture->y = slot == std::string("hat") ? 40.0f : 0.0f;
    data->SetAttachment(index, setup, picture);
  }
  clothes->AddComponent<engine::SkeletonRenderer>()->SetSkeletonData(std::move(data));
  clothes->AddComponent<SkeletonAutoAttach>();
  return clothes;
}

// Each skin's pictures for the clothes slots: region "<skin>_<slot>", plus the blank picture
// that clears a slot the skin leaves bare. The default atlas lists every slot a skin may dress.
void RegisterClothAtlases(const std::vector<std::pair<std::string, std::vector<std::string>>>& skins) {
  auto regions = [](const std::string& prefix, const std::vector<std::string>& slots) {
    return [prefix, slots](engine::Atlas& atlas) {
      int x = 0;
      for (const std::string& slot : slots) {
        atlas.AddRegion(prefix + "_" + slot, x, 0, 32, 32, 256, 64, "Skin/Clothes");
        x += 32;
      }
      atlas.AddRegion(SkeletonAutoAttach::kBlankRegion, 224, 32, 32, 32, 256, 64, "Skin/Clothes");
    };
  };
  engine::Atlas::Register(SkeletonAutoAttach::kDefaultAtlas, regions("cloth01", {std::begin(kClothSlots), std::end(kClothSlots)}));
  for (const auto& [key, slots] : skins) engine::Atlas::Register(SkeletonAutoAttach::AtlasPath(key), regions(key, slots));
}

// A character: body and head, the points where the vacuum and the bag hang, a hidden smoke effect.
// An advanced skin carries its own vacuum and bag, and balls that show the bag's fill.
SceneObject* BuildRole(const std::string& key, const Color& color, bool advanced) {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create(key);
  Transform* t = &root->transform();
  auto* role = root->AddComponent<RoleUnit>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(advanced ? "Animator/Role_" + key : std::string("Animator/Role"));
  // The walk clip swings the limbs about their hips and shoulders and bobs the torso.
  const Color trousers(0.2f, 0.22f, 0.3f, 1);
  for (const auto& [legName, x] : {std::pair{"LegL", -0.13f}, std::pair{"LegR", 0.13f}}) {
    SceneObject* hip = Empty(legName, t, Vector3(x, 0.62f, 0));
    shapes.Model(ModelDesigns::RoleLeg(trousers), "Mesh", &hip->transform(), Vector3(0, -0.31f, 0));
  }
  Transform* torso = &Empty("Torso", t)->transform();
  shapes.Model(ModelDesigns::RoleTorso(color, trousers), "Body", torso, Vector3(0, 0.95f, 0));
  shapes.Model(ModelDesigns::RoleHead(), "Head", torso, Vector3(0, 1.5f, 0));
  for (const auto& [armName, x] : {std::pair{"ArmL", -0.34f}, std::pair{"ArmR", 0.34f}}) {
    SceneObject* shoulder = Empty(armName, torso, Vector3(x, 1.2f, 0));
    shapes.Model(ModelDesigns::RoleArm(color), "Mesh", &shoulder->transform(), Vector3(0, 0.0f, 0));
  }
  SceneObject* vacuumPoint = Empty("VacuumPoint", t, Vector3(0, 0.6f, 0.4f));
  SceneObject* bagPoint = Empty("BagPoint", t, Vector3(0, 1.0f, -0.4f));
  role->VacuumPoint = &vacuumPoint->transform();
  role->BagPoint = &bagPoint->transform();
  BuildClothes(t);
  SceneObject* smoke = Empty("EffectSmoke", t);
  smoke->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
  smoke->SetActive(false);
  role->EffectSmoke = smoke;
  if (advanced) {
    BuildVacuum(shapes, (key + "_Vacuum").c_str(), &vacuumPoint->transform(), Color(0.7f, 0.2f, 0.9f, 1));
    SceneObject* bag = BuildBag(shapes, (key + "_Bag").c_str(), &bagPoint->transform(), Color(0.7f, 0.2f, 0.9f, 1));
    role->m_Bag = bag->GetComponent<BagUnit>();
    for (int i = 0; i < 3; ++i) {
      const std::string ball = "Ball" + std::to_string(i + 1);
      role->BagBalls.push_back(shapes.Shape(engine::PrimitiveType::Sphere, ball.c_str(), &bagPoint->transform(),
                                            Vector3(0, -0.2f + 0.2f * static_cast<float>(i), -0.25f),
                                            Vector3(0.15f, 0.15f, 0.15f), Color(1, 0.9f, 0.2f, 1)));
    }
  }
  return root;
}

SceneObject* BuildVehicle(const char* name, int kind, const Color& color, float seat) {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create(name);
  auto* vehicle = root->AddComponent<VehicleUnit>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController("Animator/Vehicle");
  vehicle->VehicleAni = animator;
  shapes.Model(ModelDesigns::Ride(kind, color), "Deck", &root->transform(), Vector3::zero);
  vehicle->RolePoint = &Empty("RolePoint", &root->transform(), Vector3(0, seat, 0))->transform();
  return root;
}

SceneObject* Marker(const char* name, const Color& color, const Vector3& scale) {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create(name);
  shapes.Shape(engine::PrimitiveType::Cylinder, "Mesh", &root->transform(), Vector3(0, scale.y, 0), scale, color);
  return root;
}

void RegisterClipsAndControllers() {
  engine::AnimationClip::Register("Clips/UpgradeScale", [](engine::AnimationClip& c) {
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0, 1}, {0.15f, 1.3f}, {0.3f, 1}}));
  });
  engine::AnimationClip::Register("Clips/VacuumScale", [](engine::AnimationClip& c) {
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0, 1}, {0.15f, 1.25f}, {0.3f, 1}}));
  });
  // A stride is two steps: each foot strikes at the end of its swing and calls the step sound.
  engine::AnimationClip::Register(kWalkClip, [](engine::AnimationClip& c) {
    using engine::AnimationCurve;
    const float h = kStride / 2, q = kStride / 4;
    const AnimationCurve forward = AnimationCurve::Polyline({{0, 0}, {q, 30}, {h, 0}, {h + q, -30}, {kStride, 0}});
    const AnimationCurve back = AnimationCurve::Polyline({{0, 0}, {q, -30}, {h, 0}, {h + q, 30}, {kStride, 0}});
    c.SetCurve("LegL", "Transform", "localEulerAngles.x", forward);
    c.SetCurve("LegR", "Transform", "localEulerAngles.x", back);
    c.SetCurve("Torso/ArmL", "Transform", "localEulerAngles.x", back);
    c.SetCurve("Torso/ArmR", "Transform", "localEulerAngles.x", forward);
    c.SetCurve("Torso", "Transform", "localPosition.y",
               AnimationCurve::Polyline({{0, 0.04f}, {q, 0}, {h, 0.04f}, {h + q, 0}, {kStride, 0.04f}}));
    c.AddEvent(q, "PlayStepSound");
    c.AddEvent(h + q, "PlayStepSound");
    c.wrapMode = engine::WrapMode::Loop;
  });
  engine::AnimationClip::Register(kIdleClip, [](engine::AnimationClip& c) {
    using engine::AnimationCurve;
    for (const char* limb : {"LegL", "LegR", "Torso/ArmL", "Torso/ArmR"})
      c.SetCurve(limb, "Transform", "localEulerAngles.x", AnimationCurve::Polyline({{0, 0}, {1.2f, 0}}));
    c.SetCurve("Torso", "Transform", "localPosition.y", AnimationCurve::Polyline({{0, 0}, {0.6f, 0.015f}, {1.2f, 0}}));
    c.wrapMode = engine::WrapMode::Loop;
  });
  const std::vector<engine::AnimatorParameter> role = {Float("Speed"), Bool("Clean")};
  const std::vector<engine::AnimatorMotion> walking = {{"Walk", kWalkClip, "Speed", 0.05f, "Speed"},
                                                       {"Idle", kIdleClip, "", 0.0f, ""}};
  // Riding, the role sits still on the vehicle.
  const std::vector<engine::AnimatorMotion> riding = {{"Idle", kIdleClip, "", 0.0f, ""}};
  for (const char* path : {"Animator/Role", "Animator/Role_Role04"})
    engine::AnimatorController::Register(path, role, walking);
  for (const char* path : {"Animator/RoleRide", "Animator/RoleRide_Role04"})
    engine::AnimatorController::Register(path, role, riding);
  for (const char* path : {"Animator/Vacuum", "Animator/VacuumRide"}) engine::AnimatorController::Register(path, role);
  engine::AnimatorController::Register("Animator/Vehicle", {Float("Speed")});
}

}  // namespace

void RegisterFieldTemplates() {
  RegisterClipsAndControllers();

  const Color roleColors[] = {{0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.6f, 0.3f, 0.8f, 1}};
  const char* roles[] = {"Role01", "Role02", "Role03", "Role04"};
  for (int i = 0; i < 4; ++i) {
    const std::string key = roles[i];
    const Color color = roleColors[i];
    const bool advanced = key == "Role04";
    engine::Resources::RegisterTemplate("Skin/" + key, [key, color, advanced] { return BuildRole(key, color, advanced); });
  }
  // The first skins wear a hat and a shirt; the others only a shirt (their hat slot stays bare).
  RegisterClothAtlases({{"Role01", {"hat", "shirt"}}, {"Role02", {"hat", "shirt"}}, {"Role03", {"shirt"}}, {"Role04", {"shirt"}}});

  const Color vacuumColors[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.9f, 1}, {0.95f, 0.75f, 0.1f, 1}};
  for (int i = 0; i < 3; ++i) {
    const std::string key = kVacuums[i];
    const Color color = vacuumColors[i];
    engine::Resources::RegisterTemplate("Vacuum/" + key, [key, color] {
      ContentShapes shapes;
      return BuildVacuum(shapes, key.c_str(), nullptr, color);
    });
    for (int level = 0; level < kWindLevels; ++level) {
      const float reach = 0.5f + 0.1f * static_cast<float>(level);
      engine::Resources::RegisterTemplate("Vacuum/Wind/" + key + "_" + std::to_string(level),
                                          [reach] { return BuildWind(reach); });
    }
    const std::string bag = kBags[i];
    engine::Resources::RegisterTemplate("Bag/" + bag, [bag, color] {
      ContentShapes shapes;
      return BuildBag(shapes, bag.c_str(), nullptr, color);
    });
  }
  engine::Resources::RegisterTemplate("Vacuum/Wind/Infinity_wind", [] {
    ContentShapes shapes;
    SceneObject* wind = SceneObject::Create("Infinity_wind");
    shapes.Shape(engine::PrimitiveType::Cylinder, "Swirl", &wind->transform(), Vector3(0, 0, 0.5f),
                 Vector3(1.2f, 0.02f, 1.2f), Color(1.0f, 0.6f, 0.9f, 0.4f));
    return wind;
  });

  engine::Resources::RegisterTemplate("Vehicle/Scooter", [] { return BuildVehicle("Scooter", 0, {0.9f, 0.5f, 0.1f, 1}, 0.25f); });
  engine::Resources::RegisterTemplate("Vehicle/Cart", [] { return BuildVehicle("Cart", 1, {0.3f, 0.3f, 0.8f, 1}, 0.35f); });
  engine::Resources::RegisterTemplate("Vehicle/Hover", [] { return BuildVehicle("Hover", 2, {0.3f, 0.9f, 0.8f, 1}, 0.45f); });

  engine::Resources::RegisterTemplate("LevelPrefab/TrashSell", [] {
    ContentShapes shapes;
    SceneObject* root = shapes.Model(ModelDesigns::TrashPiece(ModelDesigns::Trash::Box), "TrashSell", nullptr,
                                     Vector3::zero, Vector3(0.2f, 0.2f, 0.2f));
    root->AddComponent<TrashSellUnit>()->speed = 6.0f;
    return root;
  });

  const char* pets[] = {"Pet1", "Pet2", "Pet3"};
  const Color petColors[] = {{0.9f, 0.7f, 0.3f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.9f, 0.4f, 0.7f, 1}};
  for (int i = 0; i < 3; ++i) {
    const std::string key = pets[i];
    const Color color = petColors[i];
    engine::Resources::RegisterTemplate("Pet/" + key, [key, color] {
      ContentShapes shapes;
      SceneObject* root = SceneObject::Create(key);
      shapes.Model(ModelDesigns::Pet(color), "Body", &root->transform(), Vector3::zero);
      root->AddComponent<PetUnit>();
      return root;
    });
  }

  const char* generators[] = {"Generator01", "Generator02", "Generator03"};
  for (int i = 0; i < 3; ++i) {
    const std::string key = generators[i];
    const float height = 0.2f + 0.15f * static_cast<float>(i);
    engine::Resources::RegisterTemplate("LevelPrefab/GeneratorCoin/" + key, [key, height] {
      return Marker(key.c_str(), {1.0f, 0.85f, 0.1f, 1}, Vector3(0.5f, height, 0.5f));
    });
  }

  // Stand-in until the safe is built: it only marks where the safe would wait.
  const char* pickups[] = {"Props_Safe"};
  for (const char* key : pickups) {
    const std::string name = key;
    engine::Resources::RegisterTemplate("LevelPrefab/" + name, [name] {
      SceneObject* root = Marker(name.c_str(), {0.2f, 0.9f, 0.9f, 1}, Vector3(0.6f, 0.05f, 0.6f));
      root->transform().SetPosition(Vector3(-2, 0, 6));
      return root;
    });
  }
}
