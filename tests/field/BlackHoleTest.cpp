// The black hole: which pieces it catches and how they leave the vacuum's reach, swallowing by
// tag (level count, stack report, gold), the 4.4 s end that counts pieces still in flight and pays
// the level's trash price per piece, its 6 s life and its dust-wiping entry.
#include <gtest/gtest.h>

#include "engine/anim/MeshBendEffect.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "field/BlackHoleUnit.h"
#include "field/DustCamera.h"
#include "field/TrashStackUnit.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "tests/field/FieldFixture.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Sets up a level with a trash price of 7 and a black hole at the origin, then drives the hole
// through its life by stepping frames of 1/60 s. Pieces are handed straight to OnTriggerEnter, so
// a test chooses what is caught and from how far. SetUp has already run one frame when a test
// begins, and the frame counts in the tests include it. Results are read from the hole, the level,
// the stack, the coins and the root window's labels.
class Hole : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ui_ = AddWindows();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Hole");
    // Set before the level is added with this config. Being unlike the piece count and the gold's
    // weight, 7 shows which number was multiplied.
    config_->TrashSellPrice = 7;
    level_ = AddLevel(10, config_);
    SceneObject* o = engine::InstantiateTemplate("LevelPrefab/BlackHole");
    o->transform().SetPosition(Vector3(0, 0, 0));
    hole_ = o->GetComponent<BlackHoleUnit>();
    Step();
  }
  // A piece beside the hole, caught at once.
  SceneObject* Catch(const std::string& name, const Vector3& at, const char* tag = "Untagged",
                     engine::Transform* parent = nullptr, int weight = 1) {
    SceneObject* p = Piece(name, at, weight, tag, parent);
    // Called by hand, so the piece needn't overlap the catching zone; one 30 units away is caught
    // as well.
    hole_->OnTriggerEnter(*p->GetComponent<engine::Collider>());
    return p;
  }
  int MoneyLabels() const {
    int n = 0;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    for (engine::Transform* c : ui_->m_RootWindow->children())
      if (c->gameObject().name().rfind("MoneyAdd", 0) == 0) ++n;
    return n;
  }

  UIManager* ui_ = nullptr;
  LevelConfig* config_ = nullptr;
  GameManager* level_ = nullptr;
  // A Ref turns false once its object is destroyed, which is how the tests see that the hole is
  // gone.
  engine::Ref<BlackHoleUnit> hole_;
};

}  // namespace

TEST_F(Hole, CaughtPiecesLeaveTheTrashLayerAndFlyInAtAFixedSpeed) {
  SceneObject* p = Catch("P", Vector3(3, 0.15f, 0));
  ASSERT_EQ(hole_->Dic_Trash.size(), 1u);
  EXPECT_EQ(p->layer(), hole_->gameObject().layer());
  EXPECT_NE(p->layer(), engine::LayerMask::NameToLayer("Trash")) << "out of the vacuum's reach";
  auto* rb = p->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  auto* bender = p->GetComponent<engine::MeshBender>();
  EXPECT_TRUE(bender->HasEffect(hole_->bendEffect.get()));
  EXPECT_EQ(bender->updateMode(), engine::BendUpdateMode::Automatic);
  const Vector3 v = hole_->Dic_Trash[0].velocity;
  EXPECT_GE(v.magnitude(), 1.0f - 1e-4f);
  EXPECT_LE(v.magnitude(), 10.0f + 1e-4f);
  // The piece lies at x = 3 and the hole at 0, so the way in is along negative x.
  EXPECT_LT(v.x, 0.0f) << "towards the hole";

  // Seen again, or a piece off the trash layer: nothing new.
  hole_->OnTriggerEnter(*p->GetComponent<engine::Collider>());
  SceneObject* wall = Piece("Wall", Vector3(2, 0.15f, 0));
  // Made like any other piece; only the layer keeps it from being caught.
  wall->SetLayer(engine::LayerMask::NameToLayer("Wall"));
  hole_->OnTriggerEnter(*wall->GetComponent<engine::Collider>());
  EXPECT_EQ(hole_->Dic_Trash.size(), 1u);
}

TEST_F(Hole, SwallowedPiecesCountByTag) {
  SceneObject* stackRoot = SceneObject::Create("Stack");
  auto* stack = stackRoot->AddComponent<TrashStackUnit>();
  Catch("Plain", Vector3(1, 0.15f, 0));
  Catch("Stacked", Vector3(-1, 0.15f, 0), "TrashStack", &stackRoot->transform());
  Catch("Gold", Vector3(0, 0.15f, 1), "Gold", nullptr, 3);
  hole_->isFollow = false;
  // 90 frames are 1.5 s, while the slowest piece needs about 1 s for its one unit. The hole's 4.4
  // s end is still far off, so only arrivals are counted.
  Step(90);  // at 1 to 10 units a second, every piece has arrived
  int swallowed = 0;
  // Swallowed pieces stay in the list and are merely switched off, so the list's size says nothing
  // about arrivals.
  for (const auto& c : hole_->Dic_Trash) swallowed += c.piece->gameObject().activeSelf() ? 0 : 1;
  EXPECT_EQ(swallowed, 3);
  // Counts pieces, not weight; with the gold's weight of 3 it would be 5.
  EXPECT_EQ(hole_->suckNum, 3);
  EXPECT_EQ(level_->TrashSuckNum, 1) << "only the untagged piece counts for the level";
  EXPECT_EQ(stack->totalNum, 1) << "the stack hears of its piece";
}

