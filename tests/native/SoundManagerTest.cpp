// The sound manager on the headless mixer: ids and source reuse, the cleaner, fades, the mute
// switches, one music track, clip loading and release, and the key-based plays.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "native/KTSound2D.h"
#include "support/EngineFixture.h"

using BRISEL::SoundBaseInfo;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSynth;

namespace {
// Clips of known lengths, registered once for the process under names no game row uses.
void RegisterTestClips() {
  static const bool done = [] {
    for (const char* n : {"t_a", "t_b", "t_c"}) AudioClip::RegisterSynth(std::string("Audio/") + n, [] { return AudioSynth::Tone(440, 1.0f); });
    AudioClip::RegisterSynth("Audio/t_short", [] { return AudioSynth::Tone(660, 0.05f); });
    AudioClip::RegisterSynth("Audio/t_song", [] { return AudioSynth::Tone(220, 3.0f); });
    AudioClip::RegisterSynth("Audio/t_song2", [] { return AudioSynth::Tone(330, 3.0f); });
    AudioClip::RegisterSynth("Audio/t_lang", [] { return AudioSynth::Tone(220, 0.5f); });
    AudioClip::RegisterSynth("Audio/English/t_lang", [] { return AudioSynth::Tone(220, 0.25f); });
    return true;
  }();
  (void)done;
}

SoundBaseInfo Row(const std::string& name, float volume = 1.0f) {
  SoundBaseInfo row;
  row.Key = name;
  row.Name = name;
  row.Volume = volume;
  return row;
}

class SoundManager : public nztest::EngineFixture {
 protected:
  void SetUp() override { Boot(); }
  void Boot() {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterTestClips();
    host_ = engine::SceneObject::Create("_BZLibraryEngine_");
    host_->AddComponent<KTSound2D>();
    Step(1);
  }
  static AudioClip* Clip(const std::string& name) { return KTSound2D::LoadAudioClip(name); }
  static AudioSource* SourceOf(int id) {
    const auto* record = KTSound2D::FindEffect(id);
    return record ? record->Source.get() : nullptr;
  }
  static std::string ClipOf(int id) {
    AudioSource* s = SourceOf(id);
    return s && s->clip ? s->clip->name() : std::string();
  }
  std::size_t Sources() const { return host_->GetComponents<AudioSource>().size(); }
  static engine::AudioMixer& Mixer() { return engine::AudioSystem::Get().mixer(); }
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  engine::SceneObject* host_ = nullptr;
};

struct LogCatcher {
  LogCatcher() {
    token = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
  }
  ~LogCatcher() { engine::Log::OnMessage().Remove(token); }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
  engine::EventToken token;
};
}  // namespace

TEST_F(SoundManager, IdsGrowAndIdleSourcesAreReusedAfterTheMinimumPlayTime) {
  EXPECT_EQ(Sources(), 1u);  // the music source
  const int first = KTSound2D::PlayEffect(Clip("t_a"), Row("t_a"));
  EXPECT_EQ(first, 1025);
  AudioSource* firstSource = SourceOf(first);
  ASSERT_TRUE(firstSource);
  EXPECT_TRUE(KTSound2D::IsPlaying(first));
  KTSound2D::StopEffect(first);
  EXPECT_FALSE(KTSound2D::IsPlaying(first));
  EXPECT_TRUE(KTSound2D::FindEffect(first));  // a pool record stays, idle

  // Within 0.1 s of its start the stopped source is not taken again.
  const int second = KTSound2D::PlayEffect(Clip("t_b"), Row("t_b"));
  EXPECT_EQ(second, 1026);
  EXPECT_NE(SourceOf(second), firstSource);
  EXPECT_EQ(Sources(), 3u);

  Seconds(0.2f);
  const int third = KTSound2D::PlayEffect(Clip("t_c"), Row("t_c"));
  EXPECT_EQ(third, 1027);
  EXPECT_EQ(SourceOf(third), firstSource);
  EXPECT_FALSE(KTSound2D::FindEffect(first));
  EXPECT_FALSE(KTSound2D::IsPlaying(first));
  EXPECT_TRUE(KTSound2D::IsPlaying(third));
  EXPECT_EQ(Sources(), 3u);
  // The mixer really plays the clip at the row's volume.
  Step(1);
  EXPECT_TRUE(Mixer().IsActive(firstSource->mainVoice()));
  EXPECT_FLOAT_EQ(Mixer().Gain(firstSource->mainVoice()), 1.0f);

  // A clip that ends leaves its record idle; the id answers false.
  Seconds(1.1f);
  EXPECT_FALSE(KTSound2D::IsPlaying(third));
  EXPECT_FALSE(KTSound2D::IsPlaying(-1));
}

