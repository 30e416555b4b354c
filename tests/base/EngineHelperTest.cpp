// Engine utilities: the sine table and its whole-degree lookups, the fast root, hues both ways,
// the rubber-band clamp, 2D geometry, polygon thinning, lookups by name, world bounds of a
// hierarchy, layer masks and renderer settings, and merging mesh colliders.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/EngineHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

using nztest::VectorsNear;

namespace {

class Helpers : public nztest::EngineFixture {};

// Returns the new child so that calls can be nested to build several levels in one expression. The
// parent must not be null, as its transform is taken directly.
SceneObject* Child(SceneObject* parent, const char* name) { return SceneObject::Create(name, &parent->transform()); }

}  // namespace

TEST(EngineHelperNumbers, SineTableAndWholeDegreeLookups) {
  const auto& s = EngineHelper::s_sin_values();
  EXPECT_FLOAT_EQ(s[0], 0.0f);
  EXPECT_FLOAT_EQ(s[1], 0.01745f);
  EXPECT_FLOAT_EQ(s[2], 0.0349f);
  EXPECT_FLOAT_EQ(s[3], 0.05234f);
  EXPECT_FLOAT_EQ(s[90], 1.0f);
  EXPECT_FLOAT_EQ(s[270], -1.0f);
  // The fraction is cut off towards zero before the lookup: -30.7 becomes -30 and gives -0.5,
  // where rounding down to -31 would not. Whole turns are then removed, so 725 reads entry 5 and
  // 7200030, which is 20000 turns plus 30, reads entry 30.
  struct Row {
    float angle;
    float sin;
  } rows[] = {{-30.7f, -0.5f}, {725.0f, s[5]}, {30.9f, 0.5f}, {-390.0f, -0.5f}, {359.99f, s[359]}, {7200030.0f, 0.5f}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(EngineHelper::HighPerformanceSin(r.angle), r.sin) << r.angle;
  EXPECT_LE(std::fabs(EngineHelper::HighPerformanceSin(1e20f)), 1.0f);  // huge angles still land in the table
  // The expected cosines are sine entries 90 degrees further on: 0 reads entry 90, 90 reads entry
  // 180, and -90 reads entry 0.
  EXPECT_FLOAT_EQ(EngineHelper::HighPerformanceCos(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(EngineHelper::HighPerformanceCos(90.0f), s[180]);
  EXPECT_FLOAT_EQ(EngineHelper::HighPerformanceCos(-90.0f), 0.0f);
}

TEST(EngineHelperNumbers, FastRootIsCloseToTheRoot) {
  EXPECT_EQ(EngineHelper::Sqrt(0.0f), 0.0f);
  // The tolerance is relative, half a percent of the true root, because an absolute one would be
  // too loose for 1e-4 or too strict for 12345. Zero is checked separately and must be exact.
  for (float x : {1e-4f, 0.25f, 1.0f, 2.0f, 4.0f, 100.0f, 12345.0f})
    EXPECT_NEAR(EngineHelper::Sqrt(x), std::sqrt(x), std::sqrt(x) * 0.005f) << x;
}

TEST(EngineHelperNumbers, HuesBothWays) {
  // Negative hues count by their magnitude and do not wrap round the circle: -120 gives the green
  // of 120, not the blue of 240. INT_MIN has a magnitude of 2147483648, which leaves 128 after
  // whole turns, so blue is 8/60. That magnitude does not fit into an int, so a plain abs would
  // overflow.
  struct Row {
    int hue;
    Color rgb;
  } rows[] = {{0, {1, 0, 0}},   {30, {1, 0.5f, 0}}, {-120, {0, 1, 0}}, {120, {0, 1, 0}}, {210, {0, 0.5f, 1}},
              {300, {1, 0, 1}}, {330, {1, 0, 0.5f}}, {390, {1, 0.5f, 0}}, {INT_MIN, {0, 1, 8.0f / 60.0f}}};
  for (const Row& r : rows) {
    const Color c = EngineHelper::Hue2RGB(r.hue, 0.25f);
    EXPECT_NEAR(c.r, r.rgb.r, 1e-6f) << r.hue;
    EXPECT_NEAR(c.g, r.rgb.g, 1e-6f) << r.hue;
    EXPECT_NEAR(c.b, r.rgb.b, 1e-6f) << r.hue;
    EXPECT_EQ(c.a, 0.25f);
  }
  for (int h = 0; h < 360; h += 7) EXPECT_NEAR(EngineHelper::RGB2Hue(EngineHelper::Hue2RGB(h, 1)), h, 1e-3f) << h;
  // With equal channels the spread is zero and a hue is undefined. The result is 0 and must not
  // come from a division by that spread.
  EXPECT_EQ(EngineHelper::RGB2Hue(Color(0.4f, 0.4f, 0.4f)), 0.0f);  // grey
  // Red is largest and blue exceeds green, so the raw hue is (0.1 - 0.15) / 0.1 * 60 = -30, which
  // has to be turned into 330.
  EXPECT_FLOAT_EQ(EngineHelper::RGB2Hue(Color(0.2f, 0.1f, 0.15f)), 330.0f);
}

TEST(EngineHelperNumbers, RubberBandClamp) {
  // Past a limit the value eases out along a quarter sine. For 15 in 0..10 the overshoot is 5 of
  // 10, so sin(0.5 * 90 degrees) = 0.7071 is applied to a buffer of 0.2 * 10 = 2, giving about
  // 11.414.
  const float easeHalf = std::sin(engine::Mathf::PI / 4.0f);
  // Damping shortens the distance over which the easing runs: with 0.5, an overshoot of 2.5 gets
  // as far as 5 does with 1. In the last row min equals max, so the range cannot be used as a
  // divisor and the limit is returned.
  struct Row {
    float value, min, max, buffer, damping, want;
  } rows[] = {
      {5, 0, 10, 0.2f, 1, 5},                      // inside
      {10.0005f, 0, 10, 0.2f, 1, 10},              // within the dead zone
      {-0.0005f, 0, 10, 0.2f, 1, 0},
      {15, 0, 10, 0.2f, 1, 10 + 2 * easeHalf},     // half the range past the limit
      {-5, 0, 10, -0.2f, 1, -2 * easeHalf},        // the factor's sign does not matter
      {100, 0, 10, 0.2f, 1, 12},                   // never past the buffer
      {12.5f, 0, 10, 0.2f, 0.5f, 10 + 2 * easeHalf},
      {3, 2, 2, 0.5f, 1, 2},                       // an empty range just clamps
  };
  for (const Row& r : rows)
    EXPECT_NEAR(EngineHelper::Clamp(r.value, r.min, r.max, r.buffer, r.damping), r.want, 1e-5f) << r.value;
}

TEST(EngineHelperGeometry, AnglesSidesAndIntersections) {
  // The angle is signed, positive when the second vector lies counter-clockwise from the first.
  // Opposite vectors have a cross product of 0, which counts as not positive and so gives -180.
  EXPECT_FLOAT_EQ(EngineHelper::CalcIncludedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f);
  EXPECT_FLOAT_EQ(EngineHelper::CalcIncludedAngle(Vector2(0, 1), Vector2(1, 0)), -90.0f);
  EXPECT_FLOAT_EQ(EngineHelper::CalcIncludedAngle(Vector2(1, 0), Vector2(-1, 0)), -180.0f);  // no positive cross
  // The 3D overload ignores height: the vectors become (1, 0) and (0, 2), and the y values 7 and
  // -3 have no effect.
  EXPECT_FLOAT_EQ(EngineHelper::CalcIncludedAngle(Vector3(1, 7, 0), Vector3(0, -3, 2)), 90.0f);  // on (x, z)

  // Despite its name the result is a signed number and not a yes or no: 0 on the line, and
  // otherwise a sign that depends on the direction from the second argument to the third.
  EXPECT_EQ(EngineHelper::IsPointOnLine(Vector2(2, 2), Vector2(0, 0), Vector2(4, 4)), 0.0f);
  EXPECT_GT(EngineHelper::IsPointOnLine(Vector2(0, 2), Vector2(0, 0), Vector2(4, 4)), 0.0f);  // left of it
  EXPECT_LT(EngineHelper::IsPointOnLine(Vector2(2, 0), Vector2(0, 0), Vector2(4, 4)), 0.0f);

  // The four points define two infinite lines, so the result may lie outside both segments, as in
  // the last row. The vertical lines matter because a slope-based formula would divide by zero
  // there.
  EXPECT_TRUE(VectorsNear(EngineHelper::CalcLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}), {1, 1}, 1e-4f)) << "diagonals";
  EXPECT_TRUE(VectorsNear(EngineHelper::CalcLineIntersection({0, 1}, {4, 1}, {2, 0}, {2, 5}), {2, 1}, 1e-4f)) << "axis lines";
  EXPECT_TRUE(VectorsNear(EngineHelper::CalcLineIntersection({0, 0}, {1, 1}, {3, 0}, {3, 1}), {3, 3}, 1e-4f)) << "beyond the segments";
}

TEST(EngineHelperGeometry, ClosestPointOnASegment) {
  // The result tells whether the perpendicular from the point meets the segment. If it does not,
  // the nearer end is returned with the distance to it: (-2, 1) gives (0, 0) and sqrt(4 + 1). Thus
  // (12, 0) is false although it lies on the extended line.
  struct Row {
    Vector2 p1, p2, point;
    bool onSegment;
    Vector2 ret;
    float d;
  } rows[] = {
      {{0, 0}, {10, 0}, {5, 3}, true, {5, 0}, 3},
      {{0, 0}, {10, 0}, {-2, 1}, false, {0, 0}, std::sqrt(5.0f)},
      {{0, 0}, {10, 0}, {12, 0}, false, {10, 0}, 2},
      {{1, 1}, {5, 5}, {1, 5}, true, {3, 3}, 2 * std::sqrt(2.0f)},
      {{4, 0}, {0, 0}, {1, -1}, true, {1, 0}, 1},
  };
  for (const Row& r : rows) {
    Vector2 ret;
    // A distance cannot be negative, so -1 would reveal an output that was not written.
    float d = -1;
    EXPECT_EQ(EngineHelper::ClosestPointOnLine(r.p1, r.p2, r.point, ret, d), r.onSegment);
    EXPECT_TRUE(VectorsNear(ret, r.ret, 1e-4f)) << "closest point";
    EXPECT_NEAR(d, r.d, 1e-4f);
  }
}

TEST(EngineHelperGeometry, PointInPolygonByTheEvenOddRule) {
  const std::vector<Vector2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // An L shape whose notch contains (3, 3). That point is inside the bounding box but outside the
  // polygon, so a box test is not enough. The last vertex connects back to the first without being
  // repeated.
  const std::vector<Vector2> ell = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  struct Row {
    const std::vector<Vector2>* poly;
    Vector2 p;
    bool inside;
  } rows[] = {{&square, {2, 2}, true}, {&square, {5, 2}, false}, {&square, {2, -1}, false}, {&square, {-0.5f, 2}, false},
              {&ell, {0.5f, 3}, true}, {&ell, {3, 0.5f}, true},  {&ell, {3, 3}, false}};
  for (const Row& r : rows) EXPECT_EQ(EngineHelper::IsPointInPoly(r.p, *r.poly), r.inside) << r.p.x << "," << r.p.y;
  EXPECT_FALSE(EngineHelper::IsPointInPoly({0, 0}, {}));
}

TEST(EngineHelperGeometry, PolygonThinning) {
  // A point goes when it deviates from the line between its neighbours by less than the limit. In
  // the third and fourth rows (2, 0.1) lies 0.1 off that line, so it stays with 0.01 and goes with
  // 1.0. The first and last points are neighbours as well, which is why the head can be removed.
  struct Row {
    const char* what;
    std::vector<Vector2> in;
    float optimization;
    std::vector<Vector2> out;
  } rows[] = {
      {"points on edges go", {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {0, 4}}, 0.01f, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"a head on an edge goes and the ring starts at its predecessor",
       {{2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},
       0.01f,
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"a slight bend stays under a small limit", {{0, 0}, {2, 0.1f}, {4, 0}, {2, 4}}, 0.01f, {{0, 0}, {2, 0.1f}, {4, 0}, {2, 4}}},
      {"and goes under a larger one", {{0, 0}, {2, 0.1f}, {4, 0}, {2, 4}}, 1.0f, {{0, 0}, {4, 0}, {2, 4}}},
      {"one point", {{3, 3}}, 0.01f, {{3, 3}}},
      {"nothing", {}, 0.01f, {}},
  };
  for (const Row& r : rows) {
    // Starts with a leftover point because the function must replace the output and not append to
    // it. For an empty input the result has to be empty too.
    std::vector<Vector2> out = {{9, 9}};
    EngineHelper::OptimizePolygon(r.in, out, r.optimization);
    // Stops the test on a size mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(out.size(), r.out.size()) << r.what;
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(VectorsNear(out[i], r.out[i], 1e-4f)) << r.what;
  }
}

TEST_F(Helpers, LookupsByNameSearchNearerLevelsFirst) {
  auto* root = SceneObject::Create("Root");
  auto* holder = Child(root, "Holder");
  // This deeper "A" is created before the direct child of the same name, and likewise the "T"
  // under C1a before the one under C1. A depth-first search would find those first. The tags show
  // which of the namesakes was returned.
  Child(holder, "A")->SetTag("grandchild");
  Child(root, "A")->SetTag("direct");
  auto* c1 = Child(root, "C1");
  Child(Child(c1, "C1a"), "T")->SetTag("deep");
  Child(c1, "T")->SetTag("child of C1");
  Child(Child(root, "C2"), "U")->AddComponent<EngineHelper>();

  EXPECT_EQ(EngineHelper::FindSceneObjectByName(root, "A")->tag(), "direct");
  // The plain lookup checks direct children and stops there, so the "T" two levels down is not
  // found. Names are case-sensitive, as the next line shows.
  EXPECT_EQ(EngineHelper::FindSceneObjectByName(root, "T"), nullptr);
  EXPECT_EQ(EngineHelper::FindSceneObjectByName(root, "a"), nullptr);
  EXPECT_EQ(EngineHelper::FindSceneObjectByNameInAllChildren(root, "A")->tag(), "direct");
  EXPECT_EQ(EngineHelper::FindSceneObjectByNameInAllChildren(root, "T")->tag(), "child of C1");
  EXPECT_EQ(EngineHelper::FindSceneObjectByNameInAllChildren(root, "Nope"), nullptr);
  EXPECT_EQ(EngineHelper::FindSceneObjectByNameInAllChildren(nullptr, "A"), nullptr);
  EXPECT_NE(EngineHelper::FindComponent<EngineHelper>(root, "U"), nullptr);
  // C2 exists but has no such component, so finding the name alone is not enough. The one on its
  // child U does not count for it.
  EXPECT_EQ(EngineHelper::FindComponent<EngineHelper>(root, "C2"), nullptr);
}

TEST_F(Helpers, TemplatesAndChildren) {
  // The template is a function that builds a new object for each instance, so the copies made
  // below are independent of one another.
  engine::Resources::RegisterTemplate("Test/HelperBox", [] {
    auto* box = SceneObject::Create("HelperBox");
    box->transform().SetLocalPosition(Vector3(1, 2, 3));
    return box;
  });
  auto* parent = SceneObject::Create("Parent");
  // The parent is moved away from the origin so that local and world positions differ in the
  // checks below.
  parent->transform().SetPosition(Vector3(10, 0, 0));
  parent->SetLayer(8);

  SceneObject* loose = EngineHelper::InstantiateTemplate("Test/HelperBox");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform().parent(), nullptr);
  SceneObject* under = EngineHelper::InstantiateDump("Test/HelperBox", parent);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->transform().parent(), &parent->transform());
  SceneObject* placed = EngineHelper::InstantiateTemplate("Test/HelperBox", Vector3(0, 5, 0),
                                                          engine::Quaternion::identity, parent);
  ASSERT_NE(placed, nullptr);
  // The given position is in world space even with a parent: with the parent at x = 10, the local
  // x has to become -10.
  EXPECT_TRUE(VectorsNear(placed->transform().position(), {0, 5, 0}, 1e-4f)) << "world placement";
  EXPECT_EQ(EngineHelper::InstantiateTemplate("Test/NoSuchTemplate", parent), nullptr);

  auto* child = SceneObject::Create("Child");
  // Position, scale and rotation all start away from their defaults, so the checks after AddChild
  // show that each of them is reset and that the world placement is not kept.
  child->transform().SetPosition(Vector3(4, 4, 4));
  child->transform().SetLocalScale(Vector3(3, 3, 3));
  child->transform().SetLocalEulerAngles(Vector3(0, 45, 0));
  EXPECT_EQ(EngineHelper::AddChild(parent, child, true), child);
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  EXPECT_EQ(child->layer(), 8);
  EXPECT_TRUE(VectorsNear(child->transform().localPosition(), {0, 0, 0}, 1e-4f)) << "local position";
  EXPECT_TRUE(VectorsNear(child->transform().localScale(), {1, 1, 1}, 1e-4f)) << "local scale";
  EXPECT_TRUE(VectorsNear(child->transform().localEulerAngles(), {0, 0, 0}, 1e-4f)) << "local rotation";
  auto* other = SceneObject::Create("Other");
  // With false the child keeps its own layer 0 and does not take on the parent's 8.
  EngineHelper::AddChild(parent, other, false);
  EXPECT_EQ(other->layer(), 0);
}

