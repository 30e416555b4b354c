/*
 * Works out how many pixels one canvas unit covers from the scaler's mode and the screen size.
 * scaleFactor picks the screen, preferring that of a Canvas on the same object, and
 * ComputeScaleFactor does the arithmetic from the size it is given. Settings that cannot be
 * divided by, or a constant factor that is not positive, give 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

NZ_DEFINE_COMPONENT(CanvasScaler) {
  t.Field("m_UiScaleMode", &CanvasScaler::uiScaleMode_)
      .Field("m_ScaleFactor", &CanvasScaler::scaleFactor_)
      .Field("m_ReferenceResolution", &CanvasScaler::referenceResolution_)
      .Field("m_ScreenMatchMode", &CanvasScaler::screenMatchMode_)
      .Field("m_MatchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Field("m_ReferencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_)
      .Field("m_FallbackScreenDPI", &CanvasScaler::fallbackScreenDpi_)
      .Field("m_DefaultSpriteDPI", &CanvasScaler::defaultSpriteDpi_);
}

void CanvasScaler::SetMatchWidthOrHeight(float m) { UiChanges::Set(matchWidthOrHeight_, std::clamp(m, 0.0f, 1.0f)); }

float CanvasScaler::scaleFactor() const {
  if (auto* c = GetComponent<Canvas>()) return ComputeScaleFactor(c->screenSize());
  return ComputeScaleFactor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    case ScaleMode::ConstantPhysicalSize: {
      // A screen that reports no positive dpi uses the fallback value. At 144 dpi with a default
      // sprite dpi of 96 the factor is 1.5.
      float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDpi_;
      return defaultSpriteDpi_ > 0 ? dpi / defaultSpriteDpi_ : 1.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
  // For a 1600 x 900 screen and an 800 x 600 reference, rw is 2 and rh is 1.5. Expand takes 1.5,
  // so the canvas is never smaller than the reference on either axis; Shrink takes 2, so it is
  // never larger.
  float rw = screen.x / referenceResolution_.x, rh = screen.y / referenceResolution_.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // The ends and equal ratios are returned as they are, so a screen of the reference size (or a
  // multiple of it) scales exactly.
  if (rw == rh || matchWidthOrHeight_ <= 0.0f) return rw;
  if (matchWidthOrHeight_ >= 1.0f) return rh;
  // Blending the logarithms treats doubling and halving evenly. Ratios 4 and 1 with match 0.5 give
  // logs 2 and 0, then 2 ^ 1 = 2, where a plain average would give 2.5.
  float lw = std::log2(rw), lh = std::log2(rh);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight_);
}

}  // namespace engine
