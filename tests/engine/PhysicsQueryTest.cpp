// Raycasts, sphere overlaps and layer names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Places boxes, spheres and meshes at known spots, then checks what rays and sphere overlaps
// report about them. The fixture starts the engine; Box creates a named collider on a given layer,
// and Names turns overlap results into strings so that order and content are compared together.
// Most tests query straight after setting up, without a step, so they also depend on pending
// changes reaching the physics world before a query runs. Layer names, the collision matrix and
// the trigger switch are reached through static calls, not through an object the tests own.
class PhysicsQueryTest : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(0.02); }

  // The box has its default size of 1, so its faces lie 0.5 from the centre: placed at x = 2, it
  // is hit from the origin at 1.5. The layer must be a defined name, because NameToLayer answers
  // -1 for others.
  BoxCollider* Box(const std::string& name, const Vector3& position, const char* layer = "Default",
                   bool trigger = false) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    o->SetLayer(LayerMask::NameToLayer(layer));
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(trigger);
    return box;
  }
  // Keeps the order of the input, which lets the overlap test check creation order.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->name());
    return out;
  }
};

TEST(PhysicsLayers, NamesMasksAndDefinitions) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(1), "TransparentFX");
  EXPECT_EQ(LayerMask::NameToLayer("Nothing here"), -1);
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit, so the mask is 1 + 16 = 17; shifting by its index of -1 would be
  // undefined.
  EXPECT_EQ(LayerMask::GetMask("Default", "Water", "Nothing here"), (1 << 0) | (1 << 4));
  EXPECT_TRUE(LayerMask::Define(30, "Pets"));
  EXPECT_EQ(LayerMask::NameToLayer("Pets"), 30);
  EXPECT_EQ(LayerMask::GetMask({"Pets"}), 1 << 30);
  // An empty name clears the slot, which also keeps "Pets" from lingering in the shared layer
  // table.
  EXPECT_TRUE(LayerMask::Define(30, ""));
  EXPECT_EQ(LayerMask::NameToLayer("Pets"), -1);
  // Layers are bits of a 32-bit mask, so 31 is the last valid index.
  EXPECT_FALSE(LayerMask::Define(32, "Out"));
}

TEST_F(PhysicsQueryTest, CollisionMatrixIsSymmetric) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) but read as (9, 8), then cleared the other way round, so both orders must reach
  // the same entry.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Physics::IgnoreLayerCollision(9, 8, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestHitOnTheMask) {
  Box("Near", {2, 0, 0}, "Wall");
  Box("Middle", {4, 0, 0}, "Ignore Raycast");
  Box("Far", {6, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_EQ(hit.point, Vector3(1.5f, 0, 0));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  // A collider without a body leaves the rigidbody empty, while the transform is still filled in
  // with the collider's own.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_EQ(hit.transform->gameObject().name(), "Near");

  // The default mask skips "Ignore Raycast"; a mask without "Wall" skips the near box.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::right), hit, Mathf::Infinity,
                               Physics::DefaultRaycastLayers & ~LayerMask::GetMask("Wall")));
  EXPECT_EQ(hit.collider->name(), "Far");
  // Naming the layer explicitly overrides the default exclusion, and the nearer box is passed over
  // because its layer is not in this mask.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit, Mathf::Infinity, LayerMask::GetMask("Ignore Raycast")));
  EXPECT_EQ(hit.collider->name(), "Middle");
  // The limit of 1.4 ends just short of the near face at 1.5.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::right, 1.4f));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::left));
  // A zero vector gives no direction to normalise, so the cast reports a miss.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
}

TEST_F(PhysicsQueryTest, RaycastAllIsSortedByDistanceOneHitPerCollider) {
  // Created out of distance order, so a result left in creation order would fail the comparison.
  Box("C", {6, 0, 0});
  Box("A", {2, 0, 0});
  Box("B", {4, 0, 0});
  SceneObject* mesh = SceneObject::Create("Mesh");
  mesh->transform().SetPosition({8, 0, 0});
  // Two facing triangles: the ray passes both, one hit is reported.
  mesh->AddComponent<MeshCollider>()->SetMesh({{0, -1, -1}, {0, 1, -1}, {0, 0, 2}, {0.2f, -1, -1}, {0.2f, 1, -1}, {0.2f, 0, 2}},
                                                {0, 1, 2, 3, 4, 5});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::zero, Vector3::right, 100.0f);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Mesh"}));
  ASSERT_EQ(hits.size(), 4u);
  // The triangles lie at x = 8 and 8.2; the single hit kept for the mesh must be the nearer one,
  // triangle 0.
  EXPECT_NEAR(hits[3].distance, 8.0f, 1e-4f);
  EXPECT_EQ(hits[3].triangleIndex, 0);
  // Box A begins at 1.5 and B at 3.5, so a length of 3 reaches only A.
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::right, 3.0f).size(), 1u);
}

