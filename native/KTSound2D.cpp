/*
 * Plays sound effects and background music through audio sources on one persistent component.
 * Static calls find the live instance, choose a file name from a sound row, load the clip and
 * start it silent with a fade to the row's volume. Effects are tracked in records under rising
 * ids, and a second map leads from a row's key to its latest id. Music has a single source of its
 * own, whose name and row are remembered for stopping and fading. Awake must have run first, since
 * without a live instance the playing calls do nothing.
 */
#include "native/KTSound2D.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "bundles/ResourcesManager.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemLanguage.h"
#include "base/TextParts.h"

// Start schedules this method by its name, so the text here and the one there must match.
NZ_DEFINE_COMPONENT(KTSound2D) { t.Method("CheckEffectAudioSource", &KTSound2D::CheckEffectAudioSource); }

using BRISEL::SoundBaseInfo;
using engine::AudioClip;
using engine::AudioSource;

namespace {
// State used by the static methods, kept apart from the component. The music's name and row are
// set together when a named track starts and cleared together when it stops.
struct Statics {
  engine::Ref<KTSound2D> instance;
  bool isLoadFromResources = false;
  std::optional<std::string> localizationAudioPath;
  // Built-in sound files found missing: the built-in resources do not change during a run, so
  // each cue does not try them again.
  std::set<std::string> missingBuiltIn;
  // Row key to the id of the latest effect started for it. Entries are not removed when an effect
  // ends; an outdated id just finds no record or a silent source.
  std::map<std::string, int> soundIds;
  // Row key to the last picked position in its list of names, so that the next pick can avoid or
  // follow it.
  std::map<std::string, int> soundOrderIds;
  std::string lastPlayingBgMusicName;
  std::optional<SoundBaseInfo> lastPlayingBgInfo;
  // Empty until first asked, then a copy of the stored preference. The setters must update both,
  // or the two would disagree.
  std::optional<bool> muteSoundEffect;
  std::optional<bool> muteBackground;
  engine::Event<bool> onMute;
  float listenerVolume = 1.0f;  // only without an engine
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

KTSound2D* Live() { return S().instance.get(); }

const std::string& LocalizationAudioPath() {
  auto& path = S().localizationAudioPath;
  // Built on first use and then kept. With a language named English it is "Audio/English/". The
  // language setting must be in place before the first clip is loaded, since a later change does
  // not alter the path.
  if (!path) path = "Audio/" + engine::SystemLanguageName(BRISEL::SettingReader::Asset()->Language) + "/";
  return *path;
}

// Built-in resources when switched to them (start-up does), else the content-bundle loader,
// which falls back to the built-in resources itself.
AudioClip* LoadFrom(const std::string& path) {
  if (S().isLoadFromResources) {
    auto& missing = S().missingBuiltIn;
    if (missing.count(path)) return nullptr;
    AudioClip* clip = engine::Resources::Load<AudioClip>(path);
    if (!clip) missing.insert(path);
    return clip;
  }
  return AssetBundles::ResourcesManager::Load<AudioClip>(path, true);
}

// Curve ids come from the sound rows; an id outside 2 to 7 falls back to a linear fade.
engine::Ease EaseOf(int curveId) {
  switch (curveId) {
    case 2: return engine::Ease::OutCubic;
    case 3: return engine::Ease::InCubic;
    case 4: return engine::Ease::OutQuint;
    case 5: return engine::Ease::InQuint;
    case 6: return engine::Ease::InOutQuad;
    case 7: return engine::Ease::InOutQuart;
    default: return engine::Ease::Linear;
  }
}

// Glides a source's volume on real time, as the sound itself runs; a fade of no length lands at
// once. Any earlier fade of the source gives way.
void FadeVolume(AudioSource* source, float to, float duration, int curveId, float delay,
                std::function<void()> onComplete = nullptr) {
  // Tweens are found by their target, so the source given as the last argument of Tween::To below
  // must be the same object. Otherwise two fades would write the volume in turn.
  engine::Tween::KillTarget(source);
  // Both must be zero to finish here: a fade of no length with a 1 s delay still takes the tween,
  // so its change waits. On this path onComplete runs before the function returns, and callers
  // must not rely on state it may have removed.
  if (duration <= 0.0f && delay <= 0.0f) {
    source->volume = to;
    if (onComplete) onComplete();
    return;
  }
  // The tween can outlast the source, so its functions hold a Ref and look it up again at each
  // step.
  engine::Ref<AudioSource> ref(source);
  auto tween = engine::Tween::To([ref] { return ref ? ref->volume : 0.0f; },
                                 [ref](float v) {
                                   if (AudioSource* s = ref.get()) s->volume = v;
                                 },
                                 to, std::max(0.0f, duration), source);
  tween->SetEase(EaseOf(curveId))->SetUpdate(true)->SetDelay(std::max(0.0f, delay));
  if (onComplete) tween->OnComplete(std::move(onComplete));
}

// Reads the clip still attached to the source, so it has to run before a new clip is assigned.
// Callers skip it when the new clip is the same one, whose data is about to be needed.
void ReleaseClipData(AudioSource* source) {
  if (AudioClip* old = source->clip.get()) old->UnloadAudioData();
}

// Chooses a position from 0 to count - 1. "NormalRandom" neither reads nor records the last pick,
// "NoRepetitionRandom" avoids it, and other modes step through the list from a random start.
// ChooseName calls this only for two or more names, which the draw without repetition needs.
int PickIndex(const std::string& key, const std::string& mode, int count) {
  auto& order = S().soundOrderIds;
  auto it = order.find(key);
  const int last = it == order.end() ? -1 : it->second;
  int pick = 0;
  if (mode == "NormalRandom") return engine::Random::Range(0, count);
  if (mode == "NoRepetitionRandom") {
    if (last >= 0 && last < count) {
      // Draws from one fewer position and steps over the last one. With count 4 and last 1 the
      // draw is 0, 1 or 2, which becomes 0, 2 or 3, each equally likely.
      pick = engine::Random::Range(0, count - 1);
      if (pick >= last) ++pick;
    } else {
      pick = engine::Random::Range(0, count);
    }
  } else {
    // With count 3 the picks run 0, 1, 2 and then 0 again. The remainder also brings a remembered
    // position back into range when the list has become shorter.
    pick = last != -1 ? (last + 1) % count : engine::Random::Range(0, count);
  }
  order[key] = pick;
  return pick;
}
}  // namespace

KTSound2D* KTSound2D::Instance() { return Live(); }

bool& KTSound2D::isLoadFromResources() { return S().isLoadFromResources; }

const std::string& KTSound2D::audioClipPathPrefix() {
  static const std::string prefix = "Audio/";
  return prefix;
}

// ---------------------------------------------------------------- clips

AudioClip* KTSound2D::LoadAudioClip(const std::string& name) {
  // A recording in the language folder wins over the common one: "hit" is looked for as
  // "Audio/English/hit" and then as "Audio/hit".
  const std::string localized = LocalizationAudioPath() + name;
  if (AudioClip* clip = LoadFrom(localized)) return clip;
  return LoadFrom(audioClipPathPrefix() + name);
}

// Same order of folders as LoadAudioClip, but it asks the resource manager directly and so takes
// no account of isLoadFromResources or the record of missing files.
AudioClip* KTSound2D::TryLoadAudioClip(const std::string& name) {
  using AssetBundles::ResourcesManager;
  if (AudioClip* clip = ResourcesManager::TryLoad<AudioClip>(LocalizationAudioPath() + name)) return clip;
  return ResourcesManager::TryLoad<AudioClip>(audioClipPathPrefix() + name);
}

// The name is taken by value because the routine may run on after the caller's string is gone. On
// reaching its end it calls back with null if no clip was found. A clip whose data ended in a
// state other than Loaded is still passed on.
engine::Routine KTSound2D::LoadAudioClip(std::string name, std::function<void(AudioClip*)> callback) {
  engine::Ref<AudioClip> clip(LoadAudioClip(name));
  if (AudioClip* c = clip.get(); c && c->loadState() != engine::AudioDataLoadState::Loaded) {
    c->LoadAudioData();
    // The state as it stands: a clip still loading is not a failure.
    engine::Log::Info(std::string("Try Loading Data: ") + engine::ToString(c->loadState()) + "  name: " + name);
    while (clip && clip->loadState() == engine::AudioDataLoadState::Loading) co_await engine::NextFrame();
  }
  if (callback) callback(clip.get());
}

// ---------------------------------------------------------------- effects by clip

bool KTSound2D::IsIdle(const PlayingEffectInfo& record, float now) {
  // A record may be taken over or removed only when its source is silent, it is not paused and its
  // minimum time since starting has passed. The pause flag is needed because a paused source looks
  // just like a finished one.
  AudioSource* source = record.Source.get();
  const bool playing = source && source->isPlaying();
  return !playing && !record.IsPause && now - record.StartTime > EFFECT_MIN_PLAY_TIME;
}

// Reuses the first idle record or makes a new source. Either way the effect gets a fresh id, so an
// id handed out earlier stops matching instead of steering a sound that now belongs to someone
// else.
int KTSound2D::StartEffect(AudioClip* clip, const SoundBaseInfo& row) {
  const float now = engine::Time::realtimeSinceStartup();
  std::optional<PlayingEffectInfo> record;
  for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end(); ++it) {
    // Records whose source is gone are passed over. Erasing makes the iterator invalid, so the
    // loop has to end right after it.
    if (it->second.Source && IsIdle(it->second, now)) {
      record = std::move(it->second);
      m_allEffectDict.erase(it);
      break;
    }
  }
  if (!record) {
    record.emplace();
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->playOnAwake = false;
    record->Source = source;
    record->SoundInfo = row;
    record->IsPause = false;
    // Decided once, from the number of records held before this one is added. With a pool size of
    // 5, the fifth record would still be pooled and the sixth would not. Pooled sources stay after
    // a stop, the others are destroyed.
    record->IsInPool = static_cast<int>(m_allEffectDict.size()) < EFFECT_SOURCE_POOL_SIZE;
  }
  record->StartTime = now;
  const int id = ++m_lastEffectId;
  record->KeyEffectId = id;

