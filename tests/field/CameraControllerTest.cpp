// The camera rig: rigid and smoothed following, the clip owning the view while it plays, the
// unlock showcase's timeline (the tutorial's, with the joystick blocked, and the one armed for the
// end of the level-start clip), and what each view-mode setter changes and keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "field/CameraController.h"
#include "state/GameSetting.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIGamePlay.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

class CameraRig : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    input_ = AddInput();
    Floor();
    player_ = AddPlayer(Vector3(0, 0.05f, 0));
    SceneObject* rig = SceneObject::Create("CameraRig");
    auto* clips = rig->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    clips->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Camera_Start"));
    clips->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Camera_Run"));
    rig_ = rig->AddComponent<CameraController>();
    rig_->CameraAni = clips;
    camera_ = SceneObject::Create("Main Camera", &rig->transform())->AddComponent<engine::Camera>();
    rig_->mainCamera = camera_;
    target_ = &SceneObject::Create("Target")->transform();
    target_->SetPosition(Vector3(10, 0, 20));
    machine_ = &SceneObject::Create("Machine")->transform();
    machine_->SetPosition(Vector3(-30, 0, 2));
    Step();
  }

  Vector3 Goal() const { return rig_->target->position() + rig_->targetDir; }
  float Fov() const { return camera_->fieldOfView; }
  Quaternion Rotation() const { return camera_->transform().localRotation(); }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  InputManager* input_ = nullptr;
  PlayerController* player_ = nullptr;
  CameraController* rig_ = nullptr;
  engine::Camera* camera_ = nullptr;
  Transform* target_ = nullptr;
  Transform* machine_ = nullptr;
};

}  // namespace

TEST_F(CameraRig, FirstFrameTakesTheFollowValuesAndFollowsRigidly) {
  EXPECT_FALSE(rig_->IsLerp);
  EXPECT_EQ(rig_->targetDir, GameSetting::CameraFollowDir());
  EXPECT_EQ(Rotation(), Quaternion::Euler(GameSetting::CameraFollowAngle()));
  EXPECT_FLOAT_EQ(Fov(), GameSetting::CameraDefaultFOV());
  // Rigid: at the goal in the same frame, with the target values applied as they are.
  rig_->SetTarget(target_);
  rig_->targetFOV = 25.0f;
  Step();
  EXPECT_EQ(rig_->transform().position(), Goal());
  EXPECT_FLOAT_EQ(Fov(), 25.0f);
  target_->SetPosition(Vector3(-5, 0, 3));
  Step();
  EXPECT_EQ(rig_->transform().position(), Goal());
  // No target: the rig stays where it is.
  rig_->SetTarget(nullptr);
  const Vector3 at = rig_->transform().position();
  target_->SetPosition(Vector3(50, 0, 50));
  Step(10);
  EXPECT_EQ(rig_->transform().position(), at);
}

TEST_F(CameraRig, SmoothedFollowDampsTowardTheGoalAndBlendsTheView) {
  rig_->SetTarget(target_);
  rig_->IsLerp = true;
  rig_->targetFOV = 20.0f;
  const Quaternion aim = Quaternion::Euler(Vector3(10, 30, 0));
  rig_->targetRotation = aim;
  const float fov0 = Fov();
  const Quaternion rot0 = Rotation();
  float distance = (rig_->transform().position() - Goal()).magnitude();
  Step();
  const float dt = engine::Time::smoothDeltaTime();
  // One frame blends by the frame time times the view speeds.
  EXPECT_FLOAT_EQ(Fov(), engine::Mathf::Lerp(fov0, 20.0f, dt * GameSetting::CameraFOVSpeed()));
  EXPECT_EQ(Rotation(), Quaternion::Lerp(rot0, aim, dt * rig_->targetSpeed));
  // The position approaches the goal frame by frame, never faster than the follow speed.
  for (int frame = 0; frame < 120; ++frame) {
    const Vector3 before = rig_->transform().position();
    Step();
    const float now = (rig_->transform().position() - Goal()).magnitude();
    EXPECT_LE(now, distance + 1e-4f) << frame;
    EXPECT_LE((rig_->transform().position() - before).magnitude(), rig_->targetSpeed * dt * 1.01f) << frame;
    distance = now;
  }
  StepSeconds(6);
  EXPECT_LT((rig_->transform().position() - Goal()).magnitude(), 0.05f);
  EXPECT_NEAR(Fov(), 20.0f, 0.05f);
}

