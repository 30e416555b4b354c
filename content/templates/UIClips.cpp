#include "content/templates/UIClips.h"

#include "engine/anim/AnimationClip.h"

namespace uiclips {

namespace {
using engine::AnimationClip;
using engine::AnimationCurve;

void Scale(AnimationClip& c, const std::string& path, const std::vector<std::pair<float, float>>& keys) {
  for (const char* axis : {"localScale.x", "localScale.y"}) c.SetCurve(path, "Transform", axis, AnimationCurve::Polyline(keys));
}
}  // namespace

void RegisterUIClips() {
  // A closing window shrinks a little and fades out.
  AnimationClip::Register(kWindowClose, [](AnimationClip& c) {
    Scale(c, "", {{0.0f, 1.0f}, {0.2f, 0.85f}});
    c.SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Polyline({{0.0f, 1.0f}, {0.2f, 0.0f}}));
  });
  // The tip fades in, rises and fades out; its length is the tip's life.
  AnimationClip::Register(kFloatingTips, [](AnimationClip& c) {
    c.SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Polyline({{0.0f, 0.0f}, {0.2f, 1.0f}, {1.2f, 1.0f}, {1.5f, 0.0f}}));
    c.SetCurve("Panel", "Transform", "localPosition.y", AnimationCurve::Polyline({{0.0f, 0.0f}, {1.5f, 120.0f}}));
  });
  // The in-play banners pop up, hold and shrink away again.
  for (const std::string* path : {&kLevelUnlock, &kBagFull}) {
    AnimationClip::Register(*path, [](AnimationClip& c) {
      Scale(c, "", {{0.0f, 0.0f}, {0.2f, 1.2f}, {0.3f, 1.0f}, {1.3f, 1.0f}, {1.5f, 0.0f}});
    });
  }
  // The switch's knob slides; the first frame of each clip is the pose it leaves.
  AnimationClip::Register(kSwitchOn, [](AnimationClip& c) {
    c.SetCurve("Knob", "Transform", "localPosition.x", AnimationCurve::Polyline({{0.0f, -30.0f}, {0.15f, 30.0f}}));
    c.SetCurve("On", "GameObject", "active", AnimationCurve::Steps({{0.0f, 0.0f}, {0.15f, 1.0f}}));
  });
  AnimationClip::Register(kSwitchOff, [](AnimationClip& c) {
    c.SetCurve("Knob", "Transform", "localPosition.x", AnimationCurve::Polyline({{0.0f, 30.0f}, {0.15f, -30.0f}}));
    c.SetCurve("On", "GameObject", "active", AnimationCurve::Steps({{0.0f, 1.0f}, {0.15f, 0.0f}}));
  });
  AnimationClip::Register(kClickBounce, [](AnimationClip& c) { Scale(c, "", {{0.0f, 1.0f}, {0.1f, 1.15f}, {0.2f, 1.0f}}); });
  // The money label rises and fades within its 1.5 s life.
  AnimationClip::Register(kMoneyAdd, [](AnimationClip& c) {
    c.SetCurve("Label", "Transform", "localPosition.y", AnimationCurve::Polyline({{0.0f, 0.0f}, {1.5f, 90.0f}}));
    c.SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Polyline({{0.0f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.0f}}));
  });
  // The ticket pops up once and then puts itself away.
  AnimationClip::Register(kVideoTicket, [](AnimationClip& c) {
    Scale(c, "Ticket", {{0.0f, 0.0f}, {0.3f, 1.2f}, {0.4f, 1.0f}, {1.8f, 1.0f}, {2.0f, 0.0f}});
    c.SetCurve("", "GameObject", "active", AnimationCurve::Steps({{0.0f, 1.0f}, {2.0f, 0.0f}}));
  });
}

}  // namespace uiclips
