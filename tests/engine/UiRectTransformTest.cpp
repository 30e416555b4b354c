// Rect transforms: anchors, pivot and size give the rectangle, the local position and the world
// corners; the layout follows parent and anchor changes, re-parenting and copies.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

using namespace engine;

using nztest::XYFloatEq;

namespace {

// Checks the geometry of rectangles by building small trees, changing anchors, pivot, size or
// parent, and reading the results straight back. No layout pass is run, so each read must already
// reflect the changes before it, also when they were made higher up the tree. Expected numbers
// come from the parent's size, mostly 400 x 300 around the origin, whose edges are at x = -200 and
// 200 and y = -150 and 150. The last test instead works out its expectations afresh from the raw
// values after each change.
class UiRectTransformTest : public nztest::EngineFixture {
 protected:
  // The size delta is the real size only while both anchors are at one point. Tests that spread
  // the anchors afterwards turn it into a difference from the anchored span, so they set it again
  // or set the offsets.
  RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size = {100, 100}) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    return rt;
  }
  // A 400 x 300 parent centred on the origin.
  RectTransform* Parent() { return MakeRect("Parent", nullptr, {400, 300}); }
};

// `rect` is measured from the rectangle's own pivot, `local` is that pivot seen from the parent's
// pivot, and the two corners are in world space. With the parent unscaled at the origin, a corner
// is `local` plus the matching corner of `rect`.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect rect;
  Vector2 local;
  Vector2 bottomLeft, topRight;
};

}  // namespace

TEST_F(UiRectTransformTest, AnchorsPivotAndSizeGiveRectLocalPositionAndCorners) {
  // In "bottom strip" the anchors span the full width and no height, so the size is 400 - 40 = 360
  // by 0 + 60 = 60. The pivot at the bottom middle puts `rect` at (-180, 0). The anchor point is
  // (0, -150), and the offset of 10 lifts the local position to (0, -140).
  const LayoutCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0}, {-190, -130}, {190, 130}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {100, 40}, {0, -40, 100, 40}, {-185, 125}, {-185, 85}, {-85, 125}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60}, {-180, 0, 360, 60}, {0, -140}, {-180, -140}, {180, -80}},
      {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 50}, {-50, -25, 50, 50}, {195, 0}, {145, -25}, {195, 25}},
      {"stretch, pivot off centre", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 300}, {-100, -150}, {-100, -150}, {100, 150}},
  };
  RectTransform* parent = Parent();
  for (const auto& c : cases) {
    RectTransform* rt = MakeRect(c.name, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->rect(), c.rect) << c.name;
    EXPECT_TRUE(XYFloatEq(rt->localPosition(), c.local.x, c.local.y)) << c.name;
    // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
    // The two that the table doesn't list are mixed from the two it does.
    auto corners = rt->worldCorners();
    EXPECT_TRUE(XYFloatEq(corners[0], c.bottomLeft.x, c.bottomLeft.y)) << c.name;
    EXPECT_TRUE(XYFloatEq(corners[1], c.bottomLeft.x, c.topRight.y)) << c.name;
    EXPECT_TRUE(XYFloatEq(corners[2], c.topRight.x, c.topRight.y)) << c.name;
    EXPECT_TRUE(XYFloatEq(corners[3], c.topRight.x, c.bottomLeft.y)) << c.name;
  }
}

TEST_F(UiRectTransformTest, WorldCornersFollowParentPoseAndScale) {
  RectTransform* parent = Parent();
  parent->SetPosition(Vector3(1000, 500, 90));
  parent->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  RectTransform* child = MakeRect("Child", parent, {100, 40});
  child->SetAnchoredPosition(Vector2(200, -100));
  auto c = child->worldCorners();
  // The parent's scale shrinks both the child's offset and its half size before the parent's
  // position is added: x = 1000 + 150 * 0.5 = 1075 and y = 500 - 120 * 0.5 = 440.
  EXPECT_TRUE(XYFloatEq(c[0], 1000 + (200 - 50) * 0.5f, 500 + (-100 - 20) * 0.5f)) << "bottom-left";
  EXPECT_TRUE(XYFloatEq(c[2], 1000 + (200 + 50) * 0.5f, 500 + (-100 + 20) * 0.5f)) << "top-right";
  EXPECT_FLOAT_EQ(c[0].z, 90.0f);
}

