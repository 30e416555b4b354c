// The easing curves: both ends of every curve, known values between them, values outside the
// enumeration, and the curves driving an engine tween.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "state/TweenEase.h"
#include "support/EngineFixture.h"

using E = TweenEase::EaseType;

namespace {
const E kAll[] = {E::Linear,     E::SineIn,     E::SineOut,      E::SineInOut,  E::QuadIn,      E::QuadOut,
                  E::QuadInOut,  E::CubicIn,    E::CubicOut,     E::CubicInOut, E::QuartIn,     E::QuartOut,
                  E::QuartInOut, E::QuintIn,    E::QuintOut,     E::QuintInOut, E::ExpoIn,      E::ExpoOut,
                  E::ExpoInOut,  E::CircIn,     E::CircOut,      E::CircInOut,  E::BackIn,      E::BackOut,
                  E::BackInOut,  E::ElasticIn,  E::ElasticOut,   E::ElasticInOut, E::BounceIn,  E::BounceOut,
                  E::BounceInOut};
}  // namespace

TEST(TweenEase, EveryCurveRunsFromZeroToOne) {
  for (E e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(TweenEase::Apply(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(TweenEase::Apply(e, 1.0f), 1.0f, 1e-6f);
  }
  // The guarded ends are exact.
  for (E e : {E::ExpoIn, E::ExpoInOut, E::ElasticIn, E::ElasticOut, E::ElasticInOut}) {
    EXPECT_EQ(TweenEase::Apply(e, 0.0f), 0.0f);
    EXPECT_EQ(TweenEase::Apply(e, 1.0f), 1.0f);
  }
  EXPECT_EQ(TweenEase::Apply(E::ExpoOut, 1.0f), 1.0f);
  EXPECT_EQ(TweenEase::Apply(E::BounceOut, 1.0f), 1.0f);
}

TEST(TweenEase, KnownValuesAndUnknownEases) {
  struct Row {
    E ease;
    float t, value, tolerance;
  };
  const Row rows[] = {
      {E::Linear, 0.3f, 0.3f, 0.0f},          {E::QuadOut, 0.5f, 0.75f, 0.0f},
      {E::QuadIn, 0.5f, 0.25f, 0.0f},         {E::CubicInOut, 0.25f, 0.0625f, 1e-7f},
      {E::QuartOut, 0.5f, 0.9375f, 1e-7f},    {E::QuintInOut, 0.75f, 0.984375f, 1e-6f},
      {E::SineInOut, 0.5f, 0.5f, 1e-6f},      {E::SineOut, 1.0f / 3.0f, 0.5f, 1e-6f},
      {E::ExpoIn, 0.5f, 0.03125f, 1e-7f},     {E::ExpoInOut, 0.5f, 0.5f, 1e-6f},
      {E::CircOut, 0.4f, 0.8f, 1e-6f},        {E::BackIn, 0.5f, -0.0876975f, 1e-6f},
      {E::BackOut, 0.5f, 1.0876975f, 1e-6f},  {E::BackInOut, 0.5f, 0.5f, 1e-6f},
      {E::BounceOut, 0.5f, 0.765625f, 1e-6f}, {E::BounceIn, 0.5f, 0.234375f, 1e-6f},
      {E::BounceInOut, 0.5f, 0.5f, 1e-6f},    {E::ElasticOut, 0.5f, 1.015625f, 1e-5f},
      {E::ElasticIn, 0.5f, -0.015625f, 1e-5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.ease));
    EXPECT_NEAR(TweenEase::Apply(r.ease, r.t), r.value, r.tolerance);
  }
  // Values that are not members give 0, at every time.
  for (int unknown : {5, 13, 83, 103, -1, 1000})
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(TweenEase::Apply(static_cast<E>(unknown), t), 0.0f) << unknown;
  // The back-out release overshoots 1 and settles.
  EXPECT_GT(TweenEase::BackOut(0.7f), 1.0f);
}

class TweenEaseOnTweens : public nztest::EngineFixture {};

TEST_F(TweenEaseOnTweens, CurveDrivesAnEngineTween) {
  engine::SceneObject* obj = engine::SceneObject::Create("Eased");
  engine::Tween::LocalMove(&obj->transform(), engine::Vector3(10, 0, 0), 1.0f)
      ->SetEase(TweenEase::Function(E::QuadOut));
  // Half of the second at 60 frames a second.
  Step(30);
  EXPECT_NEAR(obj->transform().localPosition().x, 7.5f, 0.2f);
  Step(40);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10.0f);
}
