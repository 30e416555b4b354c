// Easing curves, tween timing (delay, time scale, unscaled time, loops), ids, targets and awaiting.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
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

// Checks the curves in three passes: a tolerance check of the whole table, an equality check of
// chosen ends, and a few points away from 0, 0.5 and 1. SCOPED_TRACE puts the curve's name into a
// failure message, since the loops share their EXPECT lines.
TEST(Easing, CurveTable) {
  // Every curve at both ends and half way; the ends of the guarded curves are exact.
  struct Row {
    Ease ease;
    float at0, atHalf, at1;
  };
  // In each In/Out pair the two half-way values add up to 1, because Out is In mirrored: Out(t) =
  // 1 - In(1 - t). InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 = 0.75. Elastic and back
  // leave the 0..1 range on purpose, so a clamp in Evaluate would fail here.
  const Row rows[] = {
      {Ease::Linear, 0, 0.5f, 1},
      {Ease::InSine, 0, 0.29289322f, 1},   {Ease::OutSine, 0, 0.70710678f, 1},   {Ease::InOutSine, 0, 0.5f, 1},
      {Ease::InQuad, 0, 0.25f, 1},         {Ease::OutQuad, 0, 0.75f, 1},         {Ease::InOutQuad, 0, 0.5f, 1},
      {Ease::InCubic, 0, 0.125f, 1},       {Ease::OutCubic, 0, 0.875f, 1},       {Ease::InOutCubic, 0, 0.5f, 1},
      {Ease::InQuart, 0, 0.0625f, 1},      {Ease::OutQuart, 0, 0.9375f, 1},      {Ease::InOutQuart, 0, 0.5f, 1},
      {Ease::InQuint, 0, 0.03125f, 1},     {Ease::OutQuint, 0, 0.96875f, 1},     {Ease::InOutQuint, 0, 0.5f, 1},
      {Ease::InExpo, 0, 0.03125f, 1},      {Ease::OutExpo, 0, 0.96875f, 1},      {Ease::InOutExpo, 0, 0.5f, 1},
      {Ease::InCirc, 0, 0.13397460f, 1},   {Ease::OutCirc, 0, 0.86602540f, 1},   {Ease::InOutCirc, 0, 0.5f, 1},
      {Ease::InElastic, 0, -0.015625f, 1}, {Ease::OutElastic, 0, 1.015625f, 1},  {Ease::InOutElastic, 0, 0.5f, 1},
      {Ease::InBack, 0, -0.0876975f, 1},   {Ease::OutBack, 0, 1.0876975f, 1},    {Ease::InOutBack, 0, 0.5f, 1},
      {Ease::InBounce, 0, 0.234375f, 1},   {Ease::OutBounce, 0, 0.765625f, 1},   {Ease::InOutBounce, 0, 0.5f, 1},
  };
  // Ties the table to the enum: a curve added to Ease and counted in kCount fails here until it
  // gets a row. It is an ASSERT, so the test stops at once.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(Easing::kCount));
  for (const Row& r : rows) {
    SCOPED_TRACE(Easing::Name(r.ease));
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.0f), r.at0, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.5f), r.atHalf, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(r.ease, 1.0f), r.at1, 1e-6f);
  }
  for (Ease e : {Ease::InExpo, Ease::InOutExpo, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
  }
  // These two are held to equality only at 1; their start is covered by the tolerance check above.
  EXPECT_EQ(Easing::Evaluate(Ease::OutExpo, 1.0f), 1.0f);
  EXPECT_EQ(Easing::Evaluate(Ease::OutBounce, 1.0f), 1.0f);

  // Off the middle, where each half of the in-out curves shows.
  struct Point {
    Ease ease;
    float t, expected;
  };
  // Worked values: InOutQuad at 0.25 is 2 * 0.0625 = 0.125; InOutCubic at 0.75 is 1 - 0.5^3 / 2 =
  // 0.9375; OutCirc at 0.4 is sqrt(1 - 0.6^2) = 0.8.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},   {Ease::OutCirc, 0.4f, 0.8f},         {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(Easing::Name(p.ease));
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f);
  }
  // The back-out release overshoots 1 and settles.
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

namespace {

// Runs the engine at 0.1 s a frame, so the expected values below can be counted in steps: a 1 s
// tween takes ten. Changing that step changes nearly every number in these tests.
class Tweens : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(0.1);
    obj = SceneObject::Create("Box");
  }
  float X() const { return obj->transform().position().x; }
  // Not owned here. The test that destroys the box must not read it, or call X(), afterwards.
  SceneObject* obj = nullptr;
};

