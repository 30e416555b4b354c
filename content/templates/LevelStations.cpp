/*
 * Builds the safes and the drone pad that a layout asks for, each as a small tree of shapes under
 * a root carrying its unit component. The builders create the parts and then store pointers to
 * them in the unit, which is how the field code reaches them. Motion comes from clips that address
 * children by name, so the names and resting heights used in the builders and in the clips have to
 * agree. The clips must be registered before a station is built, since the builders load them by
 * name.
 */
#include "content/templates/LevelStations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/models/ModelDesigns.h"
#include "content/templates/ContentShapes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "field/DroneUnit.h"
#include "field/SafeUnit.h"
#include "state/PropsSetting.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {
// Starting by itself is turned off, because the clips come in opposite pairs and should run only
// when asked for.
engine::Animation* Clips(SceneObject& o, std::initializer_list<const char*> paths) {
  auto* anim = o.AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  for (const char* p : paths) anim->AddClip(engine::Resources::Load<engine::AnimationClip>(p));
  return anim;
}

// The box is raised by half its height so that it stands on the object's origin: a height of 2
// covers y 0 to 2 and not -1 to 1.
engine::BoxCollider* Trigger(SceneObject& o, const Vector3& size) {
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(Vector3(0, size.y * 0.5f, 0));
  box->SetSize(size);
  return box;
}
}  // namespace

// The camera looks down at 50 degrees; 5 units along its view, a little lower.
Vector3 LevelStations::ShowOffset() { return Vector3(0.0f, -4.3f, 3.2f); }

void LevelStations::RegisterClips() {
  engine::AnimationClip::Register("Clips/Safe_Open", [](engine::AnimationClip& c) {
    c.SetCurve("Hinge", "Transform", "localEulerAngles.y", engine::AnimationCurve::EaseInOut(0, 0, 0.5f, -110));
    c.AddEvent(0.05f, "OpenSafeDoorSound");
  });
  // Starts at -110, the angle at which the opening clip ends, so the door does not jump when one
  // follows the other.
  engine::AnimationClip::Register("Clips/Safe_Close", [](engine::AnimationClip& c) {
    c.SetCurve("Hinge", "Transform", "localEulerAngles.y", engine::AnimationCurve::EaseInOut(0, -110, 0.4f, 0));
  });
  // Take-off with the box: the drone picks it up and rises over the pad.
  engine::AnimationClip::Register("Clips/Drone_Start", [](engine::AnimationClip& c) {
    c.AddEvent(0.0f, "SetBoxDroneChild");
    c.SetCurve("Drone", "Transform", "localPosition.y", engine::AnimationCurve::EaseInOut(0, 0.3f, 1.0f, 3.0f));
  });
  // Back over the pad, down, and the box set down again.
  engine::AnimationClip::Register("Clips/Drone_Reset", [](engine::AnimationClip& c) {
    // The take-off clip moves the drone only in y. Holding x and z at 0 for the whole second
    // brings it down over the pad wherever it was before.
    c.SetCurve("Drone", "Transform", "localPosition.x", engine::AnimationCurve::Constant(0, 1.0f, 0));
    c.SetCurve("Drone", "Transform", "localPosition.z", engine::AnimationCurve::Constant(0, 1.0f, 0));
    // The mirror of the take-off: from 3.0 back to 0.3, the height at which BuildDrone places the
    // craft.
    c.SetCurve("Drone", "Transform", "localPosition.y", engine::AnimationCurve::EaseInOut(0, 3.0f, 1.0f, 0.3f));
    // Fires at the moment the descent ends, so this time has to follow the length of the curve
    // above.
    c.AddEvent(1.0f, "SetBoxRootChild");
  });
}