TEST_F(UiRectTransformTest, ChildrenFollowParentResizeAndAnchorChanges) {
  RectTransform* parent = Parent();
  RectTransform* fill = MakeRect("Fill", parent);
  fill->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  fill->SetSizeDelta(Vector2(-10, -10));
  RectTransform* badge = MakeRect("Badge", fill, {20, 20});
  badge->SetAnchors(Vector2(1, 1), Vector2(1, 1));
  badge->SetAnchoredPosition(Vector2(-5, -5));
  // The fill is 390 x 290, so its top right corner, where the badge is anchored, is at (195, 145)
  // from its centre.
  EXPECT_TRUE(XYFloatEq(badge->localPosition(), 195 - 5, 145 - 5)) << "before";

  // Only the top of the tree is written. The fill has to stretch with it, and the badge, two
  // levels down, has to move with the fill's corner.
  parent->SetSizeDelta(Vector2(600, 500));
  EXPECT_EQ(fill->rect(), Rect(-295, -245, 590, 490));
  EXPECT_TRUE(XYFloatEq(badge->localPosition(), 295 - 5, 245 - 5)) << "after parent resize";
  // The world position equals the local one because the fill and the parent are both centred on
  // the origin.
  EXPECT_TRUE(XYFloatEq(badge->position(), 290, 240)) << "world after parent resize";

  // Moving the anchors moves the child even though its anchored position stays.
  badge->SetAnchors(Vector2(0, 0), Vector2(0, 0));
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-5, -5));
  // The reference point is now the fill's bottom left corner, (-295, -245), and the unchanged
  // offset of -5 is added to it.
  EXPECT_TRUE(XYFloatEq(badge->localPosition(), -295 - 5, -245 - 5)) << "after anchor change";

  // Writing the local position moves the anchored position instead.
  badge->SetLocalPosition(Vector3(0, 0, 0));
  // The anchored position is the local position minus the anchor point: 0 - (-295) = 295, and 0 -
  // (-245) = 245 in y.
  EXPECT_FLOAT_EQ(badge->anchoredPosition().x, 295);
  EXPECT_FLOAT_EQ(badge->anchoredPosition().y, 245);
}

TEST_F(UiRectTransformTest, OffsetsAndEdgeHelpers) {
  RectTransform* parent = Parent();
  RectTransform* rt = MakeRect("Panel", parent);
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  rt->SetOffsetMin(Vector2(10, 20));
  rt->SetOffsetMax(Vector2(-30, -40));
  // With stretched anchors the offsets are margins from the parent's corners: 400 - 10 - 30 = 360
  // wide and 300 - 20 - 40 = 240 high. The uneven margins shift the centre to (-10, -10).
  EXPECT_EQ(rt->rect(), Rect(-180, -120, 360, 240));
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
  EXPECT_TRUE(XYFloatEq(rt->localPosition(), -10, -10)) << "offsets";

  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
  // The anchors still span 400, so a width of 100 is stored as 100 - 400 = -300.
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);

  // Unlike the call before, this one moves the anchors: both go to the parent's top edge in y, so
  // the height of 60 no longer depends on the parent's height.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
  EXPECT_FLOAT_EQ(rt->anchorMin().y, 1.0f);
  EXPECT_FLOAT_EQ(rt->anchorMax().y, 1.0f);
  EXPECT_FLOAT_EQ(rt->rect().height, 60);
  EXPECT_FLOAT_EQ(rt->worldCorners()[1].y, 150 - 15);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 50);
  EXPECT_FLOAT_EQ(rt->worldCorners()[0].x, -200 + 5);
  // The left edge is 5 in from -200 and the width is 50, so the right edge is at -145.
  EXPECT_FLOAT_EQ(rt->worldCorners()[2].x, -200 + 55);
}

TEST_F(UiRectTransformTest, ReparentKeepsLocalLayoutOrWorldPose) {
  RectTransform* a = MakeRect("A", nullptr, {400, 300});
  RectTransform* b = MakeRect("B", nullptr, {200, 100});
  b->SetPosition(Vector3(1000, 0, 0));
  RectTransform* child = MakeRect("Child", a, {50, 50});
  child->SetAnchors(Vector2(1, 1), Vector2(1, 1));
  child->SetAnchoredPosition(Vector2(-25, -25));

  // B's top right corner is at (1100, 50) in the world, so the kept offset of -25 puts the child
  // at (1075, 25).
  child->transform().SetParent(b, false);  // keeps the anchored layout: top-right of B
  EXPECT_EQ(child->anchoredPosition(), Vector2(-25, -25));
  EXPECT_TRUE(XYFloatEq(child->position(), 1000 + 100 - 25, 50 - 25)) << "keep local";

  Vector3 world = child->position();
  child->transform().SetParent(a, true);  // keeps the world position
  EXPECT_TRUE(XYFloatEq(child->position(), world.x, world.y)) << "keep world";
  // Holding the world position means the anchored position has to change: from A's corner at (200,
  // 150) it becomes (875, -125).
  EXPECT_FLOAT_EQ(child->anchoredPosition().x, world.x - 200);
  EXPECT_FLOAT_EQ(child->anchoredPosition().y, world.y - 150);

  // Sibling order goes through the transform.
  RectTransform* second = MakeRect("Second", a);
  // The child came back to A before this one was made, so it holds index 0.
  EXPECT_EQ(second->GetSiblingIndex(), 1);
  child->SetAsLastSibling();
  EXPECT_EQ(child->GetSiblingIndex(), 1);
  EXPECT_EQ(second->GetSiblingIndex(), 0);
}

