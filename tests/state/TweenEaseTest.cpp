// The game's easing numbering: each value names one engine curve, values outside the enumeration
// give 0, and a curve drives an engine tween.
#include <gtest/gtest.h>

#include <iterator>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "state/TweenEase.h"
#include "support/EngineFixture.h"

using E = TweenEase::EaseType;

namespace {
// Each game value with the engine curve it names (tens digit the family, units the variant).
struct Pair {
  E game;
  engine::Ease curve;
  // The function of its own for this curve, checked next to Apply and Function so that all three
  // ways to reach a curve agree.
  float (*named)(float);
};
// One row for the linear curve and three for each of ten families, 31 in all. A new engine curve
// needs a row here, or the size check in the first test fails.
const Pair kPairs[] = {
    {E::Linear, engine::Ease::Linear, &TweenEase::Linear},
    {E::SineIn, engine::Ease::InSine, &TweenEase::SineIn},
    {E::SineOut, engine::Ease::OutSine, &TweenEase::SineOut},
    {E::SineInOut, engine::Ease::InOutSine, &TweenEase::SineInOut},
    {E::QuadIn, engine::Ease::InQuad, &TweenEase::QuadIn},
    {E::QuadOut, engine::Ease::OutQuad, &TweenEase::QuadOut},
    {E::QuadInOut, engine::Ease::InOutQuad, &TweenEase::QuadInOut},
    {E::CubicIn, engine::Ease::InCubic, &TweenEase::CubicIn},
    {E::CubicOut, engine::Ease::OutCubic, &TweenEase::CubicOut},
    {E::CubicInOut, engine::Ease::InOutCubic, &TweenEase::CubicInOut},
    {E::QuartIn, engine::Ease::InQuart, &TweenEase::QuartIn},
    {E::QuartOut, engine::Ease::OutQuart, &TweenEase::QuartOut},
    {E::QuartInOut, engine::Ease::InOutQuart, &TweenEase::QuartInOut},
    {E::QuintIn, engine::Ease::InQuint, &TweenEase::QuintIn},
    {E::QuintOut, engine::Ease::OutQuint, &TweenEase::QuintOut},
    {E::QuintInOut, engine::Ease::InOutQuint, &TweenEase::QuintInOut},
    {E::ExpoIn, engine::Ease::InExpo, &TweenEase::ExpoIn},
    {E::ExpoOut, engine::Ease::OutExpo, &TweenEase::ExpoOut},
    {E::ExpoInOut, engine::Ease::InOutExpo, &TweenEase::ExpoInOut},
    {E::CircIn, engine::Ease::InCirc, &TweenEase::CircIn},
    {E::CircOut, engine::Ease::OutCirc, &TweenEase::CircOut},
    {E::CircInOut, engine::Ease::InOutCirc, &TweenEase::CircInOut},
    {E::BackIn, engine::Ease::InBack, &TweenEase::BackIn},
    {E::BackOut, engine::Ease::OutBack, &TweenEase::BackOut},
    {E::BackInOut, engine::Ease::InOutBack, &TweenEase::BackInOut},
    {E::ElasticIn, engine::Ease::InElastic, &TweenEase::ElasticIn},
    {E::ElasticOut, engine::Ease::OutElastic, &TweenEase::ElasticOut},
    {E::ElasticInOut, engine::Ease::InOutElastic, &TweenEase::ElasticInOut},
    {E::BounceIn, engine::Ease::InBounce, &TweenEase::BounceIn},
    {E::BounceOut, engine::Ease::OutBounce, &TweenEase::BounceOut},
    {E::BounceInOut, engine::Ease::InOutBounce, &TweenEase::BounceInOut},
};
}  // namespace

TEST(TweenEase, EachValueIsTheEngineCurveItNames) {
  ASSERT_EQ(std::size(kPairs), static_cast<size_t>(engine::Easing::kCount));
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(static_cast<int>(p.game));
    // Both ends and points on either side of 0.5 are taken, because the in-out variants change
    // their formula halfway.
    for (float t : {0.0f, 0.25f, 0.5f, 0.7f, 1.0f}) {
      const float expected = engine::Easing::Evaluate(p.curve, t);
      // The results are compared exactly, which requires the game's functions to compute the same
      // thing as the engine and not just something close.
      EXPECT_EQ(TweenEase::Apply(p.game, t), expected) << t;
      EXPECT_EQ(p.named(t), expected) << t;
      EXPECT_EQ(TweenEase::Function(p.game)(t), expected) << t;
    }
  }
}

TEST(TweenEase, ValuesOutsideTheEnumerationGiveZero) {
  // 5, 13, 83 and 103 fall into gaps of the tens-and-units numbering, while -1 and 1000 lie
  // outside it altogether. At t = 1 an easing curve would normally give 1, so the 0 there shows
  // that no curve is used in its place.
  for (int unknown : {5, 13, 83, 103, -1, 1000})
    for (float t : {0.0f, 0.5f, 1.0f}) {
      EXPECT_EQ(TweenEase::Apply(static_cast<E>(unknown), t), 0.0f) << unknown;
      // Function gives something callable even for an unknown value, so a tween can take its
      // result without a check.
      EXPECT_EQ(TweenEase::Function(static_cast<E>(unknown))(t), 0.0f) << unknown;
    }
  // The button's default release curve overshoots 1 and settles.
  EXPECT_GT(TweenEase::Apply(E::BackOut, 0.7f), 1.0f);
}

// GoogleTest wants one fixture class per suite, and the tests above use plain TEST, so those that
// need an engine get a suite of their own.
class TweenEaseOnTweens : public nztest::EngineFixture {};

TEST_F(TweenEaseOnTweens, CurveDrivesAnEngineTween) {
  engine::SceneObject* obj = engine::SceneObject::Create("Eased");
  engine::Tween::LocalMove(&obj->transform(), engine::Vector3(10, 0, 0), 1.0f)
      ->SetEase(TweenEase::Function(E::QuadOut));
  // Half of the second at 60 frames a second.
  Step(30);
  // Quadratic ease-out at half time is 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10. The tolerance of 0.2
  // allows for one frame more or less, which moves the object by about 0.17 here.
  EXPECT_NEAR(obj->transform().localPosition().x, 7.5f, 0.2f);
  // 70 frames in total pass the tween's 60, so the object must rest exactly on the target.
  Step(40);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10.0f);
}
