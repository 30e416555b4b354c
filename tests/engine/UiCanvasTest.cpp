// Root canvases: scale factor from the reference resolution, size and placement in front of the
// interface camera, and screen <-> local conversions through that camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds cameras, scaled root canvases and child rectangles for the tests. The screen is global
// state that several tests resize, so it is set to the 720 x 1280 reference before each test and
// put back after it.
class UiCanvasTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
  }
  void TearDown() override {
    Screen::SetSize(720, 1280);
    EngineFixture::TearDown();
  }

  // The camera sits at z = -10 with an orthographic size of 5. That size is half the view height,
  // so it sees y from -5 to 5 whatever the screen's resolution.
  Camera* MakeCamera() {
    SceneObject* o = SceneObject::Create("UICamera");
    o->transform().SetPosition(Vector3(0, 0, -10));
    auto* cam = o->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    return cam;
  }
  // With the defaults the scale factor is 1 on a 720 x 1280 screen, so canvas units equal pixels.
  // The render mode is left as the component starts; the overlay tests set it themselves. A null
  // cam is passed for those.
  Canvas* MakeCanvas(Camera* cam, Vector2 reference = {720, 1280}, float match = 0.5f) {
    SceneObject* o = SceneObject::Create("Canvas", nullptr, RectTransform::StaticType());
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    scaler->SetMatchWidthOrHeight(match);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetWorldCamera(cam);
    return canvas;
  }
  // The cast holds because Create was given the RectTransform type, which takes the place of the
  // plain Transform. The anchors are left alone; with them the size delta is the size itself, and
  // the anchored position counts from the parent's centre.
  RectTransform* MakeRect(Transform* parent, Vector2 anchored, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create("Rect", parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }
};

}  // namespace

TEST_F(UiCanvasTest, ScaleFactorFromReferenceResolution) {
  struct Case {
    int w, h;
    float match;
    float scale;
  } cases[] = {
      {720, 1280, 0.5f, 1.0f},      {1080, 1920, 0.5f, 1.5f},  {1440, 2560, 0.0f, 2.0f},
      {720, 1600, 0.0f, 1.0f},      {720, 1600, 1.0f, 1.25f},  {720, 1600, 0.5f, std::sqrt(1.25f)},
      {1536, 2048, 1.0f, 1.6f},     {360, 640, 0.5f, 0.5f},
  };
  Canvas* canvas = MakeCanvas(MakeCamera());
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    scaler->SetMatchWidthOrHeight(c.match);
    // The new screen size and match value reach the canvas in the frame's layout.
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-6f) << c.w << "x" << c.h << " match " << c.match;
    Rect r = canvas->rectTransform()->rect();
    // The canvas measures the screen in its own units: 720 x 1600 at scale 1.25 gives 576 x 1280.
    EXPECT_NEAR(r.width, static_cast<float>(c.w) / c.scale, 1e-3f);
    EXPECT_NEAR(r.height, static_cast<float>(c.h) / c.scale, 1e-3f);
  }
  // Exact where the screen is a multiple of the reference.
  Screen::SetSize(1080, 1920);
  scaler->SetMatchWidthOrHeight(0.5f);
  Step();
  EXPECT_EQ(canvas->scaleFactor(), 1.5f);
  // The rectangle is given around the pivot in the centre, so its corner is at minus half the
  // size.
  EXPECT_EQ(canvas->rectTransform()->rect(), Rect(-360, -640, 720, 1280));
}