// The template has no parent but is stretched, so its size means something only once a copy has a
// parent. The same template serves both cases.
TEST_F(UiRectTransformTest, CopiesKeepTheirAnchoredLayoutUnderAnyParent) {
  // A template that was never laid out (built before any parent was sized) is laid out on copy.
  RectTransform* tpl = MakeRect("Window", nullptr);
  tpl->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  tpl->SetSizeDelta(Vector2(-20, -20));
  RectTransform* close = MakeRect("Close", tpl, {40, 40});
  close->SetAnchors(Vector2(1, 1), Vector2(1, 1));
  close->SetAnchoredPosition(Vector2(-30, -30));

  struct Case {
    Vector2 parentSize;
    // Under 400 x 300 the copied window is 380 x 280 with its corner at (190, 140), so the button
    // sits at (160, 110). Under 720 x 1280 the corner is at (350, 630), giving (320, 600).
    Vector2 closeLocal;
  } cases[] = {{{400, 300}, {190 - 30, 140 - 30}}, {{720, 1280}, {350 - 30, 630 - 30}}};
  for (const auto& c : cases) {
    RectTransform* parent = MakeRect("Root", nullptr, c.parentSize);
    SceneObject* copy = Instantiate(tpl->gameObject(), parent);
    auto* rt = static_cast<RectTransform*>(&copy->transform());
    EXPECT_EQ(rt->rect().size(), c.parentSize - Vector2(20, 20));
    auto* cl = static_cast<RectTransform*>(rt->Find("Close"));
    // An assert rather than an expect, because the lines below dereference the pointer.
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->anchoredPosition(), Vector2(-30, -30));
    EXPECT_TRUE(XYFloatEq(cl->localPosition(), c.closeLocal.x, c.closeLocal.y)) << "copy";
  }
}

TEST_F(UiRectTransformTest, RectanglesFollowEveryChangeUpTheTreeAtOnce) {
  RectTransform* root = Parent();
  RectTransform* mid = MakeRect("Mid", root);
  mid->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  mid->SetSizeDelta(Vector2(-40, -20));
  RectTransform* leaf = MakeRect("Leaf", mid, {10, 10});
  leaf->SetAnchors(Vector2(0.25f, 0), Vector2(0.75f, 1));
  RectTransform* other = MakeRect("Other", nullptr, {1000, 800});
  // The rectangle worked out from the raw values, up the whole tree.
  auto fresh = [](const RectTransform* rt) {
    std::vector<const RectTransform*> chain;
    // Ancestors are inserted at the front, so the root comes first: each rectangle needs its
    // parent's size worked out before its own.
    for (const RectTransform* t = rt; t; t = t->parentRect()) chain.insert(chain.begin(), t);
    Rect r;
    Vector2 parentSize;
    for (const RectTransform* t : chain) {
      r = t->RectForParentSize(parentSize);
      parentSize = r.size();
    }
    return r;
  };
  // The steps run in order on the same tree, so each one starts from what the earlier ones left.
  // From "middle re-parented" until "middle back", `mid` and `leaf` hang under `other`. After
  // "root resized", `mid` is 680 x 1260 and `leaf` is 0.5 * 680 + 10 = 350 wide.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"root resized", [&] { root->SetSizeDelta(Vector2(720, 1280)); }},
      {"middle anchors", [&] { mid->SetAnchorMin(Vector2(0.1f, 0.2f)); }},
      {"middle anchor max", [&] { mid->SetAnchorMax(Vector2(0.9f, 0.8f)); }},
      {"leaf pivot", [&] { leaf->SetPivot(Vector2(0, 1)); }},
      {"middle size", [&] { mid->SetSizeDelta(Vector2(5, 7)); }},
      {"middle offsets", [&] { mid->SetOffsetMin(Vector2(3, 4)); }},
      {"leaf edge", [&] { leaf->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 2, 30); }},
      {"middle re-parented", [&] { mid->SetParent(other, false); }},
      {"leaf copied over", [&] { other->GetType().CopyFields(*root, *other, RefRemap()); }},
      {"middle back", [&] { mid->SetParent(root, true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Read first, so a kept rectangle would be the one before the change.
    (void)leaf->rect();
    (void)mid->rect();
    change();
    // All four are compared after each step, since a change to one rectangle must reach those
    // below it and leave the rest correct.
    for (const RectTransform* rt : {root, mid, leaf, other}) EXPECT_EQ(rt->rect(), fresh(rt)) << rt->name();
  }
}
