// The tutorial's screen mask: its hole around the target (grown by the margin, following the
// target), the frame of triangles around the hole, which clicks it lets through to the control
// under it, and the size animation that shrinks the target while the screen darkens.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/GuideMask.h"

using namespace engine;

namespace {

// Sets up a 720 by 1280 screen with a camera canvas, a button centred at (100, 200) from the
// middle, and a mask stretched over everything. The button doubles as the mask's target, and its
// clicks are counted.
class GuideMaskTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
    SceneObject* camObj = SceneObject::Create("UICamera");
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    camera_ = camObj->AddComponent<Camera>();
    camera_->orthographic = true;
    SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
    root->AddComponent<CanvasScaler>();  // canvas units are pixels
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera_);
    // A button under the mask, and the mask over the whole screen.
    RectTransform* b = Rect("Button", &root->transform(), {100, 200}, {200, 100});
    b->gameObject().AddComponent<Image>();
    button_ = b->gameObject().AddComponent<Button>();
    button_->onClick().AddListener([this] { ++clicks_; });
    RectTransform* m = Rect("Mask", &root->transform(), {0, 0}, {0, 0});
    m->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    mask_ = m->gameObject().AddComponent<GuideMask>();
    target_ = b;
    Step();
  }

  static RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // Turns canvas positions, measured from the centre, into screen pixels: (100, 200) becomes (460,
  // 840).
  static Vector2 At(float x, float y) { return Vector2(360 + x, 640 + y); }

  Camera* camera_ = nullptr;
  Button* button_ = nullptr;
  RectTransform* target_ = nullptr;
  GuideMask* mask_ = nullptr;
  int clicks_ = 0;
};

}  // namespace

// Checks the mesh without a target, with one, after the target moves and changes size, and after
// it is taken away.
TEST_F(GuideMaskTest, TheHoleFramesTheTargetGrownByTheMarginAndFollowsIt) {
  GuideMask::Mesh plain = mask_->BuildMesh();
  ASSERT_EQ(plain.vertices.size(), 4u);
  EXPECT_EQ(plain.vertices[0], Vector3(-360, 640, 0));  // top-left
  EXPECT_EQ(plain.vertices[2], Vector3(360, -640, 0));  // bottom-right
  EXPECT_EQ(plain.triangles.size(), 6u);

  mask_->SetTarget(target_);
  // The button spans 0 to 200 by 150 to 250; a margin of 5 on each side gives -5 to 205 by 145 to
  // 255.
  EXPECT_EQ(mask_->_targetMin, Vector3(-5, 145, 0));
  EXPECT_EQ(mask_->_targetMax, Vector3(205, 255, 0));
  GuideMask::Mesh frame = mask_->BuildMesh();
  ASSERT_EQ(frame.vertices.size(), 8u);
  EXPECT_EQ(frame.vertices[4], Vector3(-5, 255, 0));
  EXPECT_EQ(frame.vertices[5], Vector3(205, 255, 0));
  EXPECT_EQ(frame.vertices[6], Vector3(205, 145, 0));
  EXPECT_EQ(frame.vertices[7], Vector3(-5, 145, 0));
  // Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, both clockwise from the top left.
  // Each side takes two triangles: 4,0,1 and 4,1,5 make the top strip, and the hole itself stays
  // uncovered.
  EXPECT_EQ(frame.triangles, (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));

  // A moved or resized target moves the hole on the next frame.
  target_->SetAnchoredPosition({0, 0});
  Step();
  // Centred at 0, half of 200 plus 5 gives -105, and half of 100 plus 5 gives -55.
  EXPECT_EQ(mask_->_targetMin, Vector3(-105, -55, 0));
  target_->SetSizeDelta({100, 100});
  Step();
  EXPECT_EQ(mask_->_targetMax, Vector3(55, 55, 0));

  mask_->SetTarget(nullptr);
  EXPECT_EQ(mask_->BuildMesh().vertices.size(), 4u);
}

TEST_F(GuideMaskTest, OnlyAClickInsideTheHoleReachesTheControlAndOnlyWhenNotBlocking) {
  struct Case {
    const char* what;
    bool target, block;
    Vector2 point;
    int clicks;
  } cases[] = {
      {"no target takes every click", false, false, At(100, 200), 0},
      {"blocking takes a click inside", true, true, At(100, 200), 0},
      {"open lets a click inside through", true, false, At(100, 200), 1},
      {"open takes a click outside", true, false, At(-200, -300), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks_ = 0;
    mask_->SetTarget(c.target ? target_ : nullptr);
    mask_->_blockClick = c.block;
    // True means the mask takes the click. Only an open mask with a target lets one through, and
    // the expected click count stands for the point being in the hole.
    EXPECT_EQ(mask_->Raycast(c.point, camera_), !(c.target && !c.block && c.clicks));
    EventSystem::current().ClickAt(c.point);
    Step();
    EXPECT_EQ(clicks_, c.clicks);
  }
}

TEST_F(GuideMaskTest, TheSizeAnimationShrinksTheTargetWhileTheScreenDarkensAndBlocksClicks) {
  mask_->SetTarget(target_);
  int over = 0;
  mask_->SetLerpSize({100, 50}, 20, /*blockClick=*/false, [&](GuideMask& m) {
    EXPECT_EQ(&m, mask_);
    ++over;
  });
  // The target starts at 15 times its final size: 100 by 50 becomes 1500 by 750.
  EXPECT_EQ(target_->sizeDelta(), Vector2(1500, 750));
  // Clicks are blocked while the animation runs; the false passed above takes effect at its end.
  EXPECT_TRUE(mask_->_blockClick);
  EXPECT_EQ(mask_->_expand, 20.0f);
  Step(30);  // half a second
  // Halfway from 1500 to 100 is 800, and half of 0.7 is 0.35. One frame moves the width by about
  // 23, so a tolerance of 1 catches a slip of a single frame.
  EXPECT_NEAR(target_->sizeDelta().x, 800.0f, 1.0f);
  EXPECT_NEAR(mask_->color().a, 0.35f, 0.01f);
  EventSystem::current().ClickAt(At(100, 200));
  Step();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(over, 0);
  Step(30);
  // With the extra frame after the click this is 61 frames, just past the full second, so size and
  // alpha must have stopped at their end values.
  EXPECT_EQ(target_->sizeDelta(), Vector2(100, 50));
  EXPECT_NEAR(mask_->color().a, 0.7f, 1e-4f);
  EXPECT_FALSE(mask_->_blockClick);
  EXPECT_EQ(over, 1);
  // The same click that was swallowed halfway now reaches the button.
  EventSystem::current().ClickAt(At(100, 200));
  Step();
  EXPECT_EQ(clicks_, 1);
}