TEST_F(SoundManager, CleanerDropsIdleExtraSourcesButNeverPausedOnes) {
  std::vector<int> ids;
  for (const char* n : {"t_short", "t_short", "t_short", "t_a"}) ids.push_back(KTSound2D::PlayEffect(n, Row(n)));
  EXPECT_EQ(Sources(), 5u);  // music, two pool sources, two extra
  EXPECT_TRUE(KTSound2D::FindEffect(ids[0])->IsInPool);
  EXPECT_TRUE(KTSound2D::FindEffect(ids[1])->IsInPool);
  EXPECT_FALSE(KTSound2D::FindEffect(ids[2])->IsInPool);
  KTSound2D::PauseEffect(ids[3]);
  EXPECT_TRUE(KTSound2D::FindEffect(ids[3])->IsPause);

  Seconds(3.0f);  // the cleaner has run; the short clips ended long ago
  EXPECT_TRUE(KTSound2D::FindEffect(ids[0]));
  EXPECT_TRUE(KTSound2D::FindEffect(ids[1]));
  EXPECT_FALSE(KTSound2D::FindEffect(ids[2]));
  ASSERT_TRUE(KTSound2D::FindEffect(ids[3]));  // paused: kept
  EXPECT_EQ(Sources(), 4u);

  // A new play takes an idle pool source, never the paused one; resuming plays it again.
  const int next = KTSound2D::PlayEffect("t_short", Row("t_short"));
  EXPECT_NE(SourceOf(next), SourceOf(ids[3]));
  EXPECT_EQ(Sources(), 4u);
  KTSound2D::ResumeEffect(ids[3]);
  EXPECT_TRUE(KTSound2D::IsPlaying(ids[3]));

  // An immediate stop removes an extra record at once; stopping all keeps the pool.
  KTSound2D::StopAllEffect();
  EXPECT_FALSE(KTSound2D::FindEffect(ids[3]));
  EXPECT_TRUE(KTSound2D::FindEffect(next));
}