TEST_F(PhysicsQueryTest, TriggersAreHitAsAskedOrAsTheGlobalSwitchSays) {
  Box("Zone", {2, 0, 0}, "Default", true);
  Box("Wall", {4, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Zone");
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit, 100.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Wall");
  // The switch affects only queries that leave the trigger choice at its default; an explicit
  // Ignore or Collide wins over it, as the casts before and after show.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, hit, 100.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->name(), "Zone");
}

// There is no Step in this test: each change of pose, size, layer or enabled state has to be
// visible to the very next query.
TEST_F(PhysicsQueryTest, QueriesSeeWritesMadeThisFrame) {
  BoxCollider* box = Box("Crate", {2, 0, 0});
  EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::right, 10.0f));
  box->transform().SetPosition({0, 5, 0});
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::right, 10.0f));
  box->transform().SetPosition({2, 0, 0});
  box->SetSize({1, 1, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, -10), Vector3::forward, hit));
  // A depth of 3 puts the near face at z = -1.5, 8.5 from the start; the old depth of 1 would give
  // 9.5.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  box->gameObject().SetLayer(LayerMask::NameToLayer("Wall"));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::right, 10.0f, ~LayerMask::GetMask("Wall")));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::right, 10.0f));
}

TEST_F(PhysicsQueryTest, RaycastReportsTheChildColliderOfABody) {
  SceneObject* cart = SceneObject::Create("Cart");
  auto* rb = cart->AddComponent<Rigidbody>();
  // Kinematic, so the cart stays where the rays expect it.
  rb->SetIsKinematic(true);
  cart->AddComponent<BoxCollider>();
  SceneObject* flag = SceneObject::Create("Flag", &cart->transform());
  flag->transform().SetLocalPosition({0, 3, 0});
  flag->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 3, 0), Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Flag");
  // The collider names the part that was struck, while the rigidbody and transform both name the
  // body that owns it.
  EXPECT_EQ(hit.rigidbody.get(), rb);
  EXPECT_EQ(hit.transform.get(), &cart->transform());
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3::right, hit));
  EXPECT_EQ(hit.collider->name(), "Cart");
}

TEST_F(PhysicsQueryTest, MeshColliderIsSolidLevelGeometry) {
  SceneObject* ground = SceneObject::Create("Ground");
  ground->transform().SetLocalScale({2, 1, 2});
  // The last triangle refers to vertex 99 although there are only four; it must not spoil the two
  // valid ones, which the ray and the ball below rely on.
  ground->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2, 0, 1, 99});
  RaycastHit hit;
  // The unscaled ground ends at 5 and the scaled one at 10, so x = z = 8 lies only on the latter.
  ASSERT_TRUE(Physics::Raycast(Vector3(8, 10, 8), Vector3::down, hit));  // inside only once scaled
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  // The absolute value accepts a normal facing up or down, so the test does not depend on triangle
  // winding.
  EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  SceneObject* ball = SceneObject::Create("Ball");
  ball->transform().SetPosition({1, 2, 1});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  // Two seconds are enough for the drop of 1.5 and for the ball to settle at its radius above the
  // ground.
  Step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsQueryTest, OverlapSphereTestsShapesNotBoxes) {
  Box("Crate", {0, 0, 0}, "Default");
  Box("Zone", {0, 3, 0}, "Default", true);
  Box("Wall", {3, 0, 0}, "Wall");
  SceneObject* ball = SceneObject::Create("Ball");
  ball->transform().SetPosition({0, 0, 3});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);

  // The query sphere lies wholly inside the crate, so touching its surface is not required.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), (std::vector<std::string>{"Crate"}));
  // Overlaps the crate's bounding box off its edge, but not the crate.
  EXPECT_EQ(Names(Physics::OverlapSphere({0.8f, 0.8f, 0.0f}, 0.4f)), (std::vector<std::string>{}));
  // Creation order, triggers included by default, masks respected.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.0f)),
            (std::vector<std::string>{"Crate", "Zone", "Wall", "Ball"}));
  // All four shapes begin 2.5 or less from the origin, so only the mask drops "Wall" and only the
  // trigger option drops "Zone".
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.0f, ~LayerMask::GetMask("Wall"), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Crate", "Ball"}));
  EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 0.2f));
}

}  // namespace
