#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

Random::State Seeded(int seed) {
  // Each word derived from the previous one (Knuth's multiplier), so nearby seeds diverge at once
  // and no seed gives the all-zero state.
  Random::State s;
  s.s0 = static_cast<std::uint32_t>(seed);
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

Random::State& Current() {
  static Random::State state = Seeded(0);
  return state;
}

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) {
  if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) {
    Current() = Seeded(0);
    return;
  }
  Current() = s;
}

std::uint32_t Random::NextUInt() {
  State& s = Current();
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

float Random::value() {
  // 23 bits over 2^23 - 1 steps: exact floats, and both 0 and 1 can come out.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
  float t = value();
  float r = min * (1.0f - t) + max * t;  // lands exactly on min at 0 and on max at 1
  return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Multiply-shift maps the 32-bit draw onto [0, span) without a division.
  std::uint32_t offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
  return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 dir = onUnitSphere();
  return dir * std::cbrt(value());
}

Quaternion Random::rotation() {
  // Uniform over the unit 3-sphere of quaternions.
  float u1 = value();
  float a = value() * 2.0f * Mathf::PI;
  float b = value() * 2.0f * Mathf::PI;
  float s1 = std::sqrt(1.0f - u1);
  float s2 = std::sqrt(u1);
  return Quaternion::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  float h = Mathf::Lerp(hueMin, hueMax, value());
  float s = Mathf::Lerp(saturationMin, saturationMax, value());
  float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

}  // namespace engine