TEST_F(Helpers, WorldBoundsOfAHierarchy) {
  auto* root = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Root");
  root->transform().SetPosition(Vector3(1, 2, 3));
  root->transform().SetLocalScale(Vector3(2, 2, 2));
  auto* side = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Side", &root->transform());
  side->transform().SetLocalPosition(Vector3(5, 0, 0));
  // The root cube is 2 wide around (1, 2, 3), so it spans x from 0 to 2. The child's offset of 5
  // is doubled by the root's scale, which puts it at x = 11, reaching from 10 to 12. The union
  // therefore ends at 12.
  engine::Bounds b = EngineHelper::CalcSceneObjectBoundsInWorld(root);
  EXPECT_TRUE(VectorsNear(b.min(), {0, 1, 2}, 1e-4f)) << "min";
  EXPECT_TRUE(VectorsNear(b.max(), {12, 3, 4}, 1e-4f)) << "max";

  side->SetActive(false);  // an inactive child pulls the box to the origin
  b = EngineHelper::CalcSceneObjectBoundsInWorld(root);
  EXPECT_TRUE(VectorsNear(b.min(), {0, 0, 0}, 1e-4f)) << "min with an inactive child";
  EXPECT_TRUE(VectorsNear(b.max(), {2, 3, 4}, 1e-4f)) << "max with an inactive child";

  auto* turned = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Turned");
  turned->transform().SetLocalEulerAngles(Vector3(0, 45, 0));
  b = EngineHelper::CalcSceneObjectBoundsInWorld(turned);
  // Turned by 45 degrees, the cube reaches half its diagonal along x, sqrt(0.5), while its height
  // stays the same. The box is aligned to the world axes and does not turn with the object.
  EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);

  auto* mesh = SceneObject::Create("Mesh");
  auto* filter = mesh->AddComponent<engine::MeshFilter>();
  // Turns off the built-in shape so that the bounds come from the vertices assigned below.
  filter->primitive = engine::PrimitiveType::None;
  auto m = std::make_shared<engine::Mesh>();
  m->vertices = {{-1, 0, 0}, {3, 2, 0}, {0, 0, 5}};
  filter->mesh = m;
  b = EngineHelper::CalcSceneObjectBoundsInWorld(mesh);
  EXPECT_TRUE(VectorsNear(b.min(), {-1, 0, 0}, 1e-4f)) << "custom mesh min";
  EXPECT_TRUE(VectorsNear(b.max(), {3, 2, 5}, 1e-4f)) << "custom mesh max";

  auto* bare = SceneObject::Create("Bare");
  bare->transform().SetPosition(Vector3(7, 8, 9));
  b = EngineHelper::CalcSceneObjectBoundsInWorld(bare);
  EXPECT_TRUE(VectorsNear(b.center, {7, 8, 9}, 1e-4f)) << "no mesh: an empty box where the object is";
  EXPECT_TRUE(VectorsNear(b.size(), {0, 0, 0}, 1e-4f)) << "no mesh: empty";
}