TEST_F(UiCanvasTest, CameraCanvasFillsTheViewAtPlaneDistance) {
  Camera* cam = MakeCamera();
  Canvas* canvas = MakeCanvas(cam);
  RectTransform* rt = canvas->rectTransform();
  // Camera z of -10 plus a plane distance of 100. No Step has run: a new canvas must already be in
  // place when it is read.
  EXPECT_FLOAT_EQ(rt->position().z, 90.0f);
  // Corner 0 is the bottom left and corner 2 the top right.
  auto corners = rt->worldCorners();
  // The ortho camera sees 10 units of height; the canvas spans exactly that.
  EXPECT_NEAR(corners[0].y, -5.0f, 1e-5f);
  EXPECT_NEAR(corners[2].y, 5.0f, 1e-5f);
  // Half the view width is half its height times the aspect ratio: 5 * 720 / 1280 = 2.8125.
  EXPECT_NEAR(corners[2].x, 5.0f * 720.0f / 1280.0f, 1e-5f);
  Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  EXPECT_NEAR(s.x, 720.0f, 1e-3f);
  EXPECT_NEAR(s.y, 1280.0f, 1e-3f);

  // Following the camera when it moves.
  cam->transform().SetPosition(Vector3(3, 4, -10));
  // Lays the canvases out without running a frame, so the new place can be read at once.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(rt->position().x, 3.0f, 1e-6f);
  EXPECT_NEAR(rt->position().y, 4.0f, 1e-6f);
}

TEST_F(UiCanvasTest, ScreenPointsToLocalPointsWithAScaledCanvas) {
  Screen::SetSize(1080, 1920);  // scale factor 1.5; canvas 720 x 1280 units
  Camera* cam = MakeCamera();
  Canvas* canvas = MakeCanvas(cam);
  Step();
  RectTransform* root = canvas->rectTransform();
  // Its centre is at canvas (100, 200), so on screen at 540 + 100 * 1.5 = 690 and 960 + 200 * 1.5
  // = 1260. The cases and the checks after them use this point.
  RectTransform* child = MakeRect(root, {100, 200}, {200, 100});
  struct Case {
    Vector2 screen;
    const RectTransform* rect;
    Vector2 local;
    bool inside;
  } cases[] = {
      {{540, 960}, root, {0, 0}, true},
      {{0, 0}, root, {-360, -640}, true},
      {{270, 480}, root, {-180, -320}, true},
      {{1080, 1920}, root, {360, 640}, false},  // max edge is outside
      {{690, 1260}, child, {0, 0}, true},       // canvas (100, 200) is 1.5x that on screen
      {{540, 1185}, child, {-100, -50}, true},  // the child's bottom-left corner
      {{500, 1185}, child, {-100 - 40 / 1.5f, -50}, false},
  };
  for (const auto& c : cases) {
    Vector2 local;
    // The conversion succeeds for points outside the rectangle as well, since it only needs the
    // ray to meet the rectangle's plane. Whether the point is inside is a separate question, asked
    // below.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*c.rect, c.screen, cam, local));
    EXPECT_NEAR(local.x, c.local.x, 2e-3f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(local.y, c.local.y, 2e-3f) << c.screen.x << "," << c.screen.y;
    // The minimum edges count as inside and the maximum edges do not, so a point on the border of
    // two adjoining rectangles belongs to one of them.
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*c.rect, c.screen, cam), c.inside);
  }
  // Back from world to screen.
  auto corners = child->worldCorners();
  Vector2 bl = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  Vector2 tr = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  // The child spans canvas (0, 150) to (200, 250); times 1.5 and moved by the screen centre (540,
  // 960) that is (540, 1185) to (840, 1335).
  EXPECT_NEAR(bl.x, 540, 2e-3f);
  EXPECT_NEAR(bl.y, 1185, 2e-3f);
  EXPECT_NEAR(tr.x, 840, 2e-3f);
  EXPECT_NEAR(tr.y, 1335, 2e-3f);
  // A screen point through a world position and back into a rectangle (the flight conversions).
  Vector3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*root, Vector2(690, 1260), cam, world));
  // Root and child lie in the same plane, so a world point found through the root can be taken
  // straight into the child's space.
  Vector3 inChild = child->InverseTransformPoint(world);
  EXPECT_NEAR(inChild.x, 0, 2e-3f);
  EXPECT_NEAR(inChild.y, 0, 2e-3f);

  // A rectangle seen edge-on cannot be hit.
  child->SetLocalEulerAngles(Vector3(0, 90, 0));
  Vector2 local;
  // Turned by 90 degrees about y, the plane runs along the camera's view direction and the ray
  // does not cross it. Callers must check the result before they use local.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, Vector2(690, 1260), cam, local));
}