  AudioSource* source = record->Source.get();
  source->loop = row.IsLoop;
  // Data is released only when the clip really changes; unloading the same clip would drop what is
  // about to be played.
  if (source->clip && source->clip.get() != clip) ReleaseClipData(source);
  source->clip = clip;
  // Silent first, so that nothing is heard at full volume before the fade begins. Sound and fade
  // share the delay: with Delay 0.5 and FadeInTime 2 the full volume is reached 2.5 s from now.
  source->volume = 0.0f;
  source->PlayDelayed(row.Delay);
  FadeVolume(source, row.Volume, row.FadeInTime, row.FadeInCurveId, row.Delay);

  m_allEffectDict[id] = std::move(*record);
  return id;
}

int KTSound2D::PlayEffect(AudioClip* clip, const std::optional<SoundBaseInfo>& row) {
  KTSound2D* self = Live();
  // An id of -1 means nothing was started: no live instance, effects muted, or no clip.
  if (!self || MuteSoundEffect() || !clip) return -1;
  SoundBaseInfo info;
  if (row) {
    info = *row;
  } else {
    // Without a row the clip plays at full volume, with the other settings left at their defaults.
    info.Volume = 1.0f;
  }
  return self->StartEffect(clip, info);
}

int KTSound2D::PlayEffect(const std::string& clipName, const std::optional<SoundBaseInfo>& row) {
  // Checked before loading so that a muted cue costs no load. The clip overload checks again for
  // callers that come to it directly.
  if (!Live() || MuteSoundEffect()) return -1;
  AudioClip* clip = LoadAudioClip(clipName);
  if (!clip) {
    engine::Log::Warning("KTSound2D: not found audio clip " + clipName);
    return -1;
  }
  return PlayEffect(clip, row);
}