TEST_F(Helpers, LayerMasksAndRendererSettings) {
  EXPECT_EQ(EngineHelper::CalcLayer({"Default", "UI"}), 1 | (1 << 5));
  // Each name sets the bit of its layer index, so "Trash" is bit 8. An unknown name is not
  // skipped: it sets bit 31, which makes the mask negative.
  EXPECT_EQ(EngineHelper::CalcLayer({"Trash", "NoSuchLayer"}), (1 << 8) | INT_MIN);
  EXPECT_EQ(EngineHelper::CalcLayer({}), 0);

  auto* root = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Root");
  // Has no renderer, so its layer must stay 0, yet the walk has to continue through it to reach
  // the leaf.
  auto* plain = Child(root, "Plain");
  auto* leaf = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Leaf", &plain->transform());
  // Both renderers get a material first, because the shader change below is read back through it.
  for (auto* o : {root, leaf}) o->GetComponent<engine::Renderer>()->SetSharedMaterial(engine::Material::Create("Default"));
  EngineHelper::SetAllRenderersLayer(root, "Trash");
  EXPECT_EQ(root->layer(), 8);
  EXPECT_EQ(plain->layer(), 0);
  EXPECT_EQ(leaf->layer(), 8);
  EngineHelper::SetAllRenderersLayer(root, "NoSuchLayer");  // logged, nothing moves
  EXPECT_EQ(root->layer(), 8);

  EngineHelper::SetShader(root, "Unlit");
  EXPECT_EQ(root->GetComponent<engine::Renderer>()->material()->shader(), "Unlit");
  EXPECT_EQ(leaf->GetComponent<engine::Renderer>()->material()->shader(), "Unlit");
}

