/*
 * Holds colours in two forms that convert into each other implicitly: floats for arithmetic, bytes
 * for storage. Float maths keeps values outside 0..1, and the range is enforced only on the way to
 * bytes, where Color32 sends each channel through ToByte. Blending bytes goes through floats as
 * well and is rounded once at the end. Hue, saturation and value conversions work on Color alone.
 */
#pragma once
// Colours: Color has float channels in 0..1 (values outside are kept, for HDR and maths);
// Color32 has byte channels, the form textures and vertex colours store.
#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr operator Vector4() const { return {r, g, b, a}; }

  // Declared here and defined below the struct, because a class is still incomplete inside its own
  // body and cannot have constexpr members of its own type there.
  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  float operator[](int i) const {
    switch (i) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: detail::ReportIndexOutOfRange("Color", i); return 0.0f;
    }
  }
  // A bad index is reported and yields a reference that belongs to no channel, so a write through
  // it leaves this colour unchanged.
  float& operator[](int i) {
    switch (i) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: detail::ReportIndexOutOfRange("Color", i); return detail::DiscardedComponent();
    }
  }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Channel-wise product (tinting).
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: opaque white times 0.5 is half transparent grey, not opaque grey.
  constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
  constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
  constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
  constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
  constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  // Equal when the channels are within 1e-5 of each other (as a 4D distance).
  constexpr bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }
  constexpr bool operator!=(const Color& o) const { return !(*this == o); }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // sRGB <-> linear on the colour channels; alpha is left as is.
  Color linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
  }
  Color gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
  }

  // Hue, saturation and value all in 0..1; alpha of the result is 1.
  static Color HSVToRGB(float h, float s, float v) {
    // Wraps the hue to one turn and splits it into six sectors: 1.25 becomes 0.25, then 1.5, which
    // is sector 1 with f = 0.5.
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    if (!(h >= 0.0f && h < 6.0f)) h = 0.0f;  // NaN/infinite hue, or a full turn reached by rounding
    int sector = static_cast<int>(h);
    float f = h - static_cast<float>(sector);
    // p is the lowest channel, q falls and t rises across a sector. With h = 0.25 and s = v = 1, p
    // is 0 and q is 0.5, so sector 1 returns (0.5, 1, 0).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: return {v, t, p};
      case 1: return {q, v, p};
      case 2: return {p, v, t};
      case 3: return {p, q, v};
      case 4: return {t, p, v};
      default: return {v, p, q};
    }
  }
  static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float max = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float delta = max - min;
    v = max;
    // Black would divide by zero here, so its saturation is set to 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; returning 0 also keeps the divisions below away from a zero delta.
    if (delta <= 0.0f) {
      h = 0.0f;
      return;
    }
    // The strongest channel picks the base (red 0, green 2, blue 4) and the other two shift it by
    // at most 1 either way. (0, 0.5, 1) gives 4 - 0.5 = 3.5, a hue of about 0.583.
    if (max == c.r) {
      h = (c.g - c.b) / delta;
    } else if (max == c.g) {
      h = 2.0f + (c.b - c.r) / delta;
    } else {
      h = 4.0f + (c.r - c.g) / delta;
    }
    // Reds leaning to blue come out negative and are wrapped: (1, 0, 0.5) gives -0.5, then -0.083,
    // then about 0.917.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
    // A tiny negative hue can round up to a full turn when wrapped; 0 is the same hue and keeps
    // the result below 1.
    if (h >= 1.0f) h = 0.0f;
  }
};

constexpr Color operator*(float d, const Color& c) { return c * d; }

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The warm yellow (255, 235, 4) the game's colours were picked against, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Channels are clamped to 0..1 and rounded to the nearest byte (NaN reads as 0).
  constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // Converting to Color and back returns the same bytes, since ToByte rounds to nearest: 128
  // becomes about 0.502 and then 128 again.
  constexpr operator Color() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  // t clamped; channels rounded to nearest.
  static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // With t outside 0..1 the blend runs past its ends, but the bytes saturate instead of wrapping:
  // 100 to 200 at t = 2 reaches 300 and is stored as 255.
  static constexpr Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {ToByte(Mix(x.r, y.r, t)), ToByte(Mix(x.g, y.g, t)), ToByte(Mix(x.b, y.b, t)), ToByte(Mix(x.a, y.a, t))};
  }

  constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

 private:
  static constexpr std::uint8_t ToByte(float v) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(v > 0.0f)) return 0;
    // Must come before the cast, as converting a float too large for the byte type is undefined.
    // Below it, 0.5 gives 127.5 + 0.5 and is stored as 128.
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
  static constexpr float Mix(std::uint8_t from, std::uint8_t to, float t) {
    // Blends in byte units, then scales down because ToByte expects 0..1.
    return (static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t) / 255.0f;
  }
};

}  // namespace engine
