// Camera projections: world <-> screen round trips (perspective and orthographic, moved and
// turned cameras, viewport rects, target textures) and rays through screen points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

using namespace engine;

using nztest::VectorsNear;

namespace {

// The screen size is process-wide: put it back for the tests that follow.
class Cameras : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    nztest::EngineFixture::SetUp();
    savedW_ = Screen::width();
    savedH_ = Screen::height();
  }
  void TearDown() override {
    // Restored before the base fixture comes down, the reverse of the order in SetUp.
    Screen::SetSize(savedW_, savedH_);
    nztest::EngineFixture::TearDown();
  }
  int savedW_ = 0, savedH_ = 0;
};

}  // namespace

// Each case starts from a screen point, goes to the world and back, and must land on the same
// point. The ray check ties the two ways of reaching that world point together.
TEST_F(Cameras, WorldScreenRoundTrips) {
  Screen::SetSize(800, 600);
  struct Case {
    const char* name;
    bool ortho;
    Vector3 position, euler;
    Rect viewport;
    int targetW, targetH;  // 0: the screen
  };
  const std::vector<Case> cases = {
      {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, 0, 0},
      {"perspective turned", false, {1, 2, -10}, {10, 20, 5}, {0, 0, 1, 1}, 0, 0},
      {"perspective half viewport", false, {0, 5, -5}, {45, 0, 0}, {0.5f, 0, 0.5f, 1}, 0, 0},
      {"perspective into texture", false, {3, 1, 2}, {0, 180, 0}, {0, 0, 1, 1}, 256, 128},
      {"orthographic", true, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, 0, 0},
      {"orthographic turned into texture", true, {-2, 3, -4}, {30, -40, 10}, {0, 0, 1, 1}, 64, 64},
  };
  // Pixels are laid out on the 800x600 screen; z is the depth in front of the camera, in world
  // units.
  const std::vector<Vector3> screenPoints = {{400, 300, 5}, {0, 0, 1}, {799, 599, 20}, {123, 456, 7.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* obj = SceneObject::Create("Cam");
    obj->transform().SetPosition(c.position);
    obj->transform().SetEulerAngles(c.euler);
    auto* cam = obj->AddComponent<Camera>();
    cam->orthographic = c.ortho;
    cam->rect = c.viewport;
    if (c.targetW) cam->targetTexture = RenderTexture::Create(c.targetW, c.targetH);
    // Read only after the viewport and target are set, since the rect follows from both.
    Rect px = cam->pixelRect();
    // Taken by value: the rescaling below must not carry over to the next camera.
    for (Vector3 s : screenPoints) {
      // Keep the point inside this camera's pixel rect.
      s.x = px.x + s.x / 800.0f * px.width;
      s.y = px.y + s.y / 600.0f * px.height;
      Vector3 world = cam->ScreenToWorldPoint(s);
      EXPECT_TRUE(VectorsNear(cam->WorldToScreenPoint(world), s, 2e-3f));
      Ray ray = cam->ScreenPointToRay(s);
      // Only the direction is compared, so the ray may start anywhere along its line before the
      // point.
      Vector3 toPoint = world - ray.origin;
      EXPECT_NEAR(Vector3::Angle(ray.direction, toPoint), 0.0f, c.ortho ? 0.1f : 0.05f);
    }
    // The centre of the view is straight ahead at any depth.
    Vector3 centre = cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 4));
    EXPECT_TRUE(VectorsNear(centre, obj->transform().position() + obj->transform().forward() * 4.0f, 1e-4f));
    Destroy(obj);
    Step();
  }
}

// A round trip would still pass if both directions shared one wrong scale, so these checks pin
// absolute numbers.
TEST_F(Cameras, ProjectionScalesWithFieldOfViewAndOrthographicSize) {
  // A square screen keeps the horizontal and vertical extents equal.
  Screen::SetSize(100, 100);
  auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 90.0f;  // at distance 1 the view spans -1..1
  EXPECT_TRUE(VectorsNear(cam->WorldToViewportPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1), 1e-5f));
  // x: (-0.5 + 1) / 2 * 100 = 25; y = 0 falls in the middle, at 50.
  EXPECT_TRUE(VectorsNear(cam->WorldToScreenPoint(Vector3(-0.5f, 0, 1)), Vector3(25, 50, 1), 1e-4f));
  cam->orthographic = true;
  // Half the view's height: the view spans -2..2 at any depth, so (2, -2) is the right end of the
  // bottom edge even at depth 9.
  cam->orthographicSize = 2.0f;
  EXPECT_TRUE(VectorsNear(cam->WorldToScreenPoint(Vector3(2, -2, 9)), Vector3(100, 0, 9), 1e-4f));
  // The inverse: 75 / 100 * 4 - 2 = 1.
  EXPECT_TRUE(VectorsNear(cam->ScreenToWorldPoint(Vector3(75, 50, 3)), Vector3(1, 0, 3), 1e-5f));
}