TEST_F(SoundManager, FadesFollowTheRowsCurvesDelaysAndSoftStops) {
  struct Case {
    int curve;
    float atHalf;  // share of the volume half way through the fade-in
  };
  for (const Case& c : {Case{1, 0.5f}, Case{9, 0.5f}, Case{-3, 0.5f}, Case{2, 0.875f}, Case{3, 0.125f}, Case{6, 0.5f}}) {
    SCOPED_TRACE(c.curve);
    Boot();
    SoundBaseInfo row = Row("t_song", 0.8f);
    row.FadeInTime = 1.0f;
    row.FadeInCurveId = c.curve;
    const int id = KTSound2D::PlayEffect(Clip("t_song"), row);
    EXPECT_FLOAT_EQ(SourceOf(id)->volume, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(SourceOf(id)->volume, 0.8f * c.atHalf, 0.03f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(SourceOf(id)->volume, 0.8f);
  }

  // A delay holds both the sound and its fade; the source counts as playing meanwhile.
  SoundBaseInfo delayed = Row("t_song", 0.6f);
  delayed.Delay = 0.5f;
  delayed.FadeInTime = 0.5f;
  delayed.FadeOutTime = 0.5f;
  const int id = KTSound2D::PlayEffect(Clip("t_song"), delayed);
  Seconds(0.4f);
  EXPECT_TRUE(KTSound2D::IsPlaying(id));
  EXPECT_FLOAT_EQ(SourceOf(id)->volume, 0.0f);
  EXPECT_GT(Mixer().DelayLeft(SourceOf(id)->mainVoice()), 0.0);
  Seconds(0.35f);
  EXPECT_NEAR(SourceOf(id)->volume, 0.3f, 0.03f);

  // Fade-in time 0: at the volume at once.
  const int plain = KTSound2D::PlayEffect(Clip("t_a"), Row("t_a", 0.7f));
  EXPECT_FLOAT_EQ(SourceOf(plain)->volume, 0.7f);

  // A soft stop fades over the row's fade-out time, then stops.
  Seconds(0.5f);
  KTSound2D::StopEffect(id, false);
  Seconds(0.25f);
  EXPECT_TRUE(KTSound2D::IsPlaying(id));
  EXPECT_NEAR(SourceOf(id)->volume, 0.3f, 0.03f);
  Seconds(0.35f);
  EXPECT_FALSE(KTSound2D::IsPlaying(id));
  EXPECT_TRUE(KTSound2D::FindEffect(id));  // a pool record: idle, kept
}

TEST_F(SoundManager, MuteSwitchesAreSavedAndSilenceTheirOwnKind) {
  KTSound2D::PlayBackgroundMusic("t_song", Row("t_song"));
  AudioSource* music = KTSound2D::BackgroundSource();
  ASSERT_TRUE(music);
  ASSERT_TRUE(music->isPlaying());

  // Effects off: no effect, no one-shot; the music plays on.
  KTSound2D::SetMuteSoundEffect(true);
  const int voices = Mixer().voiceCount();
  EXPECT_EQ(KTSound2D::PlayEffect(Clip("t_a"), Row("t_a")), -1);
  EXPECT_EQ(KTSound2D::PlayEffect("t_a"), -1);
  KTSound2D::PlayEffectOneShot(Clip("t_a"), Row("t_a"));
  EXPECT_EQ(Mixer().voiceCount(), voices);
  EXPECT_TRUE(music->isPlaying());
  KTSound2D::SetMuteSoundEffect(false);

  // Music off: its source goes mute at once, and with it the one-shots it carries; effects sound.
  KTSound2D::SetMuteBackground(true);
  EXPECT_TRUE(music->mute);
  KTSound2D::PlayEffectOneShot(Clip("t_a"), Row("t_a", 0.5f));
  const int effect = KTSound2D::PlayEffect(Clip("t_b"), Row("t_b"));
  Step(1);
  EXPECT_EQ(Mixer().voiceCount(), voices + 2);
  EXPECT_FLOAT_EQ(Mixer().Gain(music->mainVoice()), 0.0f);
  EXPECT_FLOAT_EQ(Mixer().Gain(SourceOf(effect)->mainVoice()), 1.0f);
  KTSound2D::SetMuteBackground(false);
  Step(1);
  EXPECT_GT(Mixer().Gain(music->mainVoice()), 0.0f);

  // All sound: the listener volume, every read from the preferences, announced.
  std::vector<bool> heard;
  KTSound2D::OnMuteCallback().Add([&](bool m) { heard.push_back(m); });
  KTSound2D::SetMute(true);
  EXPECT_EQ(KTSound2D::ListenerVolume(), 0.0f);
  EXPECT_EQ(Mixer().masterGain(), 0.0f);
  engine::Prefs::SetInt("isSound2DMute", 0);
  EXPECT_FALSE(KTSound2D::Mute());
  KTSound2D::SetMute(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));

  // The effect and music switches are cached for the run, and saved for the next one.
  KTSound2D::SetMuteSoundEffect(true);
  KTSound2D::SetMuteBackground(true);
  engine::Prefs::SetInt("isSound2DMuteSoundEffect", 0);
  EXPECT_TRUE(KTSound2D::MuteSoundEffect());
  engine::Prefs::SetInt("isSound2DMuteSoundEffect", 1);
  engine::Prefs::Save();
  Boot();
  EXPECT_TRUE(KTSound2D::Mute());
  EXPECT_TRUE(KTSound2D::MuteSoundEffect());
  EXPECT_TRUE(KTSound2D::MuteBackground());
  EXPECT_TRUE(KTSound2D::BackgroundSource()->mute);  // a muted launch starts with the music silent
  EXPECT_EQ(KTSound2D::ListenerVolume(), 0.0f);
}

TEST_F(SoundManager, OneMusicTrackOnItsOwnSource) {
  LogCatcher log;
  SoundBaseInfo row = Row("t_song", 0.5f);
  row.FadeOutTime = 0.5f;
  KTSound2D::PlayBackground(row);
  AudioSource* music = KTSound2D::BackgroundSource();
  const int voice = music->mainVoice();
  EXPECT_EQ(KTSound2D::LastPlayingBgMusicName(), "t_song");
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_TRUE(log.Has("PlayBackgroundMusic Audio/t_song"));
  Seconds(0.5f);
  // The same track again: no restart.
  KTSound2D::PlayBackgroundMusic("t_song", Row("t_song"));
  EXPECT_EQ(music->mainVoice(), voice);
  EXPECT_GT(music->time(), 0.4f);
  // A missing track leaves the music as it is.
  KTSound2D::PlayBackgroundMusic("t_none", Row("t_none"));
  EXPECT_TRUE(log.Has("KTSound2D: not found audio clip t_none"));
  EXPECT_EQ(music->mainVoice(), voice);
  // Another track replaces it on the same source and releases the old clip's data.
  AudioClip* old = music->clip.get();
  SoundBaseInfo second = Row("t_song2", 0.5f);
  second.FadeOutTime = 0.5f;
  KTSound2D::PlayBackgroundMusic("t_song2", second);
  EXPECT_EQ(music->clip->name(), "t_song2");
  EXPECT_EQ(old->loadState(), engine::AudioDataLoadState::Unloaded);
  EXPECT_FALSE(Mixer().IsActive(voice));
  EXPECT_EQ(Sources(), 1u);

  // Pause and resume with fades give the volume back; the muffles come and go.
  KTSound2D::FadePauseBackgroundMusic(0.5f);
  Seconds(0.6f);
  EXPECT_TRUE(music->isPaused());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  KTSound2D::FadeResumeBackgroundMusic(0.5f);
  EXPECT_FALSE(music->isPaused());
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  KTSound2D::SetBackgroundFade(true, 0.25f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  KTSound2D::SetBackgroundFade(false);
  Seconds(0.5f);
  auto* filter = host_->GetComponent<engine::AudioLowPassFilter>();
  ASSERT_TRUE(filter);
  EXPECT_FLOAT_EQ(filter->cutoffFrequency, 800.0f);
  KTSound2D::RemoveBackgroundFade();
  Step(1);
  EXPECT_FALSE(host_->GetComponent<engine::AudioLowPassFilter>());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  KTSound2D::SetBackgroundFade(false);
  KTSound2D::RemoveBackgroundFade();  // a filter alone gives no volume back
  EXPECT_FLOAT_EQ(music->volume, 0.5f);

  // A stop fades out over the playing row's time; the same track may then start again.
  KTSound2D::StopBackgroundMusic();
  EXPECT_EQ(KTSound2D::LastPlayingBgMusicName(), "");
  Seconds(0.25f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->volume, 0.25f, 0.03f);
  Seconds(0.35f);
  EXPECT_FALSE(music->isPlaying());
  KTSound2D::PlayBackgroundMusic("t_song2", Row("t_song2"));
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManager, ClipsComeFromTheLanguageFolderFirstAndReleaseTheirData) {
  EXPECT_EQ(Clip("t_lang")->path(), "Audio/English/t_lang");
  EXPECT_EQ(Clip("t_a")->path(), "Audio/t_a");
  EXPECT_EQ(KTSound2D::TryLoadAudioClip("t_lang")->path(), "Audio/English/t_lang");
  EXPECT_FALSE(Clip("t_none"));
  LogCatcher log;
  EXPECT_EQ(KTSound2D::PlayEffect("t_none"), -1);
  EXPECT_TRUE(log.Has("KTSound2D: not found audio clip t_none"));

  // A source that takes another clip releases the data of the one it held; the clip loads again
  // when it is played next.
  const int a = KTSound2D::PlayEffect("t_short");
  AudioSource* source = SourceOf(a);
  AudioClip* shortClip = source->clip.get();
  Seconds(0.2f);
  const int b = KTSound2D::PlayEffect("t_a");
  ASSERT_EQ(SourceOf(b), source);
  EXPECT_EQ(shortClip->loadState(), engine::AudioDataLoadState::Unloaded);
  KTSound2D::PlayEffect("t_short");
  EXPECT_EQ(shortClip->loadState(), engine::AudioDataLoadState::Loaded);

  // The clip routine hands the clip over once loaded, or none.
  std::vector<std::string> handed;
  auto keep = [&](AudioClip* c) { handed.push_back(c ? c->name() : "none"); };
  KTSound2D::Instance()->StartRoutine(KTSound2D::LoadAudioClip("t_b", keep));
  KTSound2D::Instance()->StartRoutine(KTSound2D::LoadAudioClip("t_none", keep));
  Step(2);
  EXPECT_EQ(handed, (std::vector<std::string>{"t_b", "none"}));
}

TEST_F(SoundManager, TheClipRoutineLogsTheLoadStateAsItIs) {
  // A clip whose data can be made once: it loads, is released, and then fails to load again.
  static int makes = 0;
  makes = 0;
  AudioClip::RegisterSynth("Audio/t_once", [] {
    engine::AudioSamples none;
    none.channels = 0;
    return ++makes == 1 ? AudioSynth::Tone(440, 0.1f) : none;
  });
  Clip("t_b")->UnloadAudioData();
  Clip("t_once")->UnloadAudioData();
  LogCatcher log;
  auto keep = [](AudioClip*) {};
  KTSound2D::Instance()->StartRoutine(KTSound2D::LoadAudioClip("t_b", keep));
  KTSound2D::Instance()->StartRoutine(KTSound2D::LoadAudioClip("t_once", keep));
  Step(1);
  EXPECT_TRUE(log.Has("Try Loading Data: Loaded  name: t_b"));
  EXPECT_TRUE(log.Has("Try Loading Data: Failed  name: t_once"));
  // Each state by its own name: a clip still loading is not reported as failed.
  using S = engine::AudioDataLoadState;
  const std::pair<S, std::string> names[] = {
      {S::Unloaded, "Unloaded"}, {S::Loading, "Loading"}, {S::Loaded, "Loaded"}, {S::Failed, "Failed"}};
  for (const auto& [state, name] : names) EXPECT_EQ(engine::ToString(state), name);
}

TEST_F(SoundManager, KeyedPlaysPickByModeAndHonourTheirMutexKeys) {
  // In turn: after a random first pick every play takes the next name, round past the last.
  SoundBaseInfo turns = Row("t_a:t_b:t_c");
  turns.Key = "Turns";
  std::vector<std::string> picked;
  for (int i = 0; i < 4; ++i) picked.push_back(ClipOf(KTSound2D::PlaySoundEffect(turns)));
  const std::vector<std::string> names = {"t_a", "t_b", "t_c"};
  const int r = static_cast<int>(std::find(names.begin(), names.end(), picked[0]) - names.begin());
  ASSERT_LT(r, 3);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(picked[static_cast<std::size_t>(i)], names[static_cast<std::size_t>((r + i) % 3)]);
  EXPECT_EQ(ClipOf(KTSound2D::PlaySoundEffect(turns, 0)), "t_a");  // a valid index is used as given

  // No repetition: never the same name twice in a row, and every name turns up.
  SoundBaseInfo fresh = Row("t_a:t_b:t_c");
  fresh.Key = "Fresh";
  fresh.PlayMode = "NoRepetitionRandom";
  std::set<std::string> seen;
  std::string last;
  for (int i = 0; i < 30; ++i) {
    const std::string name = ClipOf(KTSound2D::PlaySoundEffect(fresh));
    EXPECT_NE(name, last);
    seen.insert(last = name);
  }
  EXPECT_EQ(seen.size(), 3u);
  KTSound2D::StopAllEffect();

  // The id is filed under the key; a blocked sound is refused while its mutex key plays.
  SoundBaseInfo song = Row("t_song");
  song.Key = "Song";
  const int songId = KTSound2D::PlaySoundEffect(song);
  EXPECT_TRUE(KTSound2D::IsPlaySoundEffect("Song"));
  EXPECT_EQ(KTSound2D::GetAudioInfo("Song")->KeyEffectId, songId);
  SoundBaseInfo blocked = Row("t_a");
  blocked.Key = "Blocked";
  blocked.MutexSoundID = "Other,Song";
  LogCatcher log;
  EXPECT_EQ(KTSound2D::PlaySoundEffect(blocked), -1);
  EXPECT_TRUE(log.Has("播放声音失败[被互斥掉了!]: Blocked"));
  SoundBaseInfo stopper = Row("t_b");
  stopper.Key = "Stopper";
  stopper.MutexAndStopSoundID = "Song";
  EXPECT_GT(KTSound2D::PlaySoundEffect(stopper), songId);
  EXPECT_FALSE(KTSound2D::IsPlaySoundEffect("Song"));
  EXPECT_GT(KTSound2D::PlaySoundEffect(blocked), songId);

  // No name, a missing clip, and a one-shot: -1.
  SoundBaseInfo empty;
  empty.Key = "Empty";
  EXPECT_EQ(KTSound2D::PlaySoundEffect(empty), -1);
  EXPECT_TRUE(log.Has("没有指定的音效资源-播放失败:Empty"));
  EXPECT_EQ(KTSound2D::PlaySoundEffect(Row("t_none")), -1);
  EXPECT_TRUE(log.Has("未找到  Audio Clip :Audio/English/t_none 和 Audio/t_none"));
  const int voices = Mixer().voiceCount();
  EXPECT_EQ(KTSound2D::PlaySoundEffectOneShot(Row("t_a")), -1);
  EXPECT_EQ(Mixer().voiceCount(), voices + 1);

  // The routine form files its id when the clip has come.
  SoundBaseInfo later = Row("t_c");
  later.Key = "Later";
  KTSound2D::PlaySoundEffectAsync(later);
  Step(1);
  EXPECT_TRUE(KTSound2D::IsPlaySoundEffect("Later"));
  KTSound2D::PauseEffect("Later");
  EXPECT_FALSE(KTSound2D::IsPlaySoundEffect("Later"));
  KTSound2D::StopSoundEffect("Later");
  EXPECT_FALSE(KTSound2D::GetAudioInfo("Later") && KTSound2D::GetAudioInfo("Later")->IsPause);
}

TEST_F(SoundManager, PositionalEffectsAndTheMissingManager) {
  engine::SceneObject* box = engine::SceneObject::Create("Box");
  box->AddComponent<AudioSource>()->playOnAwake = false;
  SoundBaseInfo row = Row("t_a", 0.4f);
  KTSound2D::PlaySoundEffect3D(box, row, 2.0f, 20.0f, 3);  // past its sources: a new one
  auto sources = box->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_EQ(sources[1]->rolloffMode, engine::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(sources[1]->maxDistance, 20.0f);
  EXPECT_FLOAT_EQ(sources[1]->volume, 0.4f);
  KTSound2D::PlaySoundEffect3D(box, row, 2.0f, 20.0f, 0);
  EXPECT_TRUE(sources[0]->isPlaying());
  KTSound2D::StopSoundEffect3D(box, 1);
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[0]->isPlaying());
  KTSound2D::StopSoundEffect3D(box);
  EXPECT_FALSE(sources[0]->isPlaying());

  // Without a manager everything answers -1, false or none.
  engine::Destroy(host_);
  Step(1);
  ASSERT_FALSE(KTSound2D::Instance());
  LogCatcher log;
  EXPECT_EQ(KTSound2D::PlayEffect(Clip("t_a"), Row("t_a")), -1);
  EXPECT_EQ(KTSound2D::PlaySoundEffect(Row("t_a")), -1);
  EXPECT_FALSE(KTSound2D::IsPlaying(1025));
  EXPECT_FALSE(KTSound2D::FindEffect(1025));
  KTSound2D::PlayBackground(Row("t_song"));
  EXPECT_EQ(KTSound2D::LastPlayingBgMusicName(), "");
  KTSound2D::SetBackgroundFade(true);
  EXPECT_TRUE(log.Has("SetBackgroundFade instance is null"));
}
