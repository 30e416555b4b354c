/*
 * Registers the game scene together with the animator controller and camera clips that its objects
 * look up by name, and builds those objects when the scene loads. One ContentShapes goes through
 * the road, truck and player builders, so pieces of equal colour share a material. Each builder
 * creates an object, adds its controller component and stores pointers to the child objects in
 * that controller. Truck, player and camera all start from kTruckStartX, and the two road triggers
 * lie toward -x from there, so their positions have to change together.
 */
#include "content/scenes/GameScene.h"

#include <string>

#include "content/models/ModelDesigns.h"
#include "content/templates/ContentShapes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "field/SceneManager.h"
#include "field/SceneTrigger.h"
#include "state/GameSetting.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Where the truck starts, before the trigger that loads the level.
constexpr float kTruckStartX = 30.0f;

int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

SceneObject* Empty(const char* name, Transform* parent) { return SceneObject::Create(name, parent); }

// A child of the truck placed by its offset from the truck's pivot in world axes (the truck is
// turned so that its local +x points to world -x).
SceneObject* OnTruck(const char* name, Transform* truck, const Vector3& worldOffset) {
  // The new object hangs under the truck and so travels with it; setting the world position
  // afterwards lets the engine work out the local one. For the sell station, offset x 4.3 from a
  // truck at 30 gives world x 34.3, which is local x -4.3.
  SceneObject* o = Empty(name, truck);
  o->transform().SetPosition(truck->position() + worldOffset);
  return o;
}

// Builds one station beside the truck: a trigger box to stand in, a coloured pad, the machine
// model and whatever extra points the function needs. Some of these are stored in `car`, so the
// CarController must exist and the truck must already be placed and turned. The `function` value
// alone decides which extras are made.
void Machine(ContentShapes& shapes, CarController* car, const char* name, CarMachine::EFunction function,
             float x, const Color& color) {
  Transform* truck = &car->transform();
  SceneObject* m = OnTruck(name, truck, Vector3(x, 0, 2.3f));
  auto* machine = m->AddComponent<CarMachine>();
  machine->functionType = function;
  auto* trigger = m->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter(Vector3(0, 1, 0));
  // Centred one unit up, the box reaches from the ground to height 2. The stations stand 1.7
  // apart, so a width of 1.5 leaves 0.2 between neighbours; at more than 1.7 the triggers would
  // overlap.
  trigger->SetSize(Vector3(1.5f, 2.0f, 1.2f));
  shapes.Box("Pad", &m->transform(), Vector3(0, 0.02f, 0), Vector3(1.4f, 0.04f, 1.1f), color);
  // Look 5 is the fallback, and Character is the function that ends up with it.
  int look = 5;
  switch (function) {
    case CarMachine::Sell: look = 0; break;
    case CarMachine::Upgrade: look = 1; break;
    case CarMachine::Level: look = 2; break;
    case CarMachine::Pet: look = 3; break;
    case CarMachine::Generator: look = 4; break;
    default: break;
  }
  SceneObject* body = shapes.Model(ModelDesigns::TruckMachine(look, color), "Machine",
                                   &m->transform(), Vector3(0, 1.5f, 0));
  // Replaces the local position given above with a world one, moving the model from the pad at z
  // 2.3 back to z 0.9, against the truck. Only x comes from the station; y and z are absolute, so
  // they fit a truck standing at y 0 and z 0 while it is built.
  body->transform().SetPosition(Vector3(m->transform().position().x, 1.9f, 0.9f));
  if (function == CarMachine::Upgrade || function == CarMachine::Character || function == CarMachine::Pet) {
    SceneObject* point = Empty("Point", &m->transform());
    // The pad's top is at 0.04, so 0.05 puts the point just above it.
    point->transform().SetPosition(m->transform().position() + Vector3(0, 0.05f, 0));
    // The wardrobe shows the character's front to a camera on the field side; the other stations
    // face their machine.
    point->transform().SetRotation(engine::Quaternion::Euler(0, function == CarMachine::Character ? 0.0f : 180.0f, 0));
  }
  if (function == CarMachine::Pet || function == CarMachine::Generator) {
    SceneObject* locked = shapes.Box("Lock", &m->transform(), Vector3(0, 2.9f, 0), Vector3(0.5f, 0.5f, 0.2f),
                                     Color(0.4f, 0.4f, 0.4f, 1));
    SceneObject* unlocked = Empty("Unlock", &m->transform());
    unlocked->transform().SetLocalPosition(Vector3(0, 2.7f, 0));
    machine->rootLock = locked;
    machine->rootUnlock = unlocked;
    // The list follows the order of the Machine calls in BuildTruck: Pet is entry 0 and Generator
    // entry 1. Reordering those calls changes the indices.
    car->MachineUnlock.push_back(machine);
  }
  if (function == CarMachine::Sell) {
    car->PointSell = &OnTruck("PointSell", truck, Vector3(x, 1.8f, 1.0f))->transform();
  }
  if (function == CarMachine::Upgrade) {
    car->PointUpgrade = &OnTruck("PointUpgrade", truck, Vector3(x, 2.8f, 1.0f))->transform();
  }
}

