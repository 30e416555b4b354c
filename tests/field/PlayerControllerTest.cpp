// The player: speed from the joystick's drag length, the vertical motion kept by each physics step,
// the upgrade walk and its early end (standing still afterwards), the bag content's clamp, the
// skin fallback, the bag's look by fill and bag level, and the worn skin's clothes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/RegionAttachment.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Slot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"
#include "field/BagUnit.h"
#include "field/RoleUnit.h"
#include "field/VacuumUnit.h"
#include "native/KTSound2D.h"
#include "state/GameSetting.h"
#include "state/VacuumSetting.h"
#include "tests/field/FieldFixture.h"

using engine::Vector3;

namespace {

class Player : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    input_ = AddInput();
    Floor();
    player_ = AddPlayer();
    Step();
    pointer_ = engine::Input::UseScripted();
  }
  engine::Rigidbody& Body() { return *player_->m_Rigidbody; }
  bool Suction() const {
    return player_->m_Vacuum && player_->m_Vacuum->rootDetect &&
           player_->m_Vacuum->rootDetect->gameObject().activeInHierarchy();
  }

  InputManager* input_ = nullptr;
  PlayerController* player_ = nullptr;
  std::shared_ptr<engine::ScriptedInput> pointer_;
};

}  // namespace

TEST_F(Player, SpeedFollowsTheDragLengthUpToTheRadius) {
  const float radius = GameSetting::JoyStickRadius();
  const float top = player_->maxSpeed;
  ASSERT_GT(top, 0.0f);
  struct Case {
    float drag;  // in joystick radii
    float speed;  // in maxSpeed
  } cases[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
  pointer_->Press({300, 300});
  Step();
  for (const Case& c : cases) {
    Body().SetVelocity(Vector3(1, 0, 1));
    pointer_->MoveTo({300 + c.drag * radius, 300});
    Step();
    EXPECT_NEAR(player_->targetSpeed, c.speed * top, 1e-4f) << c.drag;
    if (c.drag == 0.0f) {
      // A zero drag stops the player at once instead of keeping the last speed.
      EXPECT_EQ(Body().velocity().x, 0.0f);
      EXPECT_EQ(Body().velocity().z, 0.0f);
    }
  }
  // Held to the right for a while, the body turns to world +x (screen right).
  pointer_->MoveTo({300 + radius, 300});
  Step(120);
  EXPECT_GT(Vector3::Dot(player_->transform().forward(), Vector3::right), 0.99f);
  pointer_->Release();
  Step();
  EXPECT_EQ(player_->targetSpeed, 0.0f);
}

TEST_F(Player, PhysicsStepReplacesHorizontalMotionAndKeepsVertical) {
  player_->targetSpeed = 2.0f;
  Body().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  Body().SetVelocity(Vector3(5, -3, 5));
  player_->FixedUpdate();
  const Vector3 v = Body().velocity();
  EXPECT_NEAR(v.x, 2.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  EXPECT_EQ(v.y, -3.0f);
}

TEST_F(Player, UpgradeWalkMovesTheBodyAndShowsSuctionAtTheEnd) {
  auto* spot = engine::SceneObject::Create("Point");
  spot->transform().SetPosition(Vector3(2, 0.05f, 0));
  spot->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  player_->SetUpgradeMode(true, &spot->transform());
  Step(5);
  // While walking, the physics steps leave the velocity alone.
  Body().SetVelocity(Vector3(0.5f, 0, 0));
  player_->FixedUpdate();
  EXPECT_EQ(Body().velocity().x, 0.5f);
  EXPECT_FALSE(Suction());
  Step(60);
  EXPECT_NEAR(Body().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(Vector3::Dot(player_->transform().forward(), Vector3::back), 1.0f, 1e-3f);
  EXPECT_EQ(player_->targetSpeed, 0.0f);
  EXPECT_TRUE(Suction());
  player_->SetUpgradeMode(false, nullptr);
  EXPECT_FALSE(Suction());
  EXPECT_FALSE(player_->b_IsUpgrade);

  // Ended before it arrives: the walk stops and the suction stays off.
  spot->transform().SetPosition(Vector3(-4, 0.05f, 0));
  player_->SetUpgradeMode(true, &spot->transform());
  Step(3);
  player_->SetUpgradeMode(false, nullptr);
  const Vector3 stopped = Body().position();
  Step(60);
  EXPECT_GT(stopped.x, -3.5f);
  // The player stands where the walk ended: no speed is left over to drift on in any direction.
  EXPECT_EQ(player_->targetSpeed, 0.0f);
  EXPECT_NEAR(Body().position().x, stopped.x, 0.05f);
  EXPECT_NEAR(Body().position().z, stopped.z, 0.05f);
  EXPECT_NEAR(Body().velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(Body().velocity().z, 0.0f, 1e-4f);
  EXPECT_FALSE(Suction());
}

TEST_F(Player, BagContentIsClampedAtZeroAndReportsTheAppliedChange) {
  float seen = 99;
  EXPECT_EQ(player_->AddSuckMass(7.0f, [&](float d) { seen = d; }), 7.0f);
  EXPECT_EQ(seen, 7.0f);
  EXPECT_EQ(player_->AddSuckMass(-10.0f, [&](float d) { seen = d; }), -7.0f);
  EXPECT_EQ(seen, -7.0f);
  EXPECT_EQ(player_->TotalSuckMass, 0.0f);
}

TEST_F(Player, UnknownSavedSkinWearsTheDefaultSkin) {
  struct Case {
    const char* saved;
    const char* worn;
    bool advanced;
  } cases[] = {{"Role02", "Role02", false}, {"RoleThatNoTableKnows", "Role01", false}, {"", "Role01", false},
               {"Role04", "Role04", true}};
  for (const Case& c : cases) {
    SkinManager::Instance()->m_SkinOwn.UseSkin = c.saved;
    player_->UpdateSkin();
    ASSERT_TRUE(player_->m_Role) << c.saved;
    EXPECT_EQ(player_->m_Role->gameObject().name().rfind(c.worn, 0), 0u) << c.saved;
    EXPECT_EQ(player_->IsAdvancedSkin, c.advanced) << c.saved;
    // Every skin comes with a vacuum: its own (advanced) or the model in use.
    EXPECT_TRUE(player_->m_Vacuum) << c.saved;
    Step();
  }
}

TEST_F(Player, TheWornSkinDressesTheCharactersClothes) {
  // What a clothes slot of the worn character shows: the region of its picture.
  auto shows = [this](const char* slot) -> std::string {
    if (!player_->m_Role) return "no role";
    auto* clothes = player_->m_Role->gameObject().GetComponentInChildren<engine::SkeletonRenderer>();
    if (!clothes || !clothes->skeleton()) return "no clothes";
    auto picture = std::dynamic_pointer_cast<engine::RegionAttachment>(clothes->skeleton()->FindSlot(slot)->attachment());
    return picture && picture->region ? picture->region->name : "undressed";
  };
  SkinManager::Instance()->SetUseSkinNoSave("Role02");
  Step();
  EXPECT_EQ(shows("hat"), "Role02_hat");
  EXPECT_EQ(shows("shirt"), "Role02_shirt");
  // Trying a skin on in the wardrobe rebuilds the character, dressed in that skin; a slot the
  // skin leaves out is cleared rather than keeping the setup picture.
  SkinManager::Instance()->SetUseSkinNoSave("Role03");
  Step();
  EXPECT_EQ(shows("shirt"), "Role03_shirt");
  EXPECT_EQ(shows("hat"), "clothes000");
}

namespace {
int Played(const std::string& clip) {
  const auto counts = engine::AudioSystem::Get().mixer().PlayCounts();
  auto it = counts.find(clip);
  return it == counts.end() ? 0 : it->second;
}
int Steps() { return Played("walk1") + Played("walk2") + Played("walk3") + Played("walk4"); }
}  // namespace

TEST_F(Player, WalkingSwingsTheLegsAndSoundsAStepAtEachFootOutsideRooms) {
  // The sound library the start-up brings.
  engine::SceneObject::Create("_BZLibraryEngine_")->AddComponent<KTSound2D>();
  ASSERT_TRUE(player_->m_Role);
  engine::Transform* leg = player_->m_Role->transform().Find("LegL");
  ASSERT_NE(leg, nullptr);
  pointer_->Press({300, 300});
  Step();
  pointer_->MoveTo({300 + GameSetting::JoyStickRadius(), 300});
  float swing = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Step();
    const float x = leg->localEulerAngles().x;
    swing = std::max(swing, std::min(x, 360.0f - x));
  }
  // Two seconds at full speed: a step at each foot every 0.3 s.
  EXPECT_GT(swing, 20.0f);
  EXPECT_GE(Steps(), 6);
  EXPECT_LE(Steps(), 7);

  // Inside a room the hum of the vacuum takes over: no steps.
  player_->SetInRoom(true);
  const int before = Steps();
  Step(60);
  EXPECT_EQ(Steps(), before);

  // Standing still, the legs come back to rest and no step sounds.
  player_->SetInRoom(false);
  pointer_->Release();
  Step(30);
  const int still = Steps();
  Step(60);
  EXPECT_EQ(Steps(), still);
  EXPECT_NEAR(leg->localEulerAngles().x, 0.0f, 0.01f);
}

TEST_F(Player, CleanModeStartsTheVacuumSoundsAndTheHumFadesInAndStopsWithIt) {
  ASSERT_TRUE(player_->m_Vacuum);
  VacuumUnit& vacuum = *player_->m_Vacuum;
  ASSERT_TRUE(vacuum.audioStart);
  ASSERT_TRUE(vacuum.audioDoing);
  // Built and parked outside clean mode, the vacuum is silent.
  Step(10);
  EXPECT_EQ(Played("suckin"), 0);
  EXPECT_EQ(Played("vacuum"), 0);
  EXPECT_FALSE(vacuum.audioDoing->isPlaying());

  player_->SetCleanMode(true);
  Step();
  EXPECT_EQ(Played("suckin"), 1);
  EXPECT_EQ(Played("vacuum"), 1);
  EXPECT_TRUE(vacuum.audioDoing->isPlaying());
  EXPECT_TRUE(vacuum.audioDoing->loop);
  EXPECT_LT(vacuum.audioDoing->volume, 0.2f);
  Step(60);
  EXPECT_FLOAT_EQ(vacuum.audioDoing->volume, 0.2f);
  EXPECT_TRUE(vacuum.audioDoing->isPlaying());

  player_->SetCleanMode(false);
  EXPECT_FALSE(vacuum.audioDoing->isPlaying());
  EXPECT_FALSE(vacuum.audioStart->isPlaying());
  // The next room starts them again.
  player_->SetCleanMode(true);
  Step();
  EXPECT_EQ(Played("suckin"), 2);
  EXPECT_EQ(Played("vacuum"), 2);
}

TEST_F(Player, TheBagShowsItsFillGrownByTheBagLevel) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int rows = static_cast<int>(VacuumSetting::Instance()->BagSizeLv.size());
  ASSERT_GT(rows, 1);
  BagUnit* bag = player_->m_Role->m_Bag.get();
  ASSERT_NE(bag, nullptr);
  struct Case {
    int level;
    float fill;  // of the upgrade's bag size
  } cases[] = {{0, 0.5f}, {rows - 1, 1.0f}, {0, 2.0f}, {3, 0.0f}};
  for (const Case& c : cases) {
    data->SetBagLv(c.level);
    player_->AddSuckMass(c.fill * static_cast<float>(data->BagSize()) - player_->TotalSuckMass);
    const float expected = static_cast<float>(c.level + 1) / static_cast<float>(rows) * 100.0f * c.fill;
    EXPECT_NEAR(bag->GetBlendShapeWeight(), expected, 1e-3f) << c.level << " " << c.fill;
  }

  // An advanced skin fills its balls one by one and shows the next one's share on the bag.
  data->SetBagLv(0);
  SkinManager::Instance()->SetUseSkin("Role04");
  Step();
  ASSERT_TRUE(player_->IsAdvancedSkin);
  RoleUnit* role = player_->m_Role.get();
  ASSERT_EQ(role->BagBalls.size(), 3u);
  player_->AddSuckMass(25.0f - player_->TotalSuckMass);  // 25 of 30: two balls and half the third
  EXPECT_TRUE(role->BagBalls[0]->activeSelf());
  EXPECT_TRUE(role->BagBalls[1]->activeSelf());
  EXPECT_FALSE(role->BagBalls[2]->activeSelf());
  ASSERT_NE(role->m_Bag.get(), nullptr);
  EXPECT_NEAR(role->m_Bag->GetBlendShapeWeight(), 50.0f, 1e-3f);
}

TEST_F(Player, TheBagSwellsOnScreenWithItsFill) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int rows = static_cast<int>(VacuumSetting::Instance()->BagSizeLv.size());
  BagUnit* bag = player_->m_Role->m_Bag.get();
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(bag->SkinMesh.get(), nullptr);
  engine::Transform& mesh = bag->SkinMesh->transform();
  const Vector3 authored = mesh.localScale();
  // The renderer draws no blend shapes: the mesh itself grows by the weight, up to a cap.
  struct Case {
    int level;
    float fill;
    float size;  // drawn size over the authored one
  } cases[] = {{rows - 1, 0.0f, 1.0f},
               {rows - 1, 0.5f, 1.5f},
               {rows - 1, 1.0f, 2.0f},
               {rows - 1, 4.0f, 1.0f + BagUnit::kMaxShownWeight / 100.0f},
               {0, 1.0f, 1.0f + 1.0f / static_cast<float>(rows)},
               {rows - 1, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    data->SetBagLv(c.level);
    player_->AddSuckMass(c.fill * static_cast<float>(data->BagSize()) - player_->TotalSuckMass);
    EXPECT_NEAR(mesh.localScale().x, authored.x * c.size, 1e-3f) << c.level << " " << c.fill;
    EXPECT_NEAR(mesh.localScale().y, authored.y * c.size, 1e-3f) << c.level << " " << c.fill;
    EXPECT_NEAR(mesh.localScale().z, authored.z * c.size, 1e-3f) << c.level << " " << c.fill;
  }
}