void KTSound2D::PlayEffectOneShot(AudioClip* clip, const SoundBaseInfo& row) {
  KTSound2D* self = Live();
  if (!self || MuteSoundEffect() || !clip) return;
  // One-shots share the music's source and get no record, so they have no id to be stopped, paused
  // or queried by.
  if (AudioSource* music = self->m_bgAudioSource.get()) music->PlayOneShot(clip, row.Volume);
}

void KTSound2D::PlayEffectOneShot(const std::string& clipName, const SoundBaseInfo& row) {
  if (!Live() || MuteSoundEffect()) return;
  AudioClip* clip = LoadAudioClip(clipName);
  if (!clip) {
    engine::Log::Warning("KTSound2D: not found audio clip " + clipName);
    return;
  }
  PlayEffectOneShot(clip, row);
}

// A soft stop fades out and then calls this again with immediate set, which does the actual
// cleaning up. An unknown id is ignored, so stopping twice does no harm.
void KTSound2D::StopRecord(int effectId, bool immediate) {
  auto it = m_allEffectDict.find(effectId);
  if (it == m_allEffectDict.end()) return;
  PlayingEffectInfo& record = it->second;
  // Cleared so that a stopped record can count as idle and be taken over later.
  record.IsPause = false;
  AudioSource* source = record.Source.get();
  if (!immediate && source) {
    engine::Ref<KTSound2D> self(this);
    // The callback keeps the id, not the record, which may have been erased or moved by then. With
    // a fade of no length it runs inside this call and can erase the record, so nothing may touch
    // the record afterwards.
    FadeVolume(source, 0.0f, record.SoundInfo.FadeOutTime, record.SoundInfo.FadeOutCurveId, 0.0f, [self, effectId] {
      if (KTSound2D* s = self.get()) s->StopRecord(effectId, true);
    });
    return;
  }
  if (source) {
    // A fade still under way would go on writing the volume of a source that is pooled for the
    // next effect.
    engine::Tween::KillTarget(source);
    source->Stop();
    source->clip = nullptr;
  }
  if (!record.IsInPool) {
    if (source) engine::Destroy(source);
    m_allEffectDict.erase(it);
  }
}

