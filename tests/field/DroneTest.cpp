// The drone station: loading from the bag up to the drone's capacity with bricks in proportion,
// the three ways a load ends, the flight to the truck's sell point and the station's return.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "field/CarController.h"
#include "field/DroneUnit.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/VacuumSetting.h"
#include "tests/field/FieldFixture.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

class Drone : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ui_ = AddWindows();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Drone");
    config_->TrashSellPrice = 1;
    AddLevel(1, config_);
    Floor();
    player_ = AddPlayer(Vector3(0, 0.05f, 0));
    VacuumSetting::Instance()->BagSizeLv.at(0).value = 100;  // sale steps of 5
    VacuumSetting::Instance()->DroneSizeLv.at(0).value = 20;
    VacuumSetting::Instance()->DroneSpeedLv.at(0).value = 6.0f;

    SceneObject* car = SceneObject::Create("Car");
    car_ = car->AddComponent<CarController>();
    car_->PointSell = &SceneObject::Create("PointSell", &car->transform())->transform();
    car_->PointSell->SetPosition(Vector3(12, 0, 0));

    SceneObject* station = SceneObject::Create("DroneStation");
    station->transform().SetPosition(Vector3(0, 0, 0));
    drone_ = station->AddComponent<DroneUnit>();
    SceneObject* craft = SceneObject::Create("Drone", &station->transform());
    craft->transform().SetLocalPosition(Vector3(0, 0.3f, 0));
    drone_->DroneTrans = &craft->transform();
    SceneObject* box = SceneObject::Create("Box", &station->transform());
    drone_->BoxAnimator = box->AddComponent<engine::Animator>();
    for (int i = 0; i < 4; ++i) {
      SceneObject* brick = SceneObject::Create("Brick_" + std::to_string(i), &box->transform());
      brick->SetActive(false);
      drone_->BrickList.emplace_back(brick);
    }
    drone_->PointSell = &SceneObject::Create("PointSell", &box->transform())->transform();
    auto* anim = station->AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Drone_Start"));
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Drone_Reset"));
    drone_->RootAni = anim;
    Step();
  }
  engine::Collider& Body() { return *player_->GetComponent<engine::Collider>(); }
  int Bricks() const {
    int n = 0;
    for (const auto& b : drone_->BrickList) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  void StepUntilIdle(int limit = 2000) {
    for (int i = 0; i < limit && drone_->IsWorking(); ++i) Step();
  }

  UIManager* ui_ = nullptr;
  LevelConfig* config_ = nullptr;
  PlayerController* player_ = nullptr;
  CarController* car_ = nullptr;
  DroneUnit* drone_ = nullptr;
};

}  // namespace

TEST_F(Drone, LoadsUpToItsCapacityWithBricksInProportion) {
  const struct {
    const char* what;
    float bag;
    float loaded, left;
    int bricks;
  } cases[] = {
      {"a bag below the capacity empties, the box shows its share", 10, 10, 0, 2},
      {"a bag above the capacity stops at it, the rest stays", 33, 20, 13, 4},
      {"a bag of exactly the capacity", 20, 20, 0, 4},
  };
  for (const auto& c : cases) {
    player_->TotalSuckMass = 0;
    player_->AddSuckMass(c.bag);
    const int coins = GameData::GetCoin();
    drone_->OnTriggerEnter(Body());
    EXPECT_TRUE(drone_->b_IsSelling) << c.what;
    Step(30);
    EXPECT_FALSE(drone_->b_IsSelling) << c.what;
    EXPECT_TRUE(drone_->b_IsMove) << c.what;
    EXPECT_FLOAT_EQ(drone_->nowVolum, c.loaded) << c.what;
    EXPECT_FLOAT_EQ(player_->TotalSuckMass, c.left) << c.what;
    EXPECT_EQ(GameData::GetCoin() - coins, static_cast<int>(c.loaded)) << c.what;
    EXPECT_EQ(Bricks(), c.bricks) << c.what;
    // Busy: a new contact is ignored until it is back.
    drone_->OnTriggerExit(Body());
    drone_->OnTriggerEnter(Body());
    EXPECT_FALSE(drone_->b_IsSelling) << c.what;
    StepUntilIdle();
    EXPECT_FALSE(drone_->IsWorking()) << c.what;
    EXPECT_EQ(Bricks(), 0) << c.what;
    EXPECT_FALSE(drone_->BoxAnimator->GetBool("on")) << c.what;
  }
  // With an empty bag nothing starts.
  player_->TotalSuckMass = 0;
  drone_->OnTriggerEnter(Body());
  EXPECT_FALSE(drone_->IsWorking());
  // "sell" with action 3 and the fill ratio, once per load.
  auto sells = Tracked("sell");
  ASSERT_GE(sells.size(), 3u);
  EXPECT_EQ(Param<int>(sells[0], 0), 3);
  EXPECT_FLOAT_EQ(Param<float>(sells[0], 1), 0.1f);
}

TEST_F(Drone, WalkingAwayMidLoadSendsWhatItHas) {
  player_->AddSuckMass(15);
  drone_->OnTriggerEnter(Body());
  Step(2);  // the first step or two of 5
  const float loaded = drone_->nowVolum;
  ASSERT_GT(loaded, 0.0f);
  ASSERT_LT(loaded, 15.0f);
  drone_->OnTriggerExit(Body());
  EXPECT_FALSE(drone_->b_IsSelling);
  EXPECT_TRUE(drone_->b_IsMove);
  Step(30);
  EXPECT_FLOAT_EQ(drone_->nowVolum, loaded);
  EXPECT_FLOAT_EQ(player_->TotalSuckMass, 15.0f - loaded);
  StepUntilIdle();
  EXPECT_FALSE(drone_->IsWorking());
}

TEST_F(Drone, FliesStraightToTheSellPointAndComesBack) {
  // The sell point lies 2 above the drone's flight: the flight ends by passing it, level.
  car_->PointSell->SetPosition(Vector3(12, 5, 0));
  player_->AddSuckMass(5);
  drone_->OnTriggerEnter(Body());
  Step(3);
  ASSERT_TRUE(drone_->b_IsMove);
  // 0.5 s, the box closes, 1.2 s, the take-off clip: then the flight starts.
  Step(29);
  EXPECT_TRUE(drone_->BoxAnimator->GetBool("on"));
  float farthest = 0.0f, height = 0.0f;
  bool landedWhileWorking = false;
  for (int i = 0; i < 1200 && drone_->IsWorking(); ++i) {
    Step();
    const Vector3 p = drone_->DroneTrans->position();
    if (p.x > farthest) farthest = p.x, height = p.y;
    if (farthest > 1.0f && p.x < 0.01f) landedWhileWorking = true;
  }
  EXPECT_FALSE(drone_->IsWorking());
  // It reached the sell point's x (passing it by less than a frame's travel), at its own height.
  EXPECT_NEAR(farthest, 12.0f, 0.15f);
  EXPECT_NEAR(height, 3.0f, 0.01f);
  EXPECT_TRUE(landedWhileWorking);
  EXPECT_NEAR(drone_->DroneTrans->localPosition().y, 0.3f, 0.01f);
}
