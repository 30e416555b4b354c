/*
 * Stores layout values for one element and does no layout itself. The setters hand each new value
 * to UiChanges::Set, as those of the layout groups do. Nothing is clamped, so passing a negative
 * size is the way to unset it again.
 */
#pragma once
// Overrides the sizes layout groups and fitters read from an element (values below 0 are unset),
// or takes the element out of layout.
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class LayoutElement : public Behaviour {
  NZ_COMPONENT(LayoutElement, Behaviour)

 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  // Independent of the sizes: they stay stored while the element is ignored and apply again once
  // this is turned off.
  void SetIgnoreLayout(bool on) { UiChanges::Set(ignoreLayout_, on); }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float v) { UiChanges::Set(minWidth_, v); }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float v) { UiChanges::Set(minHeight_, v); }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { UiChanges::Set(preferredWidth_, v); }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { UiChanges::Set(preferredHeight_, v); }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { UiChanges::Set(flexibleWidth_, v); }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { UiChanges::Set(flexibleHeight_, v); }

 private:
  bool ignoreLayout_ = false;
  // A new element starts with every size unset; 0 would differ, being a real size of zero.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace engine