TEST_F(Helpers, MeshCollidersMergeIntoOneOnTheTarget) {
  auto* target = SceneObject::Create("Target");
  target->transform().SetPosition(Vector3(1, 0, 0));
  target->AddComponent<engine::MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  auto* part = Child(target, "Part");
  part->transform().SetLocalPosition(Vector3(5, 0, 0));
  // The indices run 0, 2, 1 and not in vertex order, so a merge that rebuilt them by counting
  // would be noticed.
  part->AddComponent<engine::MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {0, 2, 1});
  part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* keep = Child(target, "Keep");
  keep->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

  engine::MeshCollider* merged = EngineHelper::CombineMeshCollidersToTarget(target, true);
  // The component counts are read after a step, so removals that wait for the end of a frame have
  // been carried out by then.
  Step();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(target->GetComponents<engine::MeshCollider>().size(), 1u);
  EXPECT_EQ(target->GetComponent<engine::MeshCollider>(), merged);
  EXPECT_EQ(part->GetComponent<engine::MeshCollider>(), nullptr);
  // A child whose mesh collider was merged also loses its rigidbody, while "Keep", which had no
  // collider to merge, retains its own.
  EXPECT_EQ(part->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(keep->GetComponent<engine::Rigidbody>(), nullptr);  // had no mesh collider
  ASSERT_NE(merged->mesh(), nullptr);
  ASSERT_EQ(merged->mesh()->triangleCount(), 2);
  const auto& v = merged->mesh()->vertices();
  const auto& idx = merged->mesh()->indices();
  // Entries 3 to 5 of the index list are the second triangle, which came from the part. Its origin
  // is at x = 6 in the world, but the target stands at x = 1, so the merged vertex must be at 5.
  // Reading through the indices keeps the check independent of how vertices are stored.
  EXPECT_TRUE(VectorsNear(v[idx[3]], {5, 0, 0}, 1e-4f)) << "second triangle in the target's space";
  EXPECT_TRUE(VectorsNear(v[idx[4]], {5, 1, 0}, 1e-4f)) << "second triangle keeps its order";
  EXPECT_TRUE(VectorsNear(v[idx[5]], {5, 0, 1}, 1e-4f)) << "second triangle keeps its order";
}