TEST_F(Hole, AtItsEndPiecesInFlightCountAndEveryPiecePaysTheTrashPrice) {
  const int coins = GameData::GetCoin();
  hole_->isFollow = false;
  // Equal ends pin the random speed to 1 unit a second, which makes the arrival times below
  // certain.
  hole_->force = MinMax(1.0f, 1.0f);
  SceneObject* stackRoot = SceneObject::Create("Stack");
  auto* stack = stackRoot->AddComponent<TrashStackUnit>();
  Catch("Near", Vector3(0.5f, 0.15f, 0));                                        // arrives in 0.5 s
  Catch("FarStack", Vector3(30, 0.15f, 0), "TrashStack", &stackRoot->transform());  // still flying at 4.4 s
  Catch("FarGold", Vector3(-30, 0.15f, 0), "Gold", nullptr, 3);
  // With the frame from SetUp this makes 264 frames, or 4.4 s, with the zone still open. Two more
  // frames cross the end.
  Step(263);
  EXPECT_TRUE(hole_->sphereCollider->enabled());
  EXPECT_EQ(GameData::GetCoin(), coins);
  Step(2);
  EXPECT_FALSE(hole_->sphereCollider->enabled());
  EXPECT_FALSE(hole_->isFollow);
  EXPECT_EQ(hole_->suckNum, 3);
  // One piece arrived untagged and two were caught in flight: 1 + 2 = 3.
  EXPECT_EQ(level_->TrashSuckNum, 3) << "pieces in flight count whatever their tag";
  EXPECT_EQ(stack->totalNum, 0) << "and the stack is not told";
  EXPECT_EQ(GameData::GetCoin() - coins, 3 * 7) << "gold pays the trash price, not its weight";
  EXPECT_EQ(MoneyLabels(), 1);
  ASSERT_TRUE(hole_);
  // 266 + 95 = 361 frames, just past 6 s.
  Step(95);
  EXPECT_FALSE(hole_) << "gone at 6 s";
}

TEST_F(Hole, EmptyHolePaysNothingButShowsItsLabelAndWipesDustWhileItLives) {
  // Created before the second hole, which enters itself in the list as it starts. The fixture's
  // hole is older and isn't listed, so the size is 1.
  SceneObject* dustObj = SceneObject::Create("Dust");
  auto* dust = dustObj->AddComponent<DustCamera>();
  engine::Ref<BlackHoleUnit> other(engine::InstantiateTemplate("LevelPrefab/BlackHole")->GetComponent<BlackHoleUnit>());
  Step();
  ASSERT_EQ(dust->ListTarget.size(), 1u);
  EXPECT_EQ(dust->ListTarget[0].target.get(), &other->transform());
  EXPECT_FLOAT_EQ(dust->ListTarget[0].offset, 0.0f);
  EXPECT_FLOAT_EQ(dust->ListTarget[0].scale, 4.0f);
  const int coins = GameData::GetCoin();
  // Runs the end directly instead of waiting 4.4 s; no pieces times 7 pays 0.
  other->HideCollider();
  EXPECT_EQ(GameData::GetCoin(), coins);
  EXPECT_EQ(MoneyLabels(), 1);
  engine::Destroy(&other->gameObject());
  Step();
  EXPECT_TRUE(dust->ListTarget.empty());
}

TEST_F(Hole, ItsLookOpensHoldsWhileItCatchesAndClosesBeforeItGoes) {
  engine::Transform* disc = hole_->transform().Find("Disc");
  engine::Transform* core = hole_->transform().Find("Core");
  ASSERT_NE(disc, nullptr);
  ASSERT_NE(core, nullptr);
  // Seconds since the hole appeared (one frame has run) and the share of its full size shown.
  struct Case {
    float at;
    float lo, hi;
  } cases[] = {{0.1f, 0.1f, 0.5f}, {0.5f, 1.0f, 1.0f}, {4.3f, 1.0f, 1.0f}, {5.15f, 0.4f, 0.6f}, {5.95f, 0.0f, 0.0f}};
  // SetUp's single frame is already counted.
  float now = 1.0f / 60.0f;
  for (const Case& c : cases) {
    // Half a frame of slack stops at the nearest frame, so rounding in the running sum can't add a
    // step. For 0.1 s it steps five times, reaching frame 6.
    while (now + 0.5f / 60.0f < c.at) {
      Step();
      now += 1.0f / 60.0f;
    }
    ASSERT_TRUE(hole_) << c.at;
    // 2.4 is the disc's full width, so the share is x / 2.4; at 5.15 s a share of 0.4 to 0.6 means
    // a width of 0.96 to 1.44.
    EXPECT_GE(disc->localScale().x / 2.4f, c.lo - 1e-3f) << c.at;
    EXPECT_LE(disc->localScale().x / 2.4f, c.hi + 1e-3f) << c.at;
    EXPECT_NEAR(disc->localScale().z, disc->localScale().x, 1e-4f) << c.at;
    EXPECT_FLOAT_EQ(disc->localScale().y, 0.03f) << c.at;
    // Disc and core must show the same share: a disc at 1.2 of 2.4 goes with a core at 0.3 of 0.6.
    EXPECT_NEAR(core->localScale().y / 0.6f, disc->localScale().x / 2.4f, 1e-3f) << c.at;
    // The catching zone keeps its size.
    EXPECT_FLOAT_EQ(hole_->sphereCollider->radius(), 2.0f) << c.at;
    // The look is scaled on the children alone. The radius check wouldn't notice a change of reach
    // made through the root's scale.
    EXPECT_EQ(hole_->transform().localScale(), Vector3::one) << c.at;
  }
  // From about 5.95 s, six frames lead to 6.05 s, past the end of its life.
  Step(6);
  EXPECT_FALSE(hole_);
}
