#pragma once
// Scales a root canvas for the screen: a constant factor, or a reference resolution matched by
// width, height or a blend of both (the factor is 2 ^ lerp(log2(w / refW), log2(h / refH), match)).
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class CanvasScaler : public Behaviour {
  NZ_COMPONENT(CanvasScaler, Behaviour)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode m) { UiChanges::Set(uiScaleMode_, m); }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& r) { UiChanges::Set(referenceResolution_, r); }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { UiChanges::Set(screenMatchMode_, m); }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { UiChanges::Set(referencePixelsPerUnit_, v); }
  // Factor of ConstantPixelSize.
  float constantScaleFactor() const { return scaleFactor_; }
  void SetConstantScaleFactor(float f) { UiChanges::Set(scaleFactor_, f); }

  // The factor for the canvas's current screen.
  float scaleFactor() const;
  float ComputeScaleFactor(const Vector2& screenSize) const;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float referencePixelsPerUnit_ = 100.0f;
  float fallbackScreenDpi_ = 96.0f;
  float defaultSpriteDpi_ = 96.0f;
};

}  // namespace engine
