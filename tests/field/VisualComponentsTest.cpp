// The small visual components: texture scrolling and turning (the reset at a full turn), the belt
// without a material, spinning, the grey-out fade that never restarts, the circle layout, particle
// clipping to a scrolling list, edition hiding, the notch bar, skeleton sorting in windows and the
// clip-event relay.
#include <gtest/gtest.h>

#include <array>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "field/AnimationEventInvoke.h"
#include "field/AutoRotate.h"
#include "field/BeltUVScroll.h"
#include "field/GrayScreen.h"
#include "field/GridRotateAround.h"
#include "field/ParticleMask.h"
#include "field/PlatformHide.h"
#include "field/RotateUV.h"
#include "field/ScrollRawUV.h"
#include "support/EngineFixture.h"
#include "ui/IgnoreXAdaptive.h"
#include "ui/SkeletonUIAutoOrder.h"
#include "ui/UIManager.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Runs every test on a real engine with a fixed frame of 1/16 s and the game content registered. A
// test builds its objects, advances whole frames with Step and then compares component, material
// or transform state. As the frame is a power of two, sums such as 4 * 2.0 / 16 carry no rounding
// error, which is why several checks compare floats for exact equality.
class Visuals : public nztest::EngineFixture {
 protected:
  // 1/16 s frames add up exactly.
  void SetUp() override {
    StartEngine(1.0 / 16.0);
    RegisterContent();
  }
  // Fills the shared slot, so a test can tell the material it assigned from the instance a
  // component gets for itself.
  static engine::MeshRenderer* WithMaterial(SceneObject* o) {
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create("Default", "Test"));
    return r;
  }
  // The transform type is fixed at creation. This is what makes the static_cast from transform()
  // to RectTransform valid in the tests that use this helper.
  static SceneObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    return SceneObject::Create(name, parent, engine::RectTransform::StaticType());
  }
};

}  // namespace

TEST_F(Visuals, TurningTextureRestartsFromZeroAtAFullTurn) {
  SceneObject* o = SceneObject::Create("Turn");
  auto* r = WithMaterial(o);
  auto* turn = o->AddComponent<RotateUV>();
  Step();
  EXPECT_EQ(turn->m_Renderer.get(), r) << "the renderer of its own object";
  EXPECT_FLOAT_EQ(turn->m_Angle, 10.0f / 16.0f);
  // The field counts degrees while the shader value is in radians: 0.625 degrees times pi/180 is
  // about 0.0109.
  EXPECT_FLOAT_EQ(r->material()->GetFloat("_Angle"), 10.0f / 16.0f * 0.017453292f);
  turn->m_Angle = 359.5f;
  Step();  // 360.125: the fraction above a full turn is dropped
  // Exact zero shows that the angle is set back rather than wrapped, as subtracting 360 would
  // leave 0.125.
  EXPECT_EQ(turn->m_Angle, 0.0f);
  EXPECT_EQ(r->material()->GetFloat("_Angle"), 0.0f);
}

TEST_F(Visuals, BeltScrollsItsOwnMaterialAndIdlesWithoutOne) {
  SceneObject* bare = SceneObject::Create("Bare");
  auto* idle = bare->AddComponent<BeltUVScroll>();
  SceneObject* o = SceneObject::Create("Belt");
  auto* r = WithMaterial(o);
  engine::Material* shared = r->sharedMaterial();
  // A start offset other than zero shows that scrolling continues from the material's own offset
  // instead of replacing it.
  shared->SetTextureOffset("_MainTex", engine::Vector2(0.25f, 0.5f));
  auto* belt = o->AddComponent<BeltUVScroll>();
  belt->speed = 2.0f;
  Step(4);
  // Without a renderer there is no material to scroll, so the component must get through its
  // frames with its offset untouched.
  EXPECT_EQ(idle->material.get(), nullptr);
  EXPECT_EQ(idle->offset, engine::Vector2(0, 0));
  ASSERT_NE(belt->material.get(), nullptr);
  EXPECT_NE(belt->material.get(), shared) << "an instance of its own";
  // Four frames at 2 per second move y by 4 * 0.125 = 0.5, from 0.5 down to 0. x keeps its 0.25.
  EXPECT_EQ(belt->material->GetTextureOffset("_MainTex"), engine::Vector2(0.25f, 0.5f - 4 * 2.0f / 16.0f));
  // The shared material must not move, or every other object drawn with it would scroll too.
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), engine::Vector2(0.25f, 0.5f));
}