SafeUnit* LevelStations::BuildSafe(ContentShapes& shapes, Transform* parent, const nlohmann::json& j, int number) {
  SceneObject* root = SceneObject::Create("Safe_" + std::to_string(number), parent);
  // The door is on the local +z side, so the default yaw of 180 makes the safe face -z, the same
  // way the room doors face.
  root->transform().SetPosition(Vector3(j.value("x", 0.0f), 0, j.value("z", 0.0f)));
  root->transform().SetRotation(engine::Quaternion::Euler(0, j.value("yaw", 180.0f), 0));
  auto* safe = root->AddComponent<SafeUnit>();
  // The trigger reaches 1.1 from the centre and the body 0.5, which leaves a band of 0.6 around
  // the safe where a player can stand inside the trigger.
  safe->boxCollider = Trigger(*root, Vector3(2.2f, 2.0f, 2.2f));
  safe->diamond = j.value("diamond", 15);
  safe->showDirction = ShowOffset();
  // Without a PropsSetting instance the safe is still built and `config` is left as it was.
  if (PropsSetting* props = PropsSetting::Instance()) safe->config = props->GetPropsData("Props_Safe");

  const Color steel(0.35f, 0.38f, 0.42f, 1), dark(0.2f, 0.2f, 0.24f, 1);
  // Solid to walk against, hollow to look into: the diamonds inside show once the door swings open.
  SceneObject* body = SceneObject::Create("Body", &root->transform());
  // The collider and the five thin plates share this centre. The plates form a shell one unit wide
  // and high with the +z side left open for the door; the sides, top and bottom start where the
  // back plate ends, at z = -0.45.
  body->transform().SetLocalPosition(Vector3(0, 0.5f, 0));
  body->SetLayer(engine::LayerMask::NameToLayer("Wall"));
  body->AddComponent<engine::BoxCollider>();
  const struct {
    const char* name;
    Vector3 at, size;
    Color color;
  } walls[] = {{"Back", {0, 0, -0.475f}, {1.0f, 1.0f, 0.05f}, dark},
               {"Left", {-0.475f, 0, 0.025f}, {0.05f, 1.0f, 0.95f}, steel},
               {"Right", {0.475f, 0, 0.025f}, {0.05f, 1.0f, 0.95f}, steel},
               {"Top", {0, 0.475f, 0.025f}, {0.9f, 0.05f, 0.95f}, steel},
               {"Bottom", {0, -0.475f, 0.025f}, {0.9f, 0.05f, 0.95f}, steel}};
  for (const auto& w : walls) shapes.Box(w.name, &body->transform(), w.at, w.size, w.color);
  SceneObject* hinge = SceneObject::Create("Hinge", &root->transform());
  // The pivot stands at the door's edge, just in front of the shell. The plate, dial and cursor
  // are its children, so turning this one object swings them all.
  hinge->transform().SetLocalPosition(Vector3(0.5f, 0.5f, 0.52f));
  shapes.Box("Door", &hinge->transform(), Vector3(-0.45f, 0, 0), Vector3(0.9f, 0.9f, 0.05f), dark);
  SceneObject* dial = shapes.Shape(engine::PrimitiveType::Cylinder, "Dial", &hinge->transform(), Vector3(-0.45f, 0, 0.05f),
                                   Vector3(0.5f, 0.02f, 0.5f), Color(0.85f, 0.85f, 0.8f, 1));
  // The dial's thin axis is y, so a quarter turn about x lays its round face parallel to the door.
  dial->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  SceneObject* cursor = SceneObject::Create("Cursor", &hinge->transform());
  cursor->transform().SetLocalPosition(Vector3(-0.45f, 0, 0.08f));
  // The needle is 0.24 long and shifted up by half of that, so its lower end lies on the cursor's
  // origin. Turning the cursor therefore sweeps the needle around the dial's centre.
  shapes.Box("Needle", &cursor->transform(), Vector3(0, 0.12f, 0), Vector3(0.03f, 0.24f, 0.02f), Color(0.9f, 0.2f, 0.15f, 1));
  safe->cursorCenter = &cursor->transform();
  // The gems hang on the root and not on the hinge, so they stay in place at x -0.25, 0 and 0.25
  // while the door swings. Three are shown whatever `diamond` says.
  for (int i = 0; i < 3; ++i)
    safe->diamondObj.emplace_back(shapes.Model(ModelDesigns::Gem(Color(0.3f, 0.85f, 1.0f, 1)),
                                               ("Diamond_" + std::to_string(i + 1)).c_str(), &root->transform(),
                                               Vector3(-0.25f + 0.25f * static_cast<float>(i), 0.45f, 0.1f),
                                               Vector3(0.16f, 0.2f, 0.16f)));
  safe->m_Animation = Clips(*root, {"Clips/Safe_Open", "Clips/Safe_Close"});
  return safe;
}

