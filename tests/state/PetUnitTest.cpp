// The pet follower on a fixed dt: how fast it eases after its follow point by lag, standing still
// at the point, turning towards the point's rotation, jumping when told; and its work in a room:
// the 20 s sale of a selling pet (restarted by each entry, quiet with an empty bag), the black hole
// of a pet with a period, and a pet with both abilities only selling.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "field/PetUnit.h"
#include "state/PetConfig.h"
#include "state/PetSetting.h"
#include "tests/field/FieldFixture.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PetFollower : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    auto& table = nztest::AddAsset<PetSetting>(PetSetting::kResourceName);
    auto& seller = nztest::AddAsset<PetConfig>("Test/Pets/Seller");
    seller.AutoSellLv = {{0, 3}, {10, 5}};
    auto& hole = nztest::AddAsset<PetConfig>("Test/Pets/Hole");
    hole.AutoPropsLv = {{0, 4}};
    auto& both = nztest::AddAsset<PetConfig>("Test/Pets/Both");
    both.AutoSellLv = {{0, 2}};
    both.AutoPropsLv = {{0, 4}};
    table.Pets = {{"Test/Pets/Seller"}, {"Test/Pets/Hole"}, {"Test/Pets/Both"}};
    for (const char* key : {"Seller", "Hole", "Both"})
      engine::Resources::RegisterTemplate(std::string("Pet/") + key, [key] {
        SceneObject* pet = SceneObject::Create(key);
        pet->AddComponent<PetUnit>();
        return pet;
      });
    engine::Resources::RegisterTemplate("LevelPrefab/BlackHole", [] { return SceneObject::Create("BlackHole"); });
    Floor();
  }

  // A bare pet whose first frame has passed, so setting its point does not jump it.
  PetUnit* BarePet(const Vector3& at) {
    SceneObject* o = SceneObject::Create("Pet");
    o->transform().SetPosition(at);
    PetUnit* pet = o->AddComponent<PetUnit>();
    Step();
    return pet;
  }
  // The player with `key` in use, parked, with its pet made.
  PlayerController* PlayerWith(const std::string& key) {
    PetManager* pets = PetManager::Instance();
    pets->AddPet(key);
    pets->SetUse(key);
    PlayerController* player = AddPlayer();
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step();
    return player;
  }
  void Seconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
  // Black holes dropped so far (the template itself is held inactive).
  static int Holes() {
    int n = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      n += t->gameObject().name().rfind("BlackHole", 0) == 0;
    return n;
  }
};

}  // namespace

TEST_F(PetFollower, EasesFasterTheFurtherItLags) {
  struct Case {
    const char* name;
    float lag;
    float rate;
  } cases[] = {
      {"far behind", 6.0f, 4.0f},
      {"exactly the full-rate lag", 3.0f, 4.0f},
      {"half of it", 1.5f, 2.0f},
      {"at the point", 0.0f, 0.0f},
  };
  SceneObject* point = SceneObject::Create("Point");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    point->transform().SetPosition(Vector3(c.lag, 0, 0));
    PetUnit* pet = BarePet(Vector3::zero);
    pet->InitFollowPoint(&point->transform(), false);
    Step();
    EXPECT_NEAR(pet->curveSpeed, c.rate, 1e-5f);
    // One frame moves it by the rate × dt share of the lag.
    EXPECT_NEAR(pet->transform().position().x, c.lag * c.rate * kDt, 1e-5f);
    EXPECT_FLOAT_EQ(pet->transform().position().y, 0.0f);
    engine::Destroy(&pet->gameObject());
  }
}

TEST_F(PetFollower, TurnsTowardsThePointAndJumpsWhenTold) {
  SceneObject* point = SceneObject::Create("Point");
  point->transform().SetPositionAndRotation(Vector3(2, 0, 1), Quaternion::Euler(0, 90, 0));
  PetUnit* pet = BarePet(Vector3::zero);
  pet->InitFollowPoint(&point->transform(), false);
  Step(60);
  // A second of frames turns it most of the way, never past the point's rotation, and halves
  // the lag at least.
  const float turned = pet->transform().eulerAngles().y;
  EXPECT_GT(turned, 45.0f);
  EXPECT_LT(turned, 90.0f);
  EXPECT_LT(Vector3::Distance(pet->transform().position(), point->transform().position()), 1.0f);
  pet->InitFollowPoint(&point->transform(), true);
  EXPECT_EQ(pet->transform().position(), point->transform().position());
  EXPECT_NEAR(pet->transform().eulerAngles().y, 90.0f, 0.01f);
  // A pet made with a point already set starts there.
  SceneObject* o = SceneObject::Create("Other");
  PetUnit* other = o->AddComponent<PetUnit>();
  other->followPoint = &point->transform();
  Step();
  EXPECT_EQ(other->transform().position(), point->transform().position());
}

TEST_F(PetFollower, ASellingPetSellsEveryTwentySecondsFromTheLastEntry) {
  PlayerController* player = PlayerWith("Seller");
  ASSERT_TRUE(player->m_Pet);
  EXPECT_EQ(player->m_Pet->followPoint.get(), player->m_PetPoint.get());
  player->AddSuckMass(10.0f);
  player->SetInRoom(true);
  Seconds(10.0f);
  // Entering again restarts the wait.
  player->SetInRoom(true);
  Seconds(19.9f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 10.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 7.0f);
  // The amount is read at each sale: a level bought in between counts.
  PetManager::Instance()->AddPetAutoSellLv("Seller");
  Seconds(20.0f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 2.0f);
  // An empty bag sells nothing and the routine goes on.
  Seconds(20.0f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 0.0f);
  player->AddSuckMass(6.0f);
  Seconds(20.0f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 1.0f);
  // Leaving the room stops the work.
  player->SetInRoom(false);
  Seconds(25.0f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 1.0f);
  EXPECT_EQ(Holes(), 0);
}

TEST_F(PetFollower, APetWithAPeriodDropsBlackHolesAndOneWithBothOnlySells) {
  PlayerController* player = PlayerWith("Hole");
  player->SetInRoom(true);
  Seconds(3.9f);
  EXPECT_EQ(Holes(), 0);
  Seconds(0.2f);
  EXPECT_EQ(Holes(), 1);
  Seconds(4.0f);
  EXPECT_EQ(Holes(), 2);
  player->SetInRoom(false);
  Seconds(8.0f);
  EXPECT_EQ(Holes(), 2);

  PetManager::Instance()->AddPet("Both");
  PetManager::Instance()->SetUse("Both");
  Step();
  player->AddSuckMass(10.0f);
  player->SetInRoom(true);
  Seconds(20.1f);
  EXPECT_FLOAT_EQ(player->TotalSuckMass, 8.0f);
  EXPECT_EQ(Holes(), 2);
}