TEST_F(Visuals, RawImageAndObjectsMoveBySpeedTimesFrameTime) {
  SceneObject* o = UiObject("Raw");
  auto* raw = o->AddComponent<engine::RawImage>();
  raw->SetUVRect(engine::Rect(0.1f, 0.2f, 0.5f, 0.5f));
  o->AddComponent<ScrollRawUV>()->Speed = engine::Vector2(0.5f, -1.0f);
  SceneObject* spinner = SceneObject::Create("Spin");
  spinner->AddComponent<AutoRotate>()->speed = Vector3(0, 90, 0);
  // Sixteen frames make one second, so each speed shows up as its full per-second amount: x goes
  // 0.1 + 0.5 = 0.6 and y 0.2 - 1.0 = -0.8. The negative y shows that the rectangle is not wrapped
  // into 0..1.
  Step(16);
  const engine::Rect uv = raw->uvRect();
  EXPECT_NEAR(uv.x, 0.6f, 1e-5f);
  EXPECT_NEAR(uv.y, -0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(uv.width, 0.5f);
  EXPECT_FLOAT_EQ(uv.height, 0.5f);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Visuals, GreyFadeReachesFullAfterItsDurationAndNeverRestarts) {
  SceneObject* cam = SceneObject::Create("Camera");
  auto* grey = cam->AddComponent<GrayScreen>();
  grey->curShader = "Hidden/Gray";
  // Eight frames are half a second, which brings the default fade to one half.
  Step(8);
  EXPECT_FLOAT_EQ(grey->grayScaleAmount, 0.5f);
  // Called for its effect only: the material has to exist before the test can see it destroyed by
  // disabling.
  grey->curMaterial();
  ASSERT_TRUE(grey->HasMaterial());
  grey->SetEnabled(false);
  EXPECT_FALSE(grey->HasMaterial()) << "destroyed when disabled";
  grey->SetEnabled(true);
  // The fade goes on from the 0.5 it had when disabled. Had enabling restarted it, these eight
  // frames would end at 0.5 again instead of 1.
  Step(8);
  EXPECT_FLOAT_EQ(grey->grayScaleAmount, 1.0f);
  // Another full second must not push the amount past 1.
  Step(16);
  EXPECT_FLOAT_EQ(grey->grayScaleAmount, 1.0f);
}

TEST_F(Visuals, GreyScreenGreysTheCamerasPictureByItsFade) {
  SceneObject* cam = SceneObject::Create("Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color(1, 0, 0, 1);
  camera->targetTexture = engine::RenderTexture::Create(8, 8);
  auto* grey = cam->AddComponent<GrayScreen>();
  // Reads the texture anew on each call, so it shows the picture drawn by the latest Step.
  auto red = [&] { return camera->targetTexture->GetPixel32(4, 4); };
  // Half way through the fade the red is half way to its luminance (76); at the end it is grey.
  Step(8);
  // Pure red has a luminance of 0.299 * 255, about 76. Half way, red is (255 + 76) / 2, about 166,
  // and green is (0 + 76) / 2 = 38. The tolerance of 1 allows for rounding to bytes.
  EXPECT_NEAR(red().r, 166, 1);
  EXPECT_NEAR(red().g, 38, 1);
  Step(8);
  EXPECT_NEAR(red().r, 76, 1);
  EXPECT_EQ(red().r, red().g);
  EXPECT_EQ(red().g, red().b);
  // Switched off, the picture keeps its colour; without a shader it is copied unchanged.
  grey->SetEnabled(false);
  Step();
  EXPECT_EQ(red().r, 255);
  grey->SetEnabled(true);
  grey->curShader.clear();
  Step();
  EXPECT_EQ(red().r, 255);
  EXPECT_EQ(red().g, 0);
}

TEST_F(Visuals, CircleLayoutPlacesChildrenAroundTheCentre) {
  SceneObject* root = SceneObject::Create("Grid");
  // The distance between this object and the centre sets the circle's radius, here 2, and its
  // direction sets where the first child goes.
  root->transform().SetPosition(Vector3(2, 0, 0));
  SceneObject* centre = SceneObject::Create("Centre");
  centre->transform().SetPosition(Vector3(0, 0, 0));
  for (int i = 0; i < 4; ++i) SceneObject::Create("Item" + std::to_string(i), &root->transform());
  auto* grid = root->AddComponent<GridRotateAround>();
  grid->Center = &centre->transform();
  grid->SpaceAngle = 90.0f;
  grid->ResetRotate = true;
  grid->GridItem();
  // Child i is turned i * 90 degrees around the centre, counter-clockwise in the x-y plane,
  // starting from the root's own position. The array follows the order in which the children were
  // created.
  const Vector3 expected[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
  int i = 0;
  for (engine::Transform* child : root->transform().children()) {
    EXPECT_LT(Vector3::Distance(child->position(), expected[i]), 1e-4f) << i;
    // With ResetRotate on, each child must stay upright however far round the circle it sits.
    EXPECT_LT(engine::Quaternion::Angle(child->rotation(), engine::Quaternion::identity), 1e-3f) << i;
    ++i;
  }
}

TEST_F(Visuals, ParticlesInAListAreClippedToItsMask) {
  SceneObject* list = UiObject("List");
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  SceneObject* viewport = UiObject("Viewport", &list->transform());
  auto* rect = static_cast<engine::RectTransform*>(&viewport->transform());
  rect->SetSizeDelta(engine::Vector2(100, 50));
  viewport->AddComponent<engine::RectMask2D>();
  SceneObject* item = UiObject("Item", &viewport->transform());
  SceneObject* effect = SceneObject::Create("Effect", &item->transform());
  effect->AddComponent<engine::ParticleSystem>();
  engine::Material* shared = WithMaterial(effect)->sharedMaterial();
  // Added last on purpose: the renderer below and the mask and scroll list above must already
  // exist, because the results are checked straight after this call with no frame in between.
  auto* mask = item->AddComponent<ParticleMask>();
  ASSERT_EQ(mask->renderers.size(), 1u);
  engine::Material* m = mask->renderers[0].get();
  EXPECT_NE(m, shared) << "an instance of its own";
  // Packs two opposite corners as (left, bottom, right, top) in world space. It is worked out
  // again on each call, so it follows the list when that moves.
  auto corners = [&] {
    std::array<Vector3, 4> c;
    rect->GetWorldCorners(c);
    return engine::Vector4(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  EXPECT_EQ(m->GetVector("_ClipRect"), corners());
  EXPECT_EQ(m->GetFloat("_UseClipRect"), 1.0f);
  list->transform().SetPosition(Vector3(30, 40, 0));
  // No frame runs after the move, so the new rectangle can only arrive through this scroll event.
  // The viewport is 100 wide and centred on x = 30, which puts its left edge at 30 - 50 = -20.
  scroll->onValueChanged().Invoke(engine::Vector2(0, 1));
  EXPECT_EQ(m->GetVector("_ClipRect"), corners());
  EXPECT_NEAR(m->GetVector("_ClipRect").x, 30.0f - 50.0f, 1e-3f);
}

TEST_F(Visuals, EditionHidingShowsAnObjectOnlyInItsEdition) {
  using P = GameSetting::PlatformVersion;
  for (P p : {P::International, P::AppstoreCN, P::ChineseAndroid, P::ChineseAudit}) {
    SceneObject* o = SceneObject::Create("Edition");
    // The object is inactive while the component is added, so IgnorePlatform already has its value
    // when activation makes the component decide. On an active object it would decide with the
    // default.
    o->SetActive(false);
    o->AddComponent<PlatformHide>()->IgnorePlatform = p;
    o->SetActive(true);
    // In spite of the field's name, the object stays visible when the platform equals
    // IgnorePlatform and is hidden for the others.
    EXPECT_EQ(o->activeSelf(), p == GameSetting::AppPlatform()) << static_cast<int>(p);
  }
}

TEST_F(Visuals, NotchBarStretchesOnlyOnScreensNarrowerThanNineBySixteen) {
  engine::InstantiateTemplate("UI/UIRoot");
  struct Case {
    int w, h;
    bool stretched;
  } cases[] = {{720, 1280, false}, {720, 1600, true}, {1080, 1920, false}};
  // 720x1280 and 1080x1920 are exactly 9:16 (0.5625) and must be left alone, so the limit itself
  // does not stretch. 720x1600 is 0.45 and does.
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    SceneObject* bar = UiObject("Bar");
    auto* rect = static_cast<engine::RectTransform*>(&bar->transform());
    // A recognisable start value: if (5, 5) is still there after the frame, the component did not
    // touch the bar.
    rect->SetOffsetMax(engine::Vector2(5, 5));
    bar->AddComponent<IgnoreXAdaptive>();
    Step();
    EXPECT_EQ(rect->offsetMax(), c.stretched ? engine::Vector2(0, 107) : engine::Vector2(5, 5)) << c.w << "x" << c.h;
  }
}

TEST_F(Visuals, SkeletonInAWindowSortsJustAboveIt) {
  SceneObject* window = UiObject("Window");
  auto* canvas = window->AddComponent<engine::Canvas>();
  auto* base = window->AddComponent<UIWindowBase>();
  canvas->SetOverrideSorting(true);
  // Lets the window go through its first frame before the order is set, so its start-up cannot
  // overwrite the 70.
  Step();
  canvas->SetSortingOrder(70);
  SceneObject* inside = SceneObject::Create("Inside", &window->transform());
  auto* r1 = inside->AddComponent<engine::MeshRenderer>();
  inside->AddComponent<SkeletonUIAutoOrder>()->offsetOrder = 2;
  SceneObject* outside = SceneObject::Create("Outside");
  auto* r2 = outside->AddComponent<engine::MeshRenderer>();
  r2->SetSortingOrder(3);
  outside->AddComponent<SkeletonUIAutoOrder>();
  Step();
  // The expected order is taken from the window's own Depth() plus offsetOrder, so the check holds
  // however the window works out its depth.
  EXPECT_EQ(r1->sortingOrder(), base->Depth() + 2);
  // With no window among its parents, the skeleton keeps the order its renderer already had.
  EXPECT_EQ(r2->sortingOrder(), 3);
}

TEST_F(Visuals, ClipEventRelayCallsTheTargetAndPicksScriptsOnly) {
  SceneObject* target = SceneObject::Create("Target");
  target->transform().SetPosition(Vector3(1, 0, 0));
  SceneObject::Create("Item0", &target->transform());
  SceneObject::Create("Item1", &target->transform());
  auto* grid = target->AddComponent<GridRotateAround>();
  grid->Center = &SceneObject::Create("Centre")->transform();
  grid->SpaceAngle = 180.0f;
  target->AddComponent<engine::BoxCollider>();
  auto* relay = SceneObject::Create("Clip")->AddComponent<AnimationEventInvoke>();
  // Target starts as any component of the wanted object, here its transform. InitTarget then
  // replaces it with the component on that object whose type is named by TargetType.
  relay->Target = &target->transform();
  relay->TargetType = "GridRotateAround";
  relay->InitTarget();
  EXPECT_EQ(relay->Target.get(), grid);
  relay->DoEvent("GridItem");
  Step();
  // Only the second child proves the call: child 0 is turned by 0 degrees and stays at (1, 0, 0),
  // while child 1 is turned by 180 to (-1, 0, 0).
  EXPECT_LT(Vector3::Distance(target->transform().children()[1]->position(), Vector3(-1, 0, 0)), 1e-4f);
  // The collider is really on the object, so the null comes from its kind and not from a failed
  // search. The earlier target is dropped, not kept.
  relay->TargetType = "BoxCollider";
  relay->InitTarget();
  EXPECT_EQ(relay->Target.get(), nullptr) << "not a script component";
}