// Builds the truck with its nose toward world -x, the direction in which the road triggers lie.
void BuildTruck(ContentShapes& shapes) {
  SceneObject* truck = SceneObject::Create("Car");
  truck->SetLayer(Layer("Car"));
  truck->transform().SetPosition(Vector3(kTruckStartX, 0, 0));
  // The turn must come before any child is added. The children are placed by world offsets, so
  // turning the truck later would swing them round to its other side.
  truck->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  auto* body = truck->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body is not pushed by collisions or pulled down; it moves
  // only when code moves it.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* car = truck->AddComponent<CarController>();
  car->MoveSpeed = 8.0f;
  Transform* t = &truck->transform();

  SceneObject* hit = OnTruck("CarCollider", t, Vector3::zero);
  hit->SetTag("Car");
  hit->SetLayer(Layer("Car"));
  auto* solid = hit->AddComponent<engine::BoxCollider>();
  solid->SetCenter(Vector3(0, 1.5f, 0));
  // Covers 5.5 units to each side along the road, 1.5 across it and heights 0 to 3. The station
  // triggers begin at z 1.7, so there is 0.2 of free space between this solid side and them.
  solid->SetSize(Vector3(11, 3, 3));

  SceneObject* model = OnTruck("Model", t, Vector3::zero);
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController("Animator/Car");
  car->Animators.push_back(animator);
  shapes.Model(ModelDesigns::TruckChassis(), "Chassis", &model->transform(), Vector3(0, 0.7f, 0));
  SceneObject* cab = shapes.Model(ModelDesigns::TruckCab(), "Cab", &model->transform(), Vector3::zero);
  cab->transform().SetPosition(t->position() + Vector3(-6.6f, 1.6f, 0));
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Wheel" + std::to_string(i);
    SceneObject* wheel = shapes.Model(ModelDesigns::TruckWheel(), name.c_str(), &model->transform(), Vector3::zero);
    // The index picks the corner: 0 and 1 are at the cab end (x -4), 2 and 3 at the rear (x 4),
    // and odd ones are on the station side (z 1.5). Wheel 2, for example, sits at offset (4, 0.45,
    // -1.5).
    wheel->transform().SetPosition(t->position() + Vector3(i < 2 ? -4.0f : 4.0f, 0.45f, i % 2 ? 1.5f : -1.5f));
    // Turns the model's y axis onto the world's z axis, the axle direction for a truck that drives
    // along x.
    wheel->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
  }
  SceneObject* box = shapes.Model(ModelDesigns::TruckBox(), "CarBox", t, Vector3::zero);
  box->transform().SetPosition(t->position() + Vector3(0.5f, 2.3f, 0));
  car->CarBox = box;
  car->PointPlayer = &OnTruck("PointPlayer", t, Vector3(0, 0.05f, 5.0f))->transform();

  Machine(shapes, car, "MachineSell", CarMachine::Sell, 4.3f, Color(0.2f, 0.8f, 0.3f, 1));
  Machine(shapes, car, "MachineUpgrade", CarMachine::Upgrade, 2.6f, Color(0.9f, 0.5f, 0.1f, 1));
  Machine(shapes, car, "MachineLevel", CarMachine::Level, 0.9f, Color(0.3f, 0.5f, 0.95f, 1));
  Machine(shapes, car, "MachinePet", CarMachine::Pet, -0.8f, Color(0.9f, 0.4f, 0.7f, 1));
  Machine(shapes, car, "MachineGenerator", CarMachine::Generator, -2.5f, Color(0.95f, 0.85f, 0.1f, 1));
  Machine(shapes, car, "MachineCharacter", CarMachine::Character, -4.2f, Color(0.6f, 0.3f, 0.9f, 1));
}