void KTSound2D::StopEffect(int effectId, bool IsImmediate) {
  KTSound2D* self = Live();
  if (!self || effectId < 0) return;
  self->StopRecord(effectId, IsImmediate);
}

void KTSound2D::StopAllEffect(bool isImmediate) {
  KTSound2D* self = Live();
  if (!self) return;
  // The ids are copied first because StopRecord can erase records, which must not happen while the
  // map is being walked.
  std::vector<int> ids;
  for (auto& [id, record] : self->m_allEffectDict) ids.push_back(id);
  for (int id : ids) self->StopRecord(id, isImmediate);
}

bool KTSound2D::IsPlaying(int effectId) {
  const PlayingEffectInfo* record = FindEffect(effectId);
  return record && record->Source && record->Source->isPlaying();
}

void KTSound2D::PauseEffect(int effectId) {
  KTSound2D* self = Live();
  if (!self) return;
  auto it = self->m_allEffectDict.find(effectId);
  if (it == self->m_allEffectDict.end()) return;
  if (AudioSource* source = it->second.Source.get()) source->Pause();
  // Keeps IsIdle from treating the silent source as finished and giving it to another effect.
  it->second.IsPause = true;
}

void KTSound2D::ResumeEffect(int effectId) {
  KTSound2D* self = Live();
  if (!self) return;
  auto it = self->m_allEffectDict.find(effectId);
  if (it == self->m_allEffectDict.end()) return;
  if (AudioSource* source = it->second.Source.get()) source->Play();
  it->second.IsPause = false;
}

const KTSound2D::PlayingEffectInfo* KTSound2D::FindEffect(int effectId) {
  KTSound2D* self = Live();
  if (!self) return nullptr;
  // The pointer returned leads into the map and holds only until the record is erased, which also
  // happens when StartEffect reuses it. Look it up again instead of keeping it.
  auto it = self->m_allEffectDict.find(effectId);
  return it == self->m_allEffectDict.end() ? nullptr : &it->second;
}

const KTSound2D::PlayingEffectInfo* KTSound2D::QueryEffect(int effectId) { return FindEffect(effectId); }

// ---------------------------------------------------------------- effects by row and key

std::string KTSound2D::ChooseName(const SoundBaseInfo& row, int index) {
  // Picks one name from a list such as "a:b:c" and applies the row's exclusion rules; empty text
  // means the cue must not play. It is more than a query: it can advance the play order and stop
  // other sounds, so call it once per cue.
  const std::vector<std::string> names = row.Name.empty() ? std::vector<std::string>{} : TextParts::Split(row.Name, ':');
  const int count = static_cast<int>(names.size());
  if (count == 0) {
    engine::Log::Warning("没有指定的音效资源-播放失败:" + row.Key);
    return std::string();
  }
  int pick = 0;
  // An index within the list overrides the play mode and is not remembered as the last pick. With
  // a single name, index and mode make no difference.
  if (count > 1) pick = index >= 0 && index < count ? index : PickIndex(row.Key, row.PlayMode, count);
  const std::string& name = names[static_cast<std::size_t>(pick)];
  if (name.empty()) {
    engine::Log::Warning("没有指定的音效资源-播放失败:" + row.Key);
    return std::string();
  }
  // One playing key from this comma-separated list is enough to refuse the cue.
  if (!row.MutexSoundID.empty()) {
    for (const std::string& key : TextParts::Split(row.MutexSoundID, ',')) {
      if (IsPlaySoundEffect(key)) {
        engine::Log::Info("播放声音失败[被互斥掉了!]: " + row.Key);
        return std::string();
      }
    }
  }
  // Done after the refusals above, so a cue that is turned away does not silence others first.
  if (!row.MutexAndStopSoundID.empty())
    for (const std::string& key : TextParts::Split(row.MutexAndStopSoundID, ',')) StopSoundEffect(key);
  return name;
}

