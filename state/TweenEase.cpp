/*
 * Evaluates easing curves chosen either by enumeration value or by a named method. Apply() and
 * Function() translate the value to the engine's ease through one switch, while the named methods
 * pass their engine ease directly. Both routes end in Curve(), so a value and its named method
 * give the same result. No state is kept between calls.
 */
#include "state/TweenEase.h"

#include "engine/anim/Easing.h"

namespace {
using E = TweenEase::EaseType;
using engine::Ease;

// The game numbers its curves by family and variant; the curves themselves are the engine's.
bool EngineEase(E ease, Ease& out) {
  // The names swap their parts on the way: QuadOut, number 21, becomes OutQuad. There is no
  // default label, so a compiler that checks enum switches can report an enumerator without a
  // case.
  switch (ease) {
    case E::Linear: out = Ease::Linear; return true;
    case E::SineIn: out = Ease::InSine; return true;
    case E::SineOut: out = Ease::OutSine; return true;
    case E::SineInOut: out = Ease::InOutSine; return true;
    case E::QuadIn: out = Ease::InQuad; return true;
    case E::QuadOut: out = Ease::OutQuad; return true;
    case E::QuadInOut: out = Ease::InOutQuad; return true;
    case E::CubicIn: out = Ease::InCubic; return true;
    case E::CubicOut: out = Ease::OutCubic; return true;
    case E::CubicInOut: out = Ease::InOutCubic; return true;
    case E::QuartIn: out = Ease::InQuart; return true;
    case E::QuartOut: out = Ease::OutQuart; return true;
    case E::QuartInOut: out = Ease::InOutQuart; return true;
    case E::QuintIn: out = Ease::InQuint; return true;
    case E::QuintOut: out = Ease::OutQuint; return true;
    case E::QuintInOut: out = Ease::InOutQuint; return true;
    case E::ExpoIn: out = Ease::InExpo; return true;
    case E::ExpoOut: out = Ease::OutExpo; return true;
    case E::ExpoInOut: out = Ease::InOutExpo; return true;
    case E::CircIn: out = Ease::InCirc; return true;
    case E::CircOut: out = Ease::OutCirc; return true;
    case E::CircInOut: out = Ease::InOutCirc; return true;
    case E::BackIn: out = Ease::InBack; return true;
    case E::BackOut: out = Ease::OutBack; return true;
    case E::BackInOut: out = Ease::InOutBack; return true;
    case E::ElasticIn: out = Ease::InElastic; return true;
    case E::ElasticOut: out = Ease::OutElastic; return true;
    case E::ElasticInOut: out = Ease::InOutElastic; return true;
    case E::BounceIn: out = Ease::InBounce; return true;
    case E::BounceOut: out = Ease::OutBounce; return true;
    case E::BounceInOut: out = Ease::InOutBounce; return true;
  }
  // Reached by numbers between the families, such as 13 cast to the enumeration. `out` is then
  // left unwritten, so callers must test the result before reading it.
  return false;
}

// The one place that calls the engine's evaluator. `t` is handed on as it came, with no clamping
// to 0..1 here.
float Curve(Ease ease, float t) { return engine::Easing::Evaluate(ease, t); }
}  // namespace

// For 21 the switch yields OutQuad and the curve is evaluated at t; for 13 the evaluation is
// skipped.
float TweenEase::Apply(EaseType ease, float t) {
  Ease e;
  return EngineEase(ease, e) ? Curve(e, t) : 0.0f;
}

engine::EaseFunction TweenEase::Function(EaseType ease) {
  Ease e;
  // An unknown value still yields a callable function, so whoever receives it needs no empty
  // check.
  if (!EngineEase(ease, e)) return [](float) { return 0.0f; };
  // The translation happens once, here, and not on each tween step. `e` is captured by value
  // because the function outlives this call.
  return [e](float t) { return Curve(e, t); };
}

// The named methods have no unknown case. Each takes and returns a float, so it can also be passed
// as a plain function pointer.
float TweenEase::Linear(float t) { return Curve(Ease::Linear, t); }
float TweenEase::SineIn(float t) { return Curve(Ease::InSine, t); }
float TweenEase::SineOut(float t) { return Curve(Ease::OutSine, t); }
float TweenEase::SineInOut(float t) { return Curve(Ease::InOutSine, t); }
float TweenEase::QuadIn(float t) { return Curve(Ease::InQuad, t); }
float TweenEase::QuadOut(float t) { return Curve(Ease::OutQuad, t); }
float TweenEase::QuadInOut(float t) { return Curve(Ease::InOutQuad, t); }
float TweenEase::CubicIn(float t) { return Curve(Ease::InCubic, t); }
float TweenEase::CubicOut(float t) { return Curve(Ease::OutCubic, t); }
float TweenEase::CubicInOut(float t) { return Curve(Ease::InOutCubic, t); }
float TweenEase::QuartIn(float t) { return Curve(Ease::InQuart, t); }
float TweenEase::QuartOut(float t) { return Curve(Ease::OutQuart, t); }
float TweenEase::QuartInOut(float t) { return Curve(Ease::InOutQuart, t); }
float TweenEase::QuintIn(float t) { return Curve(Ease::InQuint, t); }
float TweenEase::QuintOut(float t) { return Curve(Ease::OutQuint, t); }
float TweenEase::QuintInOut(float t) { return Curve(Ease::InOutQuint, t); }
float TweenEase::ExpoIn(float t) { return Curve(Ease::InExpo, t); }
float TweenEase::ExpoOut(float t) { return Curve(Ease::OutExpo, t); }
float TweenEase::ExpoInOut(float t) { return Curve(Ease::InOutExpo, t); }
float TweenEase::CircIn(float t) { return Curve(Ease::InCirc, t); }
float TweenEase::CircOut(float t) { return Curve(Ease::OutCirc, t); }
float TweenEase::CircInOut(float t) { return Curve(Ease::InOutCirc, t); }
// Back and elastic curves, as commonly defined, leave the 0..1 range on the way, so callers should
// not assume bounded progress.
float TweenEase::BackIn(float t) { return Curve(Ease::InBack, t); }
float TweenEase::BackOut(float t) { return Curve(Ease::OutBack, t); }
float TweenEase::BackInOut(float t) { return Curve(Ease::InOutBack, t); }
float TweenEase::ElasticIn(float t) { return Curve(Ease::InElastic, t); }
float TweenEase::ElasticOut(float t) { return Curve(Ease::OutElastic, t); }
float TweenEase::ElasticInOut(float t) { return Curve(Ease::InOutElastic, t); }
float TweenEase::BounceIn(float t) { return Curve(Ease::InBounce, t); }
float TweenEase::BounceOut(float t) { return Curve(Ease::OutBounce, t); }
float TweenEase::BounceInOut(float t) { return Curve(Ease::InOutBounce, t); }