// An empty component; it exists to give the await test something to call StartRoutine on.
class Waiter : public Behaviour {
  NZ_COMPONENT(Waiter, Behaviour)
};
NZ_DEFINE_COMPONENT(Waiter) {}

// Takes op by value so the coroutine's own frame keeps the operation alive while it is suspended.
// The frame number goes out through a reference, so the caller's int must outlive the routine.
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
  // Creating the tween does not move the box; the first change comes with the first Step.
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Step(5);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  Step(5);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  // The callback runs within the tenth frame, the same one that lands the value, not a frame
  // later.
  EXPECT_EQ(completedAt, 10);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, DelaysAndTimeScaleZero) {
  auto scaled = Tween::LocalMove(&obj->transform(), Vector3(1, 0, 0), 0.5f)->SetDelay(0.3f)->SetEase(Ease::Linear);
  float value = 0.0f;
  auto unscaled = Tween::Value(0, 1, 0.5f, [&](float v) { value = v; })->SetDelay(0.3f)->SetUpdate(true)->SetEase(Ease::Linear);
  // Set before the first Step, so the scaled tween gets no time at all. The 20 frames are 2 s of
  // unscaled time, well over the 0.3 + 0.5 s the other tween needs.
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
  // Three frames into a 0.5 s run: 0.3 / 0.5 = 0.6. The frame that ended the delay added nothing
  // to the run.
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
  // Half of the 0.2 s run from the captured start: 2 + (4 - 2) * 0.5 = 3. A start taken at
  // creation would give 0 + 4 * 0.5 = 2.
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
  // Kill returns how many tweens it ended. Both share the id, and the one with a delay counts too.
  // Without the second argument the completion callback is not run.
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
  // Starts as true, so the test also fails if the callback is not run at all.
  bool stillTweening = true;
  Tween::Scale(&obj->transform(), 2.0f, 0.2f)->SetId("pulse")->OnComplete([&] {
    stillTweening = Tween::IsTweening("pulse");
  });
  Step(3);
  EXPECT_FALSE(stillTweening);
}

TEST_F(Tweens, TweensDieWithTheirTargetAndRoutinesAwaitThem) {
  // The routines live on a separate object, so destroying the box ends the tween but not the
  // routines waiting on it.
  auto* host = SceneObject::Create("Host")->AddComponent<Waiter>();
  auto doomed = Tween::Move(&obj->transform(), Vector3(5, 0, 0), 1.0f);
  int doomedAt = -1, finishedAt = -1;
  host->StartRoutine(AwaitTween(doomed->WaitForCompletion(), doomedAt));
  // A null setter is allowed: the tween then serves as a plain 0.3 s timer.
  auto fine = Tween::Value(0, 1, 0.3f, nullptr);
  host->StartRoutine(AwaitTween(fine->WaitForCompletion(), finishedAt));
  Step(2);
  Destroy(obj);
  Step(5);
  EXPECT_FALSE(doomed->IsActive());
  // Neither active nor complete marks a tween that was killed. Its waiter still has to resume, or
  // the routine would hang for good.
  EXPECT_FALSE(doomed->IsComplete());
  EXPECT_GT(doomedAt, 0);
  // Completed in frame 3's animation phase; the routine resumes in the next routine pass.
  EXPECT_EQ(finishedAt, 4);
}

TEST_F(Tweens, LoopsRestartAndYoyo) {
  std::vector<float> restart, yoyo;
  Tween::Value(0, 1, 0.2f, [&](float v) { restart.push_back(v); })->SetEase(Ease::Linear)->SetLoops(2);
  Tween::Value(0, 1, 0.2f, [&](float v) { yoyo.push_back(v); })->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  // Two loops of 0.2 s take four frames; the other two show that a finished tween makes no more
  // callbacks.
  Step(6);
  // When the first loop ends, Restart reports the new loop's start, 0, and not the 1 it just
  // reached. Only the last loop reports its end value.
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
  // The function gets progress as 0..1 and turns it into two stairs. After one frame t = 0.25
  // gives floor(0.5) / 2 = 0; after three t = 0.75 gives floor(1.5) / 2 = 0.5, hence 5.
  Tween::Value(0, 10, 0.4f, [&](float v) { value = v; })->SetEase([](float t) { return std::floor(t * 2.0f) / 2.0f; });
  Step(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(value, 5.0f);
}
