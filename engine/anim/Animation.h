#pragma once
// Clip player: holds clips by name and plays one at a time. Clips advance on scaled time in the
// engine's animation phase (before LateUpdate); a clip started during a frame samples its start
// in that frame's animation phase and advances from the next. Events fire once each, in time
// order, also when one frame passes several. After a clip played once ends, its last values stay.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Behaviour {
  NZ_COMPONENT(Animation, Behaviour)

 public:
  // Declared fields.
  std::vector<Ref<AnimationClip>> m_Clips;
  Ref<AnimationClip> m_Clip;        // the default clip
  bool m_PlayAutomatically = true;  // plays the default clip whenever it is enabled

  AnimationClip* clip() const { return m_Clip.get(); }
  // Makes `clip` the default clip (adding it when missing).
  void SetClip(AnimationClip* clip);
  bool playAutomatically() const { return m_PlayAutomatically; }
  void SetPlayAutomatically(bool on) { m_PlayAutomatically = on; }

  // Adds a clip under its own name; the first clip added becomes the default one.
  void AddClip(AnimationClip* clip);
  AnimationClip* GetClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

  // Plays the clip from its start and stops every other clip. False when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  void Stop();
  void Stop(const std::string& name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Writes the clip's values at time `t` now, without events and without changing what plays.
  bool Sample(const std::string& name, float t);

  void Awake() override;
  void OnEnable() override;
  void OnFieldsCopied() override;

  // --- engine side: advances playing clips by `dt` scaled seconds.
  void Evaluate(float dt);

 private:
  AnimationState* FindState(std::string_view name);
  const AnimationState* FindState(std::string_view name) const;
  void SyncStates();
  void FireEvents(AnimationState& s, const AnimationClip& clip, float from, float to, const Ref<Animation>& self);

  std::vector<AnimationState> states_;
  AnimationClip::EulerCache eulerCache_;
};

}  // namespace engine