void BuildPlayer(ContentShapes& shapes) {
  SceneObject* player = SceneObject::Create("Player");
  player->SetTag("Player");
  player->SetLayer(Layer("Player"));
  // The same spot as the truck's PointPlayer while the truck is at its start, so a change to one
  // offset belongs in the other too.
  player->transform().SetPosition(Vector3(kTruckStartX, 0.05f, 5.0f));
  auto* body = player->AddComponent<engine::Rigidbody>();
  // Keeps physics from tipping the upright capsule over when it bumps into something.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.6f);
  // Half the height, which puts the capsule's bottom at the player's pivot: the pivot is at the
  // feet.
  capsule->SetCenter(Vector3(0, 0.8f, 0));
  auto* controller = player->AddComponent<PlayerController>();
  controller->m_Rigidbody = body;
  SceneObject* root = Empty("PlayerRoot", &player->transform());
  controller->m_Root = &root->transform();
  // Child of the root rather than of the player, so it follows whatever turn the root is given.
  SceneObject* petPoint = Empty("PetPoint", &root->transform());
  petPoint->transform().SetLocalPosition(Vector3(-0.9f, 0, -0.9f));
  controller->m_PetPoint = &petPoint->transform();
  shapes.Shape(engine::PrimitiveType::Cylinder, "Shadow", &root->transform(), Vector3(0, 0.01f, 0),
               Vector3(0.8f, 0.005f, 0.8f), Color(0, 0, 0, 0.3f));
}

void BuildRoad(ContentShapes& shapes) {
  SceneObject* road = SceneObject::Create("Road");
  auto* flow = road->AddComponent<SceneManager>();
  Transform* t = &road->transform();
  // The slab spans heights 0 to 0.01. The ground's top is at 0, so the road's surface lies
  // slightly above it and the two don't flicker through each other.
  ContentShapes::Ground(
      shapes.Box("Asphalt", t, Vector3(-60, 0.005f, 0), Vector3(400, 0.01f, 5), Color(0.25f, 0.25f, 0.28f, 1)));
  auto trigger = [&](const char* name, SceneManager::EAction action, float x) {
    SceneObject* o = Empty(name, t);
    o->transform().SetLocalPosition(Vector3(x, 1.5f, 0));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(2, 3, 4));
    o->AddComponent<SceneTrigger>()->actionType = action;
  };
  // Coming from x 30 toward -x, the truck meets this trigger first and the stop trigger at 0
  // second. Its collider's leading edge starts at 24.5 and this box ends at 23, so it begins 1.5
  // units clear; a start below 28.5 would already overlap.
  trigger("TriggerLoadNextLevel", SceneManager::EAction::LoadNextLevel, 22.0f);
  trigger("TriggerStopCarToPlay", SceneManager::EAction::StopCarToPlay, 0.0f);

  const char* names[] = {"City", "Desert", "Forest"};
  const Color colors[] = {{0.55f, 0.55f, 0.6f, 1}, {0.9f, 0.8f, 0.5f, 1}, {0.2f, 0.6f, 0.25f, 1}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* scenery = Empty(names[i], t);
    for (int k = 0; k < 8; ++k) {
      const std::string name = std::string(names[i]) + std::to_string(k);
      // Varies the heights between 2 and 6 without randomness, so each load looks the same. For
      // the first set they run 2, 4, 6, 3, 5, 2, 4, 6. Half of `h` is used as the centre height to
      // keep the base on the ground.
      const float h = 2.0f + static_cast<float>((k * 7 + i * 3) % 5);
      shapes.Box(name.c_str(), &scenery->transform(), Vector3(-10.0f * static_cast<float>(k) + 20.0f, h * 0.5f, -9.0f),
                 Vector3(4, h, 4), colors[i]);
    }
    // The three sets occupy the same places, and the list keeps them in the order City, Desert,
    // Forest.
    flow->RootSceneType.push_back(scenery);
  }
  SceneObject* cut = shapes.Box("RootCut", t, Vector3(-40, 3, -3.5f), Vector3(1, 6, 1), Color(0.8f, 0.2f, 0.2f, 1));
  flow->RootCut = cut;
}