int KTSound2D::PlaySoundEffect(const SoundBaseInfo& row, bool bOneShot, int index) {
  if (!Live()) return -1;
  const std::string name = ChooseName(row, index);
  if (name.empty()) return -1;
  AudioClip* clip = LoadAudioClip(name);
  if (!clip) {
    engine::Log::Warning("未找到  Audio Clip :" + LocalizationAudioPath() + name + " 和 " + audioClipPathPrefix() + name);
    return -1;
  }
  if (bOneShot) {
    PlayEffectOneShot(clip, row);
    // One-shots have no id, so here -1 is returned even when the sound was played.
    return -1;
  }
  const int id = PlayEffect(clip, row);
  // Starting the same key again replaces its id. The earlier sound plays on, but key-based calls
  // no longer reach it; its own id still does.
  if (id != -1) S().soundIds[row.Key] = id;
  return id;
}

int KTSound2D::PlaySoundEffect(const SoundBaseInfo& row, int index) { return PlaySoundEffect(row, false, index); }

int KTSound2D::PlaySoundEffectOneShot(const SoundBaseInfo& row) { return PlaySoundEffect(row, true, -1); }

engine::Routine KTSound2D::PlaySoundEffectRoutine(SoundBaseInfo row, std::string name) {
  engine::Ref<AudioClip> loaded;
  // The lambda writes to a local of this routine by reference. That holds because the routine
  // waits for the load to end before it goes on.
  engine::Routine load = LoadAudioClip(name, [&loaded](AudioClip* c) { loaded = c; });
  co_await std::move(load);
  if (!loaded) {
    engine::Log::Warning("未找到  Audio Clip :" + LocalizationAudioPath() + name + " 和 " + audioClipPathPrefix() + name);
    co_return;
  }
  // PlayEffect checks the instance and the mute switch again, which matters as either may have
  // changed during the load.
  const int id = PlayEffect(loaded.get(), row);
  if (id != -1) S().soundIds[row.Key] = id;
}

void KTSound2D::PlaySoundEffectAsync(const SoundBaseInfo& row, int index) {
  KTSound2D* self = Live();
  if (!self) return;
  // The name is chosen and competing sounds are stopped at the time of the call, not when the clip
  // has loaded.
  std::string name = ChooseName(row, index);
  if (name.empty()) return;
  self->StartRoutine(self->PlaySoundEffectRoutine(row, std::move(name)));
}

bool KTSound2D::IsPlaySoundEffect(const std::string& key) {
  auto& ids = S().soundIds;
  auto it = ids.find(key);
  // False for a key that was never played, and also when its id has since been given up.
  return it != ids.end() && IsPlaying(it->second);
}

bool KTSound2D::IsPlaySoundEffect(int effectId) { return IsPlaying(effectId); }

void KTSound2D::StopSoundEffect(const std::string& key) {
  auto& ids = S().soundIds;
  auto it = ids.find(key);
  // Stopping by key or through StopSoundEffect is immediate; the row's fade-out applies only to
  // StopEffect without the immediate flag.
  if (it != ids.end()) StopEffect(it->second, true);
}

void KTSound2D::StopSoundEffect(int effectId) { StopEffect(effectId, true); }

void KTSound2D::PauseEffect(const std::string& key) {
  auto& ids = S().soundIds;
  auto it = ids.find(key);
  if (it != ids.end()) PauseEffect(it->second);
}

void KTSound2D::ResumeEffect(const std::string& key) {
  auto& ids = S().soundIds;
  auto it = ids.find(key);
  if (it != ids.end()) ResumeEffect(it->second);
}

const KTSound2D::PlayingEffectInfo* KTSound2D::GetAudioInfo(const std::string& key) {
  auto& ids = S().soundIds;
  auto it = ids.find(key);
  return it == ids.end() ? nullptr : FindEffect(it->second);
}

void KTSound2D::PlaySoundEffect3D(engine::SceneObject* target, const SoundBaseInfo& row, float minDis, float maxDis,
                                  int audioSourceIndex) {
  // These sounds play on the target's own sources and get no effect record, so StopSoundEffect3D
  // is the way to stop them, not an id or key.
  if (!Live() || !target) return;
  std::vector<AudioSource*> sources = target->GetComponents<AudioSource>();
  AudioSource* source = nullptr;
  // A valid index reuses that source on the target; other values, such as -1, add a new one.
  if (audioSourceIndex >= 0 && audioSourceIndex < static_cast<int>(sources.size())) {
    source = sources[static_cast<std::size_t>(audioSourceIndex)];
  } else {
    source = target->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;  // a source made here is heard from where its object is
  }
  const std::vector<std::string> names = TextParts::Split(row.Name, ':');
  const std::string& name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
  AudioClip* clip = name.empty() ? nullptr : LoadAudioClip(name);
  if (!clip) {
    engine::Log::Warning("KTSound2D: not found audio clip " + name);
    return;
  }
  if (source->clip && source->clip.get() != clip) ReleaseClipData(source);
  source->clip = clip;
  source->loop = row.IsLoop;
  source->volume = row.Volume;
  source->rolloffMode = engine::AudioRolloffMode::Linear;
  source->minDistance = minDis;
  source->maxDistance = maxDis;
  source->PlayDelayed(row.Delay);
}