TEST_F(CameraRig, WhileAClipPlaysItOwnsTheViewAndThePositionKeepsFollowing) {
  rig_->SetTarget(target_);
  rig_->targetFOV = 33.0f;
  rig_->PlayLevelStartAnimation();
  StepSeconds(0.2f);
  ASSERT_TRUE(rig_->CameraAni->IsPlaying("Camera_Start"));
  target_->SetPosition(Vector3(4, 0, 8));
  Step();
  EXPECT_EQ(rig_->transform().position(), Goal());
  // The clip's zoom, not the rig's target value.
  const float clipFov = Fov();
  EXPECT_GT(clipFov, 40.0f);
  EXPECT_NE(clipFov, 33.0f);
  // Its events set the player down and hand play over: smoothed following of the player's root.
  // In the frame the clip ends, the blend toward the target value starts from the clip's last value.
  for (int frame = 0; frame < 120 && rig_->CameraAni->isPlaying(); ++frame) Step();
  EXPECT_FALSE(rig_->CameraAni->isPlaying());
  EXPECT_TRUE(rig_->IsLerp);
  EXPECT_EQ(rig_->target.get(), player_->m_Root.get());
  EXPECT_NEAR(Fov(), engine::Mathf::Lerp(40.0f, 33.0f, engine::Time::smoothDeltaTime() * GameSetting::CameraFOVSpeed()),
              1e-3f);
}

TEST_F(CameraRig, GuidedShowcaseFliesToTheObjectAndBackWithTheJoystickBlocked) {
  rig_->SetTarget(player_->m_Root.get());
  std::vector<std::string> heard;
  rig_->SetShowUnlockGuide(machine_, [&] { heard.push_back(input_->b_IsBlockInput ? "over, blocked" : "over, free"); });
  EXPECT_TRUE(input_->b_IsBlockInput);
  EXPECT_EQ(rig_->target.get(), machine_);
  EXPECT_FLOAT_EQ(rig_->targetFOV, CameraController::kShowcaseFOV);
  // A timeline on the fixed frame clock: the rigid rig arrives at once, stays 2 s, turns back to
  // the player and ends 0.5 s later; the callback runs before the joystick is released.
  struct Moment {
    float at;
    Transform* target;
    bool blocked;
    std::size_t heard;
  } timeline[] = {
      {1.9f, machine_, true, 0},
      {2.2f, player_->m_Root.get(), true, 0},
      {2.5f, player_->m_Root.get(), true, 0},
      {2.8f, player_->m_Root.get(), false, 1},
      {6.0f, player_->m_Root.get(), false, 1},
  };
  float now = 0.0f;
  for (const Moment& m : timeline) {
    StepSeconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(rig_->target.get(), m.target);
    EXPECT_EQ(input_->b_IsBlockInput, m.blocked);
    EXPECT_EQ(heard.size(), m.heard);
  }
  EXPECT_EQ(heard, std::vector<std::string>{"over, blocked"});
  EXPECT_FLOAT_EQ(rig_->targetFOV, GameSetting::CameraDefaultFOV());
  EXPECT_FALSE(rig_->unlockTarget);
  EXPECT_FALSE(rig_->IsShowingUnlock());
}

TEST_F(CameraRig, ShowcaseWaitsUntilTheSmoothedViewArrives) {
  rig_->SetTarget(player_->m_Root.get());
  rig_->IsLerp = true;
  // Far away: the smoothed rig takes a while at its follow speed, and the 2 s count from arrival.
  machine_->SetPosition(Vector3(-60, 0, 0));
  bool over = false;
  rig_->SetShowUnlockGuide(machine_, [&] { over = true; });
  StepSeconds(4.0f);
  EXPECT_EQ(rig_->target.get(), machine_);
  EXPECT_FALSE(over);
  StepSeconds(6.0f);
  EXPECT_TRUE(over);
  EXPECT_FALSE(input_->b_IsBlockInput);
}

