// Scroll views: scrollbar value <-> content position, dragging with elastic edges, inertia after
// a fling, and a press on a button inside the list turning into a drag without a click.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiScrollViewTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
    SceneObject* camObj = SceneObject::Create("UICamera");
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->SetWorldCamera(cam);

    // A 400 x 400 view on a 1200 high list, top-aligned, with a vertical scrollbar on its right.
    view_ = Rect("Scroll", &root->transform(), {0, 0}, {400, 400});
    view_->gameObject().AddComponent<Image>();
    view_->gameObject().AddComponent<RectMask2D>();
    scroll_ = view_->gameObject().AddComponent<ScrollRect>();
    content_ = Rect("Content", view_, {0, 0}, {0, 1200});
    content_->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content_->SetPivot(Vector2(0.5f, 1));
    content_->SetAnchoredPosition(Vector2(0, 0));
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    RectTransform* bar = Rect("Scrollbar", view_, {210, 0}, {20, 400});
    RectTransform* handle = Rect("Handle", bar, {0, 0}, {0, 0});
    bar_ = bar->gameObject().AddComponent<Scrollbar>();
    bar_->SetHandleRect(handle);
    scroll_->SetVerticalScrollbar(bar_);
    Step();
  }

  RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static Vector2 Screen(float x, float y) { return Vector2(360 + x, 640 + y); }
  float contentY() const { return content_->anchoredPosition().y; }
  static float Rubber(float over, float view) { return (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view; }

  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  Scrollbar* bar_ = nullptr;
};

}  // namespace

TEST_F(UiScrollViewTest, ScrollbarValueAndContentPositionFollowEachOther) {
  EXPECT_FLOAT_EQ(bar_->value(), 1.0f);  // the list starts at its top
  EXPECT_NEAR(bar_->size(), 1.0f / 3.0f, 1e-6f);
  struct Case {
    float value, contentY;
  } cases[] = {{0.0f, 800}, {0.25f, 600}, {0.5f, 400}, {1.0f, 0}, {0.75f, 200}};
  for (const auto& c : cases) {
    bar_->SetValue(c.value);
    EXPECT_NEAR(contentY(), c.contentY, 1e-3f) << c.value;
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.value, 1e-6f);
  }
  // And back: moving the content moves the bar at the next frame, handle included.
  content_->SetAnchoredPosition(Vector2(0, 100));
  Step();
  EXPECT_NEAR(bar_->value(), 0.875f, 1e-6f);
  RectTransform* handle = bar_->handleRect();
  EXPECT_NEAR(handle->anchorMin().y, 0.875f * (2.0f / 3.0f), 1e-6f);
  EXPECT_NEAR(handle->anchorMax().y, 0.875f * (2.0f / 3.0f) + 1.0f / 3.0f, 1e-6f);
}

TEST_F(UiScrollViewTest, DragPastTheEdgeGivesWayElasticallyAndSpringsBack) {
  auto input = Input::UseScripted();
  input->Press(Screen(0, 0));
  input->MoveTo(Screen(0, -20));   // past the drag threshold: the drag starts here
  input->MoveTo(Screen(0, -100));  // 80 more down, past the top edge
  Step(3);
  EXPECT_TRUE(scroll_->isDragging());
  EXPECT_NEAR(contentY(), -Rubber(80, 400), 1e-3f);
  Time::SetTimeScale(0);  // a paused game still scrolls
  input->Release();
  Step(120);  // two seconds of unscaled time
  EXPECT_FALSE(scroll_->isDragging());
  EXPECT_NEAR(contentY(), 0.0f, 0.01f);
  EXPECT_EQ(scroll_->velocity(), Vector2());
  Time::SetTimeScale(1);

  // Clamped views stop at the edge.
  scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
  input->Press(Screen(0, 0));
  input->MoveTo(Screen(0, -20));
  input->MoveTo(Screen(0, -100));
  input->Release();
  Step(5);
  EXPECT_NEAR(contentY(), 0.0f, 1e-3f);
}

TEST_F(UiScrollViewTest, AFlingKeepsMovingAndComesToRest) {
  bar_->SetValue(0.5f);
  auto input = Input::UseScripted();
  input->Press(Screen(0, -100));
  for (int i = 1; i <= 6; ++i) input->MoveTo(Screen(0, -100 + 20.0f * static_cast<float>(i)));
  Step(7);
  float atRelease = contentY();
  EXPECT_NEAR(atRelease, 400 + 100, 1e-3f);  // 120 moved, the first 20 before the drag began
  input->Release();
  Step(2);
  EXPECT_GT(contentY(), atRelease);
  EXPECT_GT(scroll_->velocity().y, 0.0f);
  Step(240);
  EXPECT_EQ(scroll_->velocity(), Vector2());
  EXPECT_LE(contentY(), 800.0f + 0.01f);
}

TEST_F(UiScrollViewTest, DraggingFromAButtonScrollsWithoutClicking) {
  int clicks = 0;
  RectTransform* item = Rect("Item", content_, {0, -100}, {300, 80});
  item->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  item->gameObject().AddComponent<Image>();
  item->gameObject().AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  Step();
  auto input = Input::UseScripted();
  input->Click(Screen(0, 100));  // the item is 100 below the view's top edge (view centre + 100)
  Step(3);
  EXPECT_EQ(clicks, 1);
  bar_->SetValue(0.5f);
  item->SetAnchoredPosition(Vector2(0, -500));  // back under the view centre
  input->Press(Screen(0, 0));
  input->MoveTo(Screen(0, 30));
  input->MoveTo(Screen(0, 60));
  input->Release();
  Step(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(contentY(), 400.0f);
}