void KTSound2D::StopSoundEffect3D(engine::SceneObject* target, int audioSourceIndex) {
  if (!Live() || !target) return;
  std::vector<AudioSource*> sources = target->GetComponents<AudioSource>();
  // -1 stops each source on the target, a valid index stops that one, and other values do nothing.
  if (audioSourceIndex == -1) {
    for (AudioSource* s : sources) s->Stop();
  } else if (audioSourceIndex >= 0 && audioSourceIndex < static_cast<int>(sources.size())) {
    sources[static_cast<std::size_t>(audioSourceIndex)]->Stop();
  }
}

// ---------------------------------------------------------------- music

void KTSound2D::PlayBackground(const SoundBaseInfo& row) {
  if (!Live()) return;
  const std::vector<std::string> names = TextParts::Split(row.Name, ':');
  PlayBackgroundMusic(names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))], row);
}

void KTSound2D::StartBackground(const std::string& name, AudioClip* clip, const SoundBaseInfo& row) {
  engine::Log::Info("PlayBackgroundMusic " + audioClipPathPrefix() + name);
  if (!clip) {
    engine::Log::Info("KTSound2D: not found audio clip " + name);
    return;
  }
  // Remembered only once a clip is there. A failed load therefore leaves the earlier track's name
  // in place, and the missing one can be requested again.
  S().lastPlayingBgMusicName = name;
  S().lastPlayingBgInfo = row;
  PlayBackgroundMusic(clip, row);
}

void KTSound2D::PlayBackgroundMusic(const std::string& name, const SoundBaseInfo& row) {
  KTSound2D* self = Live();
  // Asking for the track already remembered lets it run on instead of starting over.
  // StopBackgroundMusic clears the name, which allows the same track to start again.
  if (!self || name == S().lastPlayingBgMusicName) return;
  self->StartBackground(name, LoadAudioClip(name), row);
}

// Called directly, this does not update the remembered name and row; those are set by
// StartBackground, which the named calls go through.
void KTSound2D::PlayBackgroundMusic(AudioClip* clip, const SoundBaseInfo& row) {
  KTSound2D* self = Live();
  if (!self || !clip) return;
  AudioSource* music = self->m_bgAudioSource.get();
  if (!music) return;
  if (music->clip && music->clip.get() != clip) ReleaseClipData(music);
  music->clip = clip;
  music->PlayDelayed(row.Delay);
  music->volume = 0.0f;
  FadeVolume(music, row.Volume, row.FadeInTime, row.FadeInCurveId, row.Delay);
  if (MuteBackground()) music->mute = true;
}

engine::Routine KTSound2D::PlayBackgroundRoutine(SoundBaseInfo row, std::string name) {
  engine::Ref<AudioClip> loaded;
  engine::Routine load = LoadAudioClip(name, [&loaded](AudioClip* c) { loaded = c; });
  co_await std::move(load);
  StartBackground(name, loaded.get(), row);
}

void KTSound2D::PlayBackgroundAsync(const SoundBaseInfo& row) {
  KTSound2D* self = Live();
  if (!self) return;
  const std::vector<std::string> names = TextParts::Split(row.Name, ':');
  std::string name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
  if (name == S().lastPlayingBgMusicName) return;
  self->StartRoutine(self->PlayBackgroundRoutine(row, std::move(name)));
}

void KTSound2D::StopBackgroundMusic() {
  KTSound2D* self = Live();
  if (!self || !S().lastPlayingBgInfo) return;
  // Copied before the reset below, because the fade still needs the row's time and curve.
  const SoundBaseInfo row = *S().lastPlayingBgInfo;
  S().lastPlayingBgMusicName.clear();
  S().lastPlayingBgInfo.reset();
  if (AudioSource* music = self->m_bgAudioSource.get()) {
    engine::Ref<AudioSource> ref(music);
    FadeVolume(music, 0.0f, row.FadeOutTime, row.FadeOutCurveId, 0.0f, [ref] {
      if (AudioSource* s = ref.get()) s->Stop();
    });
  }
}

void KTSound2D::PauseBackgroundMusic() {
  if (AudioSource* music = BackgroundSource()) music->Pause();
}

void KTSound2D::ResumeBackgroundMusic() {
  if (AudioSource* music = BackgroundSource()) music->UnPause();
}

