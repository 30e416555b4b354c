/*
 * Builds three pointers out of plain shapes and one picture, and registers them as templates under
 * resource names. Registration stores the two motion clips first and then hands over the builder
 * functions, which load their clips by name. The name constants below tie each clip to the marker
 * that plays it. The ground arrow uses no clip and stays as built.
 */
#include "content/templates/GuideTemplates.h"

#include "content/templates/ContentShapes.h"
#include "content/templates/UIBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

const std::string kArrowBob = "Clips/GuideArrow_Bob";
const std::string kHandTap = "UI/Clip/GuideHand_Tap";
const Color kArrow(1.0f, 0.85f, 0.1f, 1.0f);

// The clip is found by its name, so RegisterGuideTemplates has to register that name before a
// builder gets here.
engine::Animation* Looping(SceneObject& o, const std::string& clip) {
  auto* animation = o.AddComponent<engine::Animation>();
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(clip));
  animation->SetPlayAutomatically(true);
  return animation;
}

// Flat on the ground, pointing along its forward axis ahead of the player.
SceneObject* BuildGroundArrow() {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create("GuideArrow");
  SceneObject* body = SceneObject::Create("Body", &root->transform());
  shapes.Box("Shaft", &body->transform(), Vector3(0, 0.05f, 1.4f), Vector3(0.25f, 0.04f, 0.9f), kArrow);
  // Two bars mirrored about x = 0 form the tip. The left one sits at x = -0.17 and turns by +35
  // degrees, which moves its front end by 0.3 * sin 35 = 0.17 to the middle, where it meets the
  // right one.
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* head = shapes.Box(side < 0 ? "HeadLeft" : "HeadRight", &body->transform(),
                                   Vector3(0.17f * side, 0.05f, 1.95f), Vector3(0.2f, 0.04f, 0.6f), kArrow);
    head->transform().SetLocalRotation(engine::Quaternion::Euler(0, -35.0f * side, 0));
  }
  return root;
}

// Above a machine, pointing down and bobbing.
SceneObject* BuildTopArrow() {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create("GuideArrowTop");
  SceneObject* body = SceneObject::Create("Body", &root->transform());
  // The shaft spans y 0.1 to 0.9 and the wide head lies at 0, so the lower end reads as the tip.
  shapes.Box("Shaft", &body->transform(), Vector3(0, 0.5f, 0), Vector3(0.3f, 0.8f, 0.3f), kArrow);
  shapes.Shape(engine::PrimitiveType::Cylinder, "Head", &body->transform(), Vector3(0, 0, 0), Vector3(0.7f, 0.15f, 0.7f),
               kArrow);
  Looping(*body, kArrowBob);
  return root;
}

SceneObject* BuildHand() {
  engine::RectTransform* rt = uibuild::Rect("GuideHand", nullptr, engine::Vector2(0, 0), engine::Vector2(110, 110));
  SceneObject& root = rt->gameObject();
  // The hand points; it never takes the click meant for the button below it.
  engine::Image* hand = uibuild::Picture("Hand", rt, "Texture/UI/Icon_Hand", engine::Vector2(20, -40),
                                         engine::Vector2(110, 110));
  hand->SetRaycastTarget(false);
  Looping(root, kHandTap);
  return &root;
}

}  // namespace

void RegisterGuideTemplates() {
  engine::AnimationClip::Register(kArrowBob, [](engine::AnimationClip& c) {
    // The last key equals the first, so the loop restarts without a jump.
    c.SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Polyline({{0.0f, 0.0f}, {0.5f, 0.4f}, {1.0f, 0.0f}}));
    c.wrapMode = engine::WrapMode::Loop;
  });
  engine::AnimationClip::Register(kHandTap, [](engine::AnimationClip& c) {
    // Both axes share one curve, which keeps the picture's proportions while it shrinks to 0.85 at
    // 0.3 s and grows back by 0.6 s.
    for (const char* axis : {"localScale.x", "localScale.y"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0.0f, 1.0f}, {0.3f, 0.85f}, {0.6f, 1.0f}}));
    c.wrapMode = engine::WrapMode::Loop;
  });
  engine::Resources::RegisterTemplate("LevelPrefab/GuideArrow", BuildGroundArrow);
  engine::Resources::RegisterTemplate("LevelPrefab/GuideArrowTop", BuildTopArrow);
  engine::Resources::RegisterTemplate("UI/Unit/GuideHand", BuildHand);
}
