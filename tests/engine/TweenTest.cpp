// Easing curves, tween timing (delay, time scale, unscaled time, loops), ids, targets and awaiting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < Easing::kCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_EQ(Easing::Evaluate(Ease::InExpo, 0.0f), 0.0f);
  EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, 1.0f), 1.0f);
}

TEST(Easing, KnownMidValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},   {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuart, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397460f}, {Ease::OutCirc, 0.5f, 0.86602540f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

namespace {

class Tweens : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(0.1);
    obj = SceneObject::Create("Box");
  }
  float X() const { return obj->transform().position().x; }
  SceneObject* obj = nullptr;
};

class Waiter : public Behaviour {
  NZ_COMPONENT(Waiter, Behaviour)
};
NZ_DEFINE_COMPONENT(Waiter) {}

Routine AwaitTween(std::shared_ptr<AsyncOperation> op, int& frame) {
  co_await op;
  frame = Time::frameCount();
}

}  // namespace

TEST_F(Tweens, LinearMoveAdvancesFromTheNextFrameAndLandsExactly) {
  int completedAt = -1;
  Tween::Move(&obj->transform(), Vector3(10, 0, 0), 1.0f)->SetEase(Ease::Linear)->OnComplete([&] {
    completedAt = Time::frameCount();
  });
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Step(5);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  Step(5);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(completedAt, 10);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, DelaysAndTimeScaleZero) {
  auto scaled = Tween::LocalMove(&obj->transform(), Vector3(1, 0, 0), 0.5f)->SetDelay(0.3f)->SetEase(Ease::Linear);
  float value = 0.0f;
  auto unscaled = Tween::Value(0, 1, 0.5f, [&](float v) { value = v; })->SetDelay(0.3f)->SetUpdate(true)->SetEase(Ease::Linear);
  Time::SetTimeScale(0.0f);
  Step(20);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // scaled: frozen in its delay
  EXPECT_FALSE(scaled->IsStarted());
  EXPECT_FLOAT_EQ(value, 1.0f);  // unscaled: delay and run went on
  EXPECT_FALSE(unscaled->IsActive());
  Time::SetTimeScale(1.0f);
  Step(3);  // delay over, start captured
  EXPECT_TRUE(scaled->IsStarted());
  EXPECT_NEAR(X(), 0.0f, 1e-5f);
  Step(3);
  EXPECT_NEAR(X(), 0.6f, 1e-5f);
  Step(2);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_TRUE(scaled->IsComplete());
}

TEST_F(Tweens, StartValueIsTakenWhenTheDelayEnds) {
  Tween::Move(&obj->transform(), Vector3(4, 0, 0), 0.2f)->SetDelay(0.2f)->SetEase(Ease::Linear);
  Step();
  obj->transform().SetPosition(Vector3(2, 0, 0));  // moved during the delay
  Step();
  EXPECT_NEAR(X(), 2.0f, 1e-5f);
  Step();
  EXPECT_NEAR(X(), 3.0f, 1e-5f);
}

TEST_F(Tweens, KillByIdAndIsTweening) {
  int completions = 0;
  Tween::Scale(&obj->transform(), 0.8f, 0.1f)->SetId("common_button_rotate")->OnComplete([&] { ++completions; });
  Tween::Scale(&obj->transform(), 1.0f, 0.1f)->SetDelay(0.1f)->SetId("common_button_rotate");
  auto other = Tween::LocalMove(&obj->transform(), Vector3(0, 1, 0), 1.0f)->SetId(7);
  EXPECT_TRUE(Tween::IsTweening("common_button_rotate"));
  EXPECT_TRUE(Tween::IsTweening(7));
  EXPECT_FALSE(Tween::IsTweening("other"));
  EXPECT_EQ(Tween::Kill("common_button_rotate"), 2);
  EXPECT_FALSE(Tween::IsTweening("common_button_rotate"));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::Kill(7, true), 1);  // completing jumps to the end
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 1.0f);
  EXPECT_TRUE(other->IsComplete());
  Step(5);
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.0f);  // killed scales never ran
}

TEST_F(Tweens, OnCompleteSeesItsOwnIdNoLongerTweening) {
  bool stillTweening = true;
  Tween::Scale(&obj->transform(), 2.0f, 0.2f)->SetId("pulse")->OnComplete([&] {
    stillTweening = Tween::IsTweening("pulse");
  });
  Step(3);
  EXPECT_FALSE(stillTweening);
}

TEST_F(Tweens, TweensDieWithTheirTargetAndRoutinesAwaitThem) {
  auto* host = SceneObject::Create("Host")->AddComponent<Waiter>();
  auto doomed = Tween::Move(&obj->transform(), Vector3(5, 0, 0), 1.0f);
  int doomedAt = -1, finishedAt = -1;
  host->StartRoutine(AwaitTween(doomed->WaitForCompletion(), doomedAt));
  auto fine = Tween::Value(0, 1, 0.3f, nullptr);
  host->StartRoutine(AwaitTween(fine->WaitForCompletion(), finishedAt));
  Step(2);
  Destroy(obj);
  Step(5);
  EXPECT_FALSE(doomed->IsActive());
  EXPECT_FALSE(doomed->IsComplete());
  EXPECT_GT(doomedAt, 0);
  // Completed in frame 3's animation phase; the routine resumes in the next routine pass.
  EXPECT_EQ(finishedAt, 4);
}

TEST_F(Tweens, LoopsRestartAndYoyo) {
  std::vector<float> restart, yoyo;
  Tween::Value(0, 1, 0.2f, [&](float v) { restart.push_back(v); })->SetEase(Ease::Linear)->SetLoops(2);
  Tween::Value(0, 1, 0.2f, [&](float v) { yoyo.push_back(v); })->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  Step(6);
  const std::vector<float> expectRestart = {0.5f, 0.0f, 0.5f, 1.0f};
  const std::vector<float> expectYoyo = {0.5f, 1.0f, 0.5f, 0.0f};
  ASSERT_EQ(restart.size(), expectRestart.size());
  ASSERT_EQ(yoyo.size(), expectYoyo.size());
  for (std::size_t i = 0; i < restart.size(); ++i) {
    EXPECT_NEAR(restart[i], expectRestart[i], 1e-5f) << i;
    EXPECT_NEAR(yoyo[i], expectYoyo[i], 1e-5f) << i;
  }
}

TEST_F(Tweens, CustomEaseFunctionPlugsIn) {
  float value = -1.0f;
  Tween::Value(0, 10, 0.4f, [&](float v) { value = v; })->SetEase([](float t) { return std::floor(t * 2.0f) / 2.0f; });
  Step(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(value, 5.0f);
}