void KTSound2D::PlayBackgroundMusic() {
  if (AudioSource* music = BackgroundSource()) music->Play();
}

void KTSound2D::SetBackgroundMusicVolume(float volume) {
  if (AudioSource* music = BackgroundSource()) music->volume = volume;
}

void KTSound2D::FadePauseBackgroundMusic(float fadeTime) {
  AudioSource* music = BackgroundSource();
  if (!music || !S().lastPlayingBgInfo) return;
  const SoundBaseInfo& row = *S().lastPlayingBgInfo;
  // Kept so the callback can put it back after pausing. From 0.8 the music fades to 0, pauses and
  // then holds 0.8 again unheard, which is the level FadeResumeBackgroundMusic reads as its goal.
  const float volume = music->volume;
  // A time of exactly 0 stands for the row's own fade time.
  const float time = fadeTime == 0.0f ? row.FadeOutTime : fadeTime;
  engine::Ref<AudioSource> ref(music);
  FadeVolume(music, 0.0f, time, row.FadeOutCurveId, 0.0f, [ref, volume] {
    if (AudioSource* s = ref.get()) {
      s->Pause();
      s->volume = volume;
    }
  });
}

void KTSound2D::FadeResumeBackgroundMusic(float fadeTime) {
  AudioSource* music = BackgroundSource();
  if (!music || !S().lastPlayingBgInfo) return;
  const SoundBaseInfo& row = *S().lastPlayingBgInfo;
  const float volume = music->volume;
  // Set to silence before the music runs again, or it would be heard at its old volume for a
  // moment ahead of the fade.
  music->volume = 0.0f;
  music->UnPause();
  const float time = fadeTime == 0.0f ? row.FadeInTime : fadeTime;
  engine::Ref<AudioSource> ref(music);
  // Eased with the row's fade-out curve, as the music has always come back.
  FadeVolume(music, volume, time, row.FadeOutCurveId, 0.0f, [ref] {
    if (AudioSource* s = ref.get()) s->UnPause();
  });
}

void KTSound2D::SetBackgroundFade(bool isUseVolume, float volume, float frequency) {
  (void)frequency;  // the muffle always glides to 800 Hz
  KTSound2D* self = Live();
  AudioSource* music = self ? self->m_bgAudioSource.get() : nullptr;
  if (!music) {
    engine::Log::Warning("SetBackgroundFade instance is null");
    return;
  }
  // Two ways to push the music back: a lower volume, set at once and remembered for
  // RemoveBackgroundFade, or a low-pass filter that leaves the volume alone.
  if (isUseVolume) {
    self->currentVolume = music->volume;
    self->volumeSaved_ = true;
    music->volume = volume;
    return;
  }
  // An existing filter is reused, so repeated calls do not stack several on the source. Its
  // running glide is ended before the new one starts.
  auto* filter = music->GetComponent<engine::AudioLowPassFilter>();
  if (!filter) filter = music->gameObject().AddComponent<engine::AudioLowPassFilter>();
  engine::Ref<engine::AudioLowPassFilter> ref(filter);
  engine::Tween::KillTarget(filter);
  engine::Tween::To([ref] { return ref ? ref->cutoffFrequency : 800.0f; },
                    [ref](float f) {
                      if (auto* fl = ref.get()) fl->cutoffFrequency = f;
                    },
                    800.0f, 0.4f, filter)
      ->SetUpdate(true);
}

void KTSound2D::RemoveBackgroundFade() {
  KTSound2D* self = Live();
  AudioSource* music = self ? self->m_bgAudioSource.get() : nullptr;
  if (!music) {
    engine::Log::Warning("RemoveBackgroundFade instance is null");
    return;
  }
  // Only a volume muffle gives a volume back: a filter-only muffle leaves the music as loud as it was.
  if (self->volumeSaved_) {
    music->volume = self->currentVolume;
    self->volumeSaved_ = false;
  }
  if (auto* filter = music->GetComponent<engine::AudioLowPassFilter>()) {
    // The glide is ended before its target goes. The filter is removed in one step, without a
    // glide back.
    engine::Tween::KillTarget(filter);
    engine::Destroy(filter);
  }
}

const std::string& KTSound2D::LastPlayingBgMusicName() { return S().lastPlayingBgMusicName; }

AudioSource* KTSound2D::BackgroundSource() {
  KTSound2D* self = Live();
  return self ? self->m_bgAudioSource.get() : nullptr;
}

// ---------------------------------------------------------------- listener and switches