TEST_F(CameraRig, ShowcaseArmedForTheEndOfTheStartClipRunsOnceThenOpensTheInPlayScreen) {
  AddWindows();
  GameManager* level = AddLevel(3);
  (void)level;
  Step();
  int starts = 0;
  rig_->SetShowUnlockTargetOnAnimationOver(machine_, [&] {
    ++starts;
    // The showcase's first step has run: the view already heads for the object.
    EXPECT_EQ(rig_->target.get(), machine_);
  });
  rig_->StartAnimationOver();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(rig_->IsLerp);
  EXPECT_EQ(UIGamePlay::Instance(), nullptr);
  StepSeconds(12.0f);
  EXPECT_EQ(rig_->target.get(), player_->m_Root.get());
  EXPECT_NE(UIGamePlay::Instance(), nullptr);
  EXPECT_FALSE(rig_->unlockTarget);
  EXPECT_FALSE(rig_->onShowUnlockStart);
  // The next level start hands over at once.
  UIGamePlay::Instance()->Close();
  Step();
  rig_->StartAnimationOver();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(rig_->target.get(), player_->m_Root.get());
}

TEST_F(CameraRig, ViewModeSettersChangeTheirValuesAndKeepTheRest) {
  const Vector3 follow = GameSetting::CameraFollowDir(), upgrade = GameSetting::CameraUpgradeDir();
  const Quaternion followAim = Quaternion::Euler(GameSetting::CameraFollowAngle());
  const Quaternion upgradeAim = Quaternion::Euler(GameSetting::CameraUpgradeAngle());
  const Vector3 petDir(2, 5, -4), petAngle(30, 15, 0);
  Transform* player = &player_->transform();
  struct Case {
    const char* name;
    std::function<void(CameraController&)> act;
    float fov;
    Vector3 dir;
    Quaternion aim;
    float speed;
    bool lerp;
    Transform* target;
  } cases[] = {
      {"clean on", [](CameraController& c) { c.SetCleanMode(true); }, GameSetting::CameraCleanFOV(), petDir,
       Quaternion::Euler(petAngle), 7.0f, true, target_},
      {"clean off", [](CameraController& c) { c.SetCleanMode(false); }, GameSetting::CameraDefaultFOV(), petDir,
       Quaternion::Euler(petAngle), 7.0f, true, target_},
      {"upgrade on", [](CameraController& c) { c.SetUpgradeMode(true); }, GameSetting::CameraUpgradeFOV(), upgrade,
       upgradeAim, 7.0f, true, target_},
      {"upgrade off", [](CameraController& c) { c.SetUpgradeMode(false); }, GameSetting::CameraDefaultFOV(), follow,
       followAim, 7.0f, true, target_},
      {"target view", [&](CameraController& c) { c.SetTargetViewMode(machine_, 5, 10, petDir, petAngle); }, 10, petDir,
       Quaternion::Euler(petAngle), 5.0f, true, machine_},
      {"forced target view", [&](CameraController& c) { c.SetTargetViewModeForce(machine_, 15, petDir, petAngle); },
       15, petDir, Quaternion::Euler(petAngle), 7.0f, false, machine_},
      {"default view", [](CameraController& c) { c.SetDefaultViewMode(false); }, GameSetting::CameraDefaultFOV(),
       follow, followAim, GameSetting::CameraFollowSpeed(), true, player},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A state unlike every outcome: a pet-like view of the target at speed 7, smoothed.
    rig_->SetTargetViewMode(target_, 7, 33, petDir, petAngle);
    rig_->IsLerp = true;
    c.act(*rig_);
    EXPECT_FLOAT_EQ(rig_->targetFOV, c.fov);
    EXPECT_EQ(rig_->targetDir, c.dir);
    EXPECT_EQ(rig_->targetRotation, c.aim);
    EXPECT_FLOAT_EQ(rig_->targetSpeed, c.speed);
    EXPECT_EQ(rig_->IsLerp, c.lerp);
    EXPECT_EQ(rig_->target.get(), c.target);
  }
  // Forced: the view jumps to the player at once instead of gliding.
  rig_->SetTargetViewMode(target_, 7, 33, petDir, petAngle);
  Step();
  rig_->SetDefaultViewMode(true);
  EXPECT_EQ(rig_->transform().position(), player->position() + follow);
  EXPECT_FLOAT_EQ(Fov(), GameSetting::CameraDefaultFOV());
  EXPECT_EQ(Rotation(), followAim);
}