TEST_F(UiCanvasTest, OverlayCanvasMapsUnitsToScaledPixels) {
  Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas(nullptr);
  canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  Step();
  RectTransform* child = MakeRect(canvas->rectTransform(), {100, 200}, {200, 100});
  Vector2 local;
  // The same numbers as in the camera test, but with a null camera: screen points then count as
  // the overlay's world points.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, Vector2(690, 1260), nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // An overlay canvas reports no event camera, which is just what the conversions above expect to
  // be given.
  EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST_F(UiCanvasTest, NestedCanvasesTakeOrderFromTheNearestOverridingOne) {
  Canvas* root = MakeCanvas(MakeCamera());
  root->SetSortingOrder(3);
  SceneObject* window = SceneObject::Create("Window", &root->transform(), RectTransform::StaticType());
  auto* wc = window->AddComponent<Canvas>();
  SceneObject* inner = SceneObject::Create("Inner", &window->transform(), RectTransform::StaticType());
  auto* ic = inner->AddComponent<Canvas>();
  EXPECT_FALSE(wc->isRootCanvas());
  EXPECT_EQ(ic->rootCanvas(), root);
  // Neither nested canvas overrides sorting yet, so the root's order reaches the innermost one.
  EXPECT_EQ(ic->renderOrder(), 3);
  wc->SetOverrideSorting(true);
  wc->SetSortingOrder(60);
  EXPECT_EQ(ic->renderOrder(), 60);
  // The inner canvas does not override, so the search upwards stops at the window, the first one
  // that does. Sorting can come from a nested canvas, while the scale factor still comes from the
  // root.
  EXPECT_EQ(ic->sortingCanvas(), wc);
  EXPECT_FLOAT_EQ(ic->scaleFactor(), root->scaleFactor());
}

// Applies one change at a time and checks that the layout's change tracking noticed it. The proof
// is that a placement forced afterwards moves nothing.
TEST_F(UiCanvasTest, RootPlacementFollowsEveryInputBetweenLayouts) {
  // Kept because the cases change the dpi, and the second round has to start from the same value
  // as the first.
  const float dpi = Screen::dpi();
  // At the scene's root, then below a plain object.
  for (bool plainParent : {false, true}) {
    SCOPED_TRACE(plainParent ? "below a plain parent" : "at the root");
    Screen::SetSize(720, 1280);
    Screen::SetDpi(dpi);
    Camera* cam = MakeCamera();
    Canvas* canvas = MakeCanvas(cam);
    // False keeps the local values, so the canvas has to find its place again under the new
    // parent.
    if (plainParent) canvas->transform().SetParent(&SceneObject::Create("Stand")->transform(), false);
    auto* rt = static_cast<RectTransform*>(&canvas->transform());
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    struct Pose {
      Vector3 position, scale;
      Quaternion rotation;
      Vector2 size;
    };
    auto pose = [&] { return Pose{rt->position(), rt->localScale(), rt->rotation(), rt->sizeDelta()}; };
    // Compares exactly, without tolerance. Placing the canvas again from unchanged inputs must
    // give the same bits.
    auto same = [](const Pose& a, const Pose& b) {
      return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
             a.scale.x == b.scale.x && a.scale.y == b.scale.y && a.scale.z == b.scale.z &&
             a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
             a.rotation.w == b.rotation.w && a.size.x == b.size.x && a.size.y == b.size.y;
    };
    auto* holder = SceneObject::Create("Holder", nullptr, RectTransform::StaticType());
    struct Change {
      const char* what;
      std::function<void()> apply;
      bool undone = false;  // a write to the canvas itself, which the placement takes back
    };
    // The changes add up and their order matters: resizing the target needs the texture set just
    // before, the field of view counts only once the camera is in perspective, and the dpi only in
    // physical size mode.
    const std::vector<Change> changes = {
        {"camera moved", [&] { cam->transform().SetPosition(Vector3(3, -2, -10)); }},
        {"camera turned", [&] { cam->transform().SetRotation(Quaternion::Euler(Vector3(0, 30, 0))); }},
        {"camera parent moved",
         [&] {
           auto* rig = SceneObject::Create("Rig");
           // True keeps the camera's world pose when it joins the rig, so only the rig's move on
           // the next line shifts the canvas.
           cam->transform().SetParent(&rig->transform(), true);
           rig->transform().SetPosition(Vector3(0, 1, 0));
         }},
        {"orthographic size", [&] { cam->orthographicSize = 7; }},
        {"perspective", [&] { cam->orthographic = false; }},
        {"field of view", [&] { cam->fieldOfView = 40; }},
        {"viewport", [&] { cam->rect = Rect(0, 0, 0.5f, 1); }},
        {"target texture", [&] { cam->targetTexture = Ref<RenderTexture>(RenderTexture::Create(300, 200)); }},
        {"target resized", [&] { cam->targetTexture->Resize(400, 200); }},
        {"target dropped", [&] { cam->targetTexture = nullptr; }},
        {"screen size", [&] { Screen::SetSize(1080, 1920); }},
        {"screen dpi, physical size", [&] {
           scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
           Screen::SetDpi(320);
         }},
        {"screen dpi", [&] { Screen::SetDpi(160); }},
        {"constant pixel size",
         [&] {
           scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
           scaler->SetConstantScaleFactor(1.25f);
         }},
        {"scaler switched off", [&] { scaler->SetEnabled(false); }},
        {"canvas scale factor", [&] { canvas->SetScaleFactor(2); }},
        {"plane distance", [&] { canvas->SetPlaneDistance(20); }},
        {"size written from outside", [&] { rt->SetSizeDelta(Vector2(10, 10)); }, true},
        {"moved from outside", [&] { rt->SetPosition(Vector3(50, 50, 50)); }, true},
        {"scaled from outside", [&] { rt->SetLocalScale(Vector3(3, 3, 3)); }, true},
        {"under a scaled interface parent",
         [&] {
           holder->transform().SetLocalScale(Vector3(2, 2, 2));
           rt->SetParent(&holder->transform(), false);
         }},
        {"parent rescaled", [&] { holder->transform().SetLocalScale(Vector3(4, 4, 4)); }},
        {"overlay", [&] { canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay); }},
        {"camera space again", [&] { canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera); }},
        {"camera swapped", [&] { canvas->SetWorldCamera(MakeCamera()); }},
        {"camera destroyed",
         [&] {
           Destroy(&canvas->worldCamera()->gameObject());
           // Runs a frame after the Destroy, so the layouts that follow see the canvas without its
           // camera.
           Step(1);
         }},
    };
    UiSystem& ui = UiSystem::Get();
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      // Settles the canvas first, so that before holds a finished placement and not remains of the
      // previous case.
      ui.Layout();
      const Pose before = pose();
      c.apply();
      ui.Layout();
      // The second pass has no fresh change to react to and must leave the placement standing.
      ui.Layout();
      const Pose placed = pose();
      // A placement made from scratch finds nothing to change.
      canvas->UpdateRootLayout();
      EXPECT_TRUE(same(placed, pose()));
      // An outside write to the canvas has to be taken back, so the pose equals the earlier one.
      // For the other changes the pose must differ, which shows that the case really tests
      // something.
      EXPECT_EQ(same(before, placed), c.undone);
    }
  }
}