void KTSound2D::CreateAudioListener() {
  KTSound2D* self = Live();
  // Calling this again is harmless while the listener exists. A listener already on the object is
  // adopted before a new one is added.
  if (!self || self->m_audioListener) return;
  auto* listener = self->GetComponent<engine::AudioListener>();
  if (!listener) listener = self->gameObject().AddComponent<engine::AudioListener>();
  self->m_audioListener = listener;
}

void KTSound2D::RemoveAudioListener() {
  KTSound2D* self = Live();
  if (!self) return;
  if (auto* listener = self->m_audioListener.get()) engine::Destroy(listener);
  // Cleared at once so that CreateAudioListener can make a new one.
  self->m_audioListener = nullptr;
}

float KTSound2D::ListenerVolume() {
  // Without a running engine the last value set is returned, which is why SetListenerVolume
  // records it in both cases.
  if (!engine::Engine::Current()) return S().listenerVolume;
  return engine::AudioListener::volume();
}

void KTSound2D::SetListenerVolume(float volume) {
  S().listenerVolume = volume;
  if (engine::Engine::Current()) engine::AudioListener::SetVolume(volume);
}

// This switch silences the listener as a whole. It is read from the preferences each time, unlike
// the separate switches for effects and music, which are cached.
bool KTSound2D::Mute() { return engine::Prefs::GetInt("isSound2DMute", 0) == 1; }

void KTSound2D::SetMute(bool mute) {
  engine::Prefs::SetInt("isSound2DMute", mute ? 1 : 0);
  engine::Prefs::Save();
  // Unmuting sets the listener to 1, whatever volume it had before. The event comes last, so its
  // receivers already see the new state.
  SetListenerVolume(mute ? 0.0f : 1.0f);
  S().onMute.Raise(mute);
}

bool KTSound2D::MuteSoundEffect() {
  auto& cached = S().muteSoundEffect;
  // Asked for on each cue, so the preference is read once and then answered from memory.
  if (!cached) cached = engine::Prefs::GetInt("isSound2DMuteSoundEffect", 0) == 1;
  return *cached;
}

void KTSound2D::SetMuteSoundEffect(bool mute) {
  // Affects effects started from now on; those already playing are not stopped here.
  S().muteSoundEffect = mute;
  engine::Prefs::SetInt("isSound2DMuteSoundEffect", mute ? 1 : 0);
  engine::Prefs::Save();
}

bool KTSound2D::MuteBackground() {
  auto& cached = S().muteBackground;
  if (!cached) cached = engine::Prefs::GetInt("isSound2DMuteBackground", 0) == 1;
  return *cached;
}

void KTSound2D::SetMuteBackground(bool mute) {
  S().muteBackground = mute;
  engine::Prefs::SetInt("isSound2DMuteBackground", mute ? 1 : 0);
  engine::Prefs::Save();
  // Applied to the running source at once. Its volume is not touched, so a fade in progress keeps
  // its goal.
  if (AudioSource* music = BackgroundSource()) music->mute = mute;
}

engine::Event<bool>& KTSound2D::OnMuteCallback() { return S().onMute; }

// ---------------------------------------------------------------- lifecycle

void KTSound2D::Awake() {
  Statics& s = S();
  // A second component gives way here without a source or listener, and Start schedules nothing
  // for it.
  if (s.instance) return;
  // Has to come before the calls below, since CreateAudioListener works through Live() and would
  // do nothing without it.
  s.instance = this;
  gameObject().DontDestroyOnLoad();
  CreateAudioListener();
  SetListenerVolume(Mute() ? 0.0f : 1.0f);
  AudioSource* music = gameObject().AddComponent<AudioSource>();
  music->loop = true;
  music->playOnAwake = false;
  music->mute = MuteBackground();
  m_bgAudioSource = music;
}

void KTSound2D::Start() {
  // The clean-up runs once a second, beginning a second after the start, and only for the live
  // instance.
  if (Live() == this) InvokeRepeating("CheckEffectAudioSource", 1.0f, 1.0f);
}

void KTSound2D::CheckEffectAudioSource() {
  // Removes finished effects beyond the pool, so a burst of sounds does not leave its extra
  // sources behind. Pooled records are kept for reuse, and with fewer than 3 records the pass is
  // skipped.
  if (m_allEffectDict.size() < 3) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Collected first and erased afterwards, because erasing during the walk would break the loop
  // over the map.
  std::vector<int> idle;
  for (auto& [id, record] : m_allEffectDict)
    if (!record.IsInPool && IsIdle(record, now)) idle.push_back(id);
  for (int id : idle) {
    if (AudioSource* source = m_allEffectDict[id].Source.get()) engine::Destroy(source);
    m_allEffectDict.erase(id);
  }
}