DroneUnit* LevelStations::BuildDrone(ContentShapes& shapes, Transform* parent, const nlohmann::json& j) {
  SceneObject* root = SceneObject::Create("DroneStation", parent);
  root->transform().SetPosition(Vector3(j.value("x", 0.0f), 0, j.value("z", 0.0f)));
  auto* drone = root->AddComponent<DroneUnit>();
  Trigger(*root, Vector3(3.0f, 2.0f, 3.0f));
  shapes.Box("Pad", &root->transform(), Vector3(0, 0.03f, 0), Vector3(2.6f, 0.06f, 2.6f), Color(0.3f, 0.5f, 0.35f, 1));

  SceneObject* craft = SceneObject::Create("Drone", &root->transform());
  // Has to equal the height where the take-off clip begins and the return clip ends, or the craft
  // would jump.
  craft->transform().SetLocalPosition(Vector3(0, 0.3f, 0));
  // It hovers well above its open box, so that the camera sees into the box past it.
  shapes.Box("Body", &craft->transform(), Vector3(0, 1.1f, 0), Vector3(0.8f, 0.2f, 0.8f), Color(0.9f, 0.9f, 0.95f, 1));
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the side in x and the next one the side in z, so the four values give
    // the four corners.
    const float x = (i % 2 == 0) ? -0.55f : 0.55f, z = (i < 2) ? -0.55f : 0.55f;
    shapes.Box(("Rotor_" + std::to_string(i + 1)).c_str(), &craft->transform(), Vector3(x, 1.22f, z),
               Vector3(0.5f, 0.03f, 0.5f), Color(0.2f, 0.2f, 0.2f, 1));
  }
  drone->DroneTrans = &craft->transform();

  SceneObject* box = SceneObject::Create("Box", &root->transform());
  // The pad is 0.06 high and rests on the ground, so the box stands on its top.
  box->transform().SetLocalPosition(Vector3(0, 0.06f, 0));
  // An open crate with low sides: the bricks of pressed trash show as they come in.
  const Color wood(0.65f, 0.5f, 0.3f, 1);
  shapes.Box("Crate", &box->transform(), Vector3(0, 0.02f, 0), Vector3(0.9f, 0.04f, 0.9f), wood);
  // The first two sides take the full 0.9 along x; the other two are 0.8 long and fit between
  // them, so the corners do not overlap.
  for (int side = 0; side < 4; ++side) {
    const float sign = side % 2 == 0 ? -1.0f : 1.0f;
    const bool alongX = side < 2;
    shapes.Box(("CrateSide_" + std::to_string(side + 1)).c_str(), &box->transform(),
               alongX ? Vector3(0, 0.175f, 0.425f * sign) : Vector3(0.425f * sign, 0.175f, 0),
               alongX ? Vector3(0.9f, 0.35f, 0.05f) : Vector3(0.05f, 0.35f, 0.8f), wood);
  }
  auto* animator = box->AddComponent<engine::Animator>();
  animator->SetBool("on", false);
  drone->BoxAnimator = animator;
  // Two columns of two, listed from the bottom: bricks 1 and 2 sit at y 0.15, 3 and 4 at 0.45.
  // Showing them in list order fills the lower layer first. They start hidden, so the crate looks
  // empty.
  for (int i = 0; i < 4; ++i) {
    SceneObject* brick = shapes.Box(("Brick_" + std::to_string(i + 1)).c_str(), &box->transform(),
                                    Vector3(i % 2 == 0 ? -0.2f : 0.2f, 0.15f + 0.3f * static_cast<float>(i / 2), 0),
                                    Vector3(0.35f, 0.25f, 0.7f), Color(0.45f, 0.4f, 0.35f, 1));
    brick->SetActive(false);
    drone->BrickList.emplace_back(brick);
  }
  // A child of the box, so it travels along when the box is moved or given another parent.
  SceneObject* point = SceneObject::Create("PointSell", &box->transform());
  point->transform().SetLocalPosition(Vector3(0, 0.8f, 0));
  drone->PointSell = &point->transform();
  // The component sits on the station's root, from which the clips' path "Drone" leads to the
  // craft.
  drone->RootAni = Clips(*root, {"Clips/Drone_Start", "Clips/Drone_Reset"});
  return drone;
}

// Both parts of the layout are optional. Safes are numbered from 1, and entries that are not
// objects are passed over without using a number. There is one drone at most, as "drone" is a
// single object and not a list.
void LevelStations::Build(ContentShapes& shapes, Transform* parent, const nlohmann::json& layout) {
  if (layout.contains("safes") && layout["safes"].is_array()) {
    int n = 0;
    for (const auto& j : layout["safes"])
      if (j.is_object()) BuildSafe(shapes, parent, j, ++n);
  }
  if (layout.contains("drone") && layout["drone"].is_object()) BuildDrone(shapes, parent, layout["drone"]);
}
