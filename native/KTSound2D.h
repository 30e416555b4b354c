#pragma once
// The 2D sound manager: short effects on a few reusable audio sources, one music track on a
// source of its own, and the three saved mute switches. One persistent component reached through
// static calls; with no manager the calls do nothing and answer -1, false or none (the mute
// switches and the listener volume work without one).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "native/SoundBaseInfo.h"

namespace engine {
class SceneObject;
}

class KTSound2D : public engine::Behaviour {
  NZ_COMPONENT(KTSound2D, engine::Behaviour)

 public:
  // One effect: its source and the id it is filed under. Pool records are never destroyed.
  struct PlayingEffectInfo {
    engine::Ref<engine::AudioSource> Source;
    float StartTime = 0;  // real seconds since start-up when last started
    bool IsInPool = false;
    int KeyEffectId = 0;
    bool IsPause = false;
    BRISEL::SoundBaseInfo SoundInfo;  // the row the record was made with
  };

  static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
  static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;

  static KTSound2D* Instance();

  // True: clips come from the built-in resources rather than the content bundles.
  static bool& isLoadFromResources();
  // The clip folder, "Audio/".
  static const std::string& audioClipPathPrefix();

  // --- Effects by clip. Ids start at 1025 and only grow; -1: no manager or effects muted.
  static int PlayEffect(engine::AudioClip* clip, const std::optional<BRISEL::SoundBaseInfo>& row);
  static int PlayEffect(const std::string& clipName, const std::optional<BRISEL::SoundBaseInfo>& row = std::nullopt);
  // Once on the music source at the row's volume: no id, no record; music mute and pause apply.
  static void PlayEffectOneShot(engine::AudioClip* clip, const BRISEL::SoundBaseInfo& row);
  static void PlayEffectOneShot(const std::string& clipName, const BRISEL::SoundBaseInfo& row);
  // A soft stop fades out over the row's fade-out time first.
  static void StopEffect(int effectId, bool IsImmediate = true);
  static void StopAllEffect(bool isImmediate = true);
  static bool IsPlaying(int effectId);
  static void PauseEffect(int effectId);
  // Plays the source again from its start.
  static void ResumeEffect(int effectId);
  // The record under the id, or null (for immediate use only).
  static const PlayingEffectInfo* FindEffect(int effectId);
  static const PlayingEffectInfo* QueryEffect(int effectId);

  // --- Effects by row and key: the row's names are picked by its PlayMode, its mutex keys
  // refuse or stop, and the id is filed under the row's Key.
  static int PlaySoundEffect(const BRISEL::SoundBaseInfo& row, bool bOneShot = false, int index = -1);
  static int PlaySoundEffect(const BRISEL::SoundBaseInfo& row, int index);
  static int PlaySoundEffectOneShot(const BRISEL::SoundBaseInfo& row);
  // The same with the clip routine; the id is filed but not returned.
  static void PlaySoundEffectAsync(const BRISEL::SoundBaseInfo& row, int index = -1);
  static bool IsPlaySoundEffect(const std::string& key);
  static bool IsPlaySoundEffect(int effectId);
  static void StopSoundEffect(const std::string& key);
  static void StopSoundEffect(int effectId);
  static void PauseEffect(const std::string& key);
  static void ResumeEffect(const std::string& key);
  static const PlayingEffectInfo* GetAudioInfo(const std::string& key);
  // On the object's audio source at the index (a new one past its sources), distance-faded.
  static void PlaySoundEffect3D(engine::SceneObject* target, const BRISEL::SoundBaseInfo& row, float minDis,
                                float maxDis, int audioSourceIndex = 0);
  // -1: every audio source of the object.
  static void StopSoundEffect3D(engine::SceneObject* target, int audioSourceIndex = -1);

  // --- Music: one track at a time; asking for the track that plays changes nothing.
  static void PlayBackground(const BRISEL::SoundBaseInfo& row);
  static void PlayBackgroundMusic(const std::string& name, const BRISEL::SoundBaseInfo& row);
  static void PlayBackgroundMusic(engine::AudioClip* clip, const BRISEL::SoundBaseInfo& row);
  static void PlayBackgroundAsync(const BRISEL::SoundBaseInfo& row);
  static void StopBackgroundMusic();
  static void PauseBackgroundMusic();
  static void ResumeBackgroundMusic();
  static void PlayBackgroundMusic();
  static void SetBackgroundMusicVolume(float volume);
  // 0: the playing row's fade time.
  static void FadePauseBackgroundMusic(float fadeTime = 0);
  static void FadeResumeBackgroundMusic(float fadeTime = 0);
  // Muffles the music: by volume, or by a low-pass filter gliding to 800 Hz.
  static void SetBackgroundFade(bool isUseVolume, float volume = 0.25f, float frequency = 800);
  static void RemoveBackgroundFade();
  // The clip name of the music now playing, or empty.
  static const std::string& LastPlayingBgMusicName();
  static engine::AudioSource* BackgroundSource();

  // --- Clips: the language folder first, then the plain folder.
  static engine::AudioClip* LoadAudioClip(const std::string& name);
  // A routine to host: hands the clip (or null) over once its data has loaded.
  static engine::Routine LoadAudioClip(std::string name, std::function<void(engine::AudioClip*)> callback);
  // Without logging misses.
  static engine::AudioClip* TryLoadAudioClip(const std::string& name);

  // --- Listener.
  static void CreateAudioListener();
  static void RemoveAudioListener();
  // The global listener volume (silenced around rewarded videos).
  static float ListenerVolume();
  static void SetListenerVolume(float volume);

  // --- Saved switches. All sound ("isSound2DMute") is read from the preferences every time;
  // setting it stores, sets the listener volume to 0 or 1 and raises OnMuteCallback.
  static bool Mute();
  static void SetMute(bool mute);
  // Effects and music: the first read is cached for the run; the music source follows at once.
  static bool MuteSoundEffect();
  static void SetMuteSoundEffect(bool mute);
  static bool MuteBackground();
  static void SetMuteBackground(bool mute);
  static engine::Event<bool>& OnMuteCallback();

  void Awake() override;
  void Start() override;
  // Destroys the extra sources that have gone idle once three or more records exist.
  void CheckEffectAudioSource();

 private:
  static bool IsIdle(const PlayingEffectInfo& record, float now);
  int StartEffect(engine::AudioClip* clip, const BRISEL::SoundBaseInfo& row);
  void StopRecord(int effectId, bool immediate);
  // Steps 1 to 5 of a key-based play: the chosen name, or empty when refused.
  static std::string ChooseName(const BRISEL::SoundBaseInfo& row, int index);
  engine::Routine PlaySoundEffectRoutine(BRISEL::SoundBaseInfo row, std::string name);
  engine::Routine PlayBackgroundRoutine(BRISEL::SoundBaseInfo row, std::string name);
  void StartBackground(const std::string& name, engine::AudioClip* clip, const BRISEL::SoundBaseInfo& row);

  engine::Ref<engine::AudioListener> m_audioListener;
  engine::Ref<engine::AudioSource> m_bgAudioSource;
  int m_lastEffectId = 1024;
  std::map<int, PlayingEffectInfo> m_allEffectDict;
  float currentVolume = 0;
  bool volumeSaved_ = false;  // currentVolume holds a volume to give back
};