void BuildCamera() {
  SceneObject* rig = SceneObject::Create("CameraRig");
  // The follow offset is added to the player's starting place at ground level, so the rig starts
  // out already framing the player.
  rig->transform().SetPosition(Vector3(kTruckStartX, 0, 5) + GameSetting::CameraFollowDir());
  auto* anim = rig->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Camera_Start"));
  anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Camera_Run"));
  auto* controller = rig->AddComponent<CameraController>();
  controller->CameraAni = anim;
  // Both camera clips address this child by its name, so renaming it here means renaming it in
  // their curves.
  SceneObject* cam = Empty("Main Camera", &rig->transform());
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = GameSetting::CameraDefaultFOV();
  controller->mainCamera = camera;
}

}  // namespace

// Has to run before "GameScene" is loaded, because the builders fetch the controller and clips by
// the names registered here.
void RegisterGameScene() {
  engine::AnimatorController::Register("Animator/Car", {{"move", engine::AnimatorParameterType::Bool}});
  // The level-start view: a short zoom during which the player is set down, then play begins.
  engine::AnimationClip::Register("Clips/Camera_Start", [](engine::AnimationClip& c) {
    c.SetCurve("Main Camera", "Camera", "fieldOfView", engine::AnimationCurve::EaseInOut(0, 55, 1.2f, 40));
    c.AddEvent(0.4f, "StartAnimationEvent");
    // Falls on the last key of the zoom; if the curve's length changes, this time has to change
    // with it.
    c.AddEvent(1.2f, "StartAnimationOver");
  });
  engine::AnimationClip::Register("Clips/Camera_Run", [](engine::AnimationClip& c) {
    // Starts at 40, where the start clip ends, so playing one after the other shows no jump in the
    // view.
    c.SetCurve("Main Camera", "Camera", "fieldOfView", engine::AnimationCurve::EaseInOut(0, 40, 1.0f, 50));
  });
  engine::Scenes::Register("GameScene", [](engine::Scene&) {
    ContentShapes shapes;
    SceneObject::Create("InputManager")->AddComponent<InputManager>();
    SceneObject* ground = shapes.Box("Ground", nullptr, Vector3(-100, -0.5f, -5), Vector3(400, 1, 20),
                                     Color(0.45f, 0.55f, 0.35f, 1));
    ground->SetLayer(Layer("Ground"));
    ContentShapes::Ground(ground);
    ground->AddComponent<engine::BoxCollider>();
    BuildRoad(shapes);
    BuildTruck(shapes);
    BuildPlayer(shapes);
    BuildCamera();
  });
}
