/*
 * Plays named clips on one object, keeping for each clip name a state with its time, event cursor
 * and serial. Play rewinds one state and stops the others; Evaluate then advances the playing
 * state, has the clip write its values and fires the events passed. Both steps can run game code
 * that stops, replays or destroys this component, so Evaluate looks the state up again by name
 * afterwards. A changed serial tells it that the run it was working on is over.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"

namespace engine {

NZ_DEFINE_COMPONENT(Animation) {
  t.Field("m_Clips", &Animation::m_Clips)
      .Field("m_Clip", &Animation::m_Clip)
      .Field("m_PlayAutomatically", &Animation::m_PlayAutomatically);
}

void Animation::Awake() { Engine::Get().System<AnimationSystem>().Register(this); }

void Animation::OnEnable() {
  if (m_PlayAutomatically && m_Clip) Play();
}

// States and cached angles describe playback under the previous field values, so both are dropped
// and rebuilt on demand.
void Animation::OnFieldsCopied() {
  states_.clear();
  eulerCache_.clear();
}

void Animation::SetClip(AnimationClip* clip) {
  m_Clip = clip;
  if (clip && !GetClip(clip->name())) m_Clips.emplace_back(clip);
}

void Animation::AddClip(AnimationClip* clip) {
  if (!clip) return;
  // Clips are compared by identity here, not by name, so adding the same clip twice leaves one
  // entry.
  for (auto& c : m_Clips)
    if (c.get() == clip) return;
  m_Clips.emplace_back(clip);
  if (!m_Clip) m_Clip = clip;
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  for (auto& c : m_Clips)
    if (AnimationClip* clip = c.get(); clip && clip->name() == name) return clip;
  return nullptr;
}

// Finds the state or creates it on first use. The pointer goes into states_, so a later call that
// adds a state can invalidate it; don't hold it across game code.
AnimationState* Animation::FindState(std::string_view name) {
  for (auto& s : states_)
    if (s.name == name && s.clip) return &s;
  AnimationClip* clip = GetClip(name);
  if (!clip) return nullptr;
  for (auto& s : states_) {
    if (s.name == name) {  // its clip was replaced by another of the same name
      s.clip = clip;
      return &s;
    }
  }
  AnimationState s;
  s.clip = clip;
  s.name = std::string(name);
  states_.push_back(std::move(s));
  return &states_.back();
}

const AnimationState* Animation::FindState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name && s.clip) return &s;
  return nullptr;
}

bool Animation::Play() {
  AnimationClip* c = m_Clip.get();
  if (!c) {
    Log::Warning("Animation on " + name() + " has no default clip to play");
    return false;
  }
  AddClip(c);
  return Play(c->name());
}

bool Animation::Play(const std::string& clipName) {
  AnimationState* target = FindState(clipName);
  if (!target) {
    Log::Warning("The animation state " + clipName + " could not be played because it couldn't be found!");
    return false;
  }
  // Raising the serial of a stopped state makes an Evaluate or FireEvents that is still busy with
  // it give up.
  for (auto& s : states_) {
    if (&s == target) continue;
    if (s.playing) {
      s.playing = false;
      ++s.serial;
    }
  }
  target->time = 0.0f;
  // A fresh state skips its first time step, so the clip's pose at time 0 is shown even after a
  // long frame.
  target->fresh = true;
  target->playing = true;
  // Events count as passed when later than the cursor, so starting at -1 rather than 0 lets an
  // event at time 0 fire.
  target->eventCursor = -1.0f;
  ++target->serial;
  // Rotations set from outside since the last play are the base again.
  eulerCache_.clear();
  return true;
}

// Stopping rewinds the time but writes no values, so the object stays in the pose last sampled.
void Animation::Stop() {
  for (auto& s : states_) {
    if (s.playing) ++s.serial;
    s.playing = false;
    s.time = 0.0f;
  }
}

void Animation::Stop(const std::string& clipName) {
  for (auto& s : states_) {
    if (s.name != clipName) continue;
    if (s.playing) ++s.serial;
    s.playing = false;
    s.time = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s.playing && s.clip) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  const AnimationState* s = FindState(clipName);
  return s && s->playing;
}

bool Animation::Sample(const std::string& clipName, float t) {
  AnimationClip* c = GetClip(clipName);
  if (!c) return false;
  c->Sample(gameObject(), t, nullptr);
  // This sample wrote rotations without the cache, so the angles kept there no longer match the
  // transforms.
  eulerCache_.clear();
  return true;
}

void Animation::FireEvents(AnimationState& state, const AnimationClip& clip, float from, float to,
                           const Ref<Animation>& self) {
  // A copy: a handler may change the clip or this component's states.
  const std::vector<AnimationEvent> events = clip.EventsBetween(from, to);
  if (events.empty()) return;
  // Name and serial are copied before the first message, because a handler that adds a state can
  // move the one `state` refers to.
  const std::string stateName = state.name;
  const std::uint64_t serial = state.serial;
  for (const auto& e : events) {
    SceneObject& host = gameObject();
    if (host.SendMessage(e.functionName, e.parameter) == 0)
      Log::Warning("AnimationEvent '" + e.functionName + "' on " + host.name() + " has no receiver");
    // The handler may have destroyed this component, so no member may be touched before this
    // check.
    if (!self) return;
    AnimationState* s = FindState(stateName);
    if (!s || s->serial != serial || !s->playing) return;
  }
}

void Animation::Evaluate(float dt) {
  // The reference turns null when this component is destroyed, which is how the checks below
  // notice it.
  Ref<Animation> self(this);
  struct Pending {
    std::string name;
    std::uint64_t serial;
  };
  ScratchVector<Pending> pending;
  // The run is noted by name and serial rather than by pointer, so game code may change states_
  // while the loop goes on.
  for (auto& s : states_)
    if (s.playing) pending->push_back({s.name, s.serial});
  for (auto& p : *pending) {
    if (!self) return;
    AnimationState* s = FindState(p.name);
    if (!s || !s->playing || s->serial != p.serial) continue;
    AnimationClip* c = s->clip.get();
    if (!c) {
      s->playing = false;
      continue;
    }
    const float from = s->eventCursor;
    if (s->fresh)
      s->fresh = false;
    else
      s->time += dt * s->speed;
    const float len = c->length;
    bool ends = false;
    float sampleTime = s->time;
    switch (c->wrapMode) {
      case WrapMode::Once:
        // The time is cut to the length so that the last pose is exact and events at the very end
        // still fire. With length 1, a step from 0.95 to 1.05 becomes 1.
        if (s->time >= len) {
          s->time = len;
          ends = true;
        }
        sampleTime = s->time;
        break;
      case WrapMode::ClampForever: sampleTime = Mathf::Min(s->time, len); break;
      // Only the sample time wraps; the state's time keeps growing so that events can be counted
      // per cycle. With length 2, time 5 samples at 1.
      case WrapMode::Loop: sampleTime = len > 0.0f ? std::fmod(s->time, len) : 0.0f; break;
      case WrapMode::PingPong: sampleTime = len > 0.0f ? Mathf::PingPong(s->time, len) : 0.0f; break;
    }
    const float to = s->time;
    c->Sample(gameObject(), sampleTime, &eulerCache_);
    if (!self) return;
    s = FindState(p.name);
    if (!s || s->serial != p.serial) continue;
    // The cursor moves before the events are sent, so it is already right if a handler changes the
    // states.
    s->eventCursor = to;
    FireEvents(*s, *c, from, to, self);
    if (!self) return;
    s = FindState(p.name);
    if (!s || s->serial != p.serial) continue;
    // The state is marked as ended only after its events, since FireEvents stops as soon as the
    // state isn't playing.
    if (ends) {
      s->playing = false;
      ++s->serial;
    }
  }
}

}  // namespace engine
