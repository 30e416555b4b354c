// The sound facade: rows by key played through the sound manager with fresh effect ids, the sound
// switch, keys without a row, clips of every row, the language folder, mutex rows, background
// music, and the once-per-install prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/KTSound2D.h"
#include "services/Common.h"
#include "services/SoundTemplate.h"
#include "services/Voice.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

namespace {
// Runs at 60 frames a second, so the frame counts in these tests convert to seconds by dividing by
// 60.
class SoundFacade : public nztest::EngineFixture {
 protected:
  // The engine has to run before the sound object can be created, and the fake plugin is in place
  // before the sound component exists. The closing frame lets that component start before a test
  // plays anything.
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterSoundClips();
    fake_ = nztest::FakeNativePlugin::Install();
    engine::SceneObject::Create("_BZLibraryEngine_")->AddComponent<KTSound2D>();
    Step(1);
  }
  // Gives null for an id the manager has no record of, such as the -1 of a refused play. The
  // source belongs to the manager's record, so look it up again rather than keep the pointer.
  static engine::AudioSource* SourceOf(int id) {
    const auto* record = KTSound2D::FindEffect(id);
    return record ? record->Source.get() : nullptr;
  }
  // A missing record, source or clip gives an empty path, so a failed play shows up as a plain
  // string mismatch and not as a crash.
  static std::string ClipOf(int id) {
    engine::AudioSource* s = SourceOf(id);
    return s && s->clip ? s->clip->path() : std::string();
  }
  std::shared_ptr<nztest::FakeNativePlugin> fake_;
};

// Collects the warnings logged during its own lifetime. The listener holds this object's address,
// so an instance must stay where it was built and must not be copied.
struct Warnings {
  Warnings() {
    token = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Warning) lines.push_back(m);
    });
  }
  // Without the removal, the next log line would call into a destroyed object.
  ~Warnings() { engine::Log::OnMessage().Remove(token); }
  std::vector<std::string> lines;
  engine::EventToken token;
};

// A row handed straight to the full form of PlaySoundEffect, so a test picks the clip names
// without a table entry. Several names are joined with a colon, as in "c_plain:c_hello".
SoundTemplate TestRow(const std::string& names) { return SoundTemplate{"Test:row", "", "", names, 0.0f, false, 1.0f}; }
}  // namespace

TEST_F(SoundFacade, EffectsByKeyUnderTheSoundSwitch) {
  Warnings warnings;
  const int first = Common::PlaySoundEffect("Common:button");
  const int second = Common::PlaySoundEffect("Common:button");
  // The exact numbers hold because the fixture plays nothing itself: these are the first two ids
  // the manager gives out in this test.
  EXPECT_EQ(first, 1025);
  EXPECT_EQ(second, 1026);
  // The map has one id per key, so a second play replaces 1025 with 1026 and the older effect can
  // only be reached by its id.
  EXPECT_EQ(Common::SoundIds().at("Common:button"), second);
  EXPECT_EQ(ClipOf(second), "Audio/button");
  // Stopping by key stops the last one only.
  Common::StopSoundEffect("Common:button");
  EXPECT_FALSE(Common::IsPlaySoundEffect(second));
  EXPECT_TRUE(Common::IsPlaySoundEffect(first));
  // A key that never played: nothing to stop, not playing.
  Common::StopSoundEffect("Common:door");
  EXPECT_FALSE(Common::IsPlaySoundEffect("Common:door"));
  // The coin flight and the lost level have no row.
  EXPECT_EQ(Common::PlaySoundEffect("Common:goldfly"), -1);
  EXPECT_EQ(Common::PlaySoundEffect("Common:fail"), -1);
  // Comparing the whole list also proves that stopping and querying the door, which never played,
  // logged no warning.
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"not found SoundEffect key:Common:goldfly",
                                                      "not found SoundEffect key:Common:fail"}));
  // A refused play must not leave an entry behind, not even one holding -1.
  EXPECT_EQ(Common::SoundIds().count("Common:fail"), 0u);
  // Sound off: every effect is refused without a word.
  Voice::SetVoice(false);
  // Emptied so that the check below sees only what is logged while the switch is off.
  warnings.lines.clear();
  EXPECT_EQ(Common::PlaySoundEffect("Common:Star"), -1);
  // This key has no row either, yet no warning comes, so the switch is tested before the row is
  // looked up.
  EXPECT_EQ(Common::PlaySoundEffect("Common:nothing"), -1);
  EXPECT_TRUE(warnings.lines.empty());
  // Back on, so that the next -1 can only come from the manager's own mute.
  Voice::SetVoice(true);
  // Effects muted in the sound manager: -1, and the key keeps its last id.
  KTSound2D::SetMuteSoundEffect(true);
  EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
  EXPECT_EQ(Common::SoundIds().at("Common:button"), second);
  KTSound2D::SetMuteSoundEffect(false);
  // Only a larger id is required, which leaves open whether the muted attempt used up a number.
  EXPECT_GT(Common::PlaySoundEffect("Common:Star"), second);
}

TEST_F(SoundFacade, EveryRowAndEveryKeyTheGamePlaysSoundsAClip) {
  // Keys the windows and the play field play; every one has a row.
  for (const char* key : {"Common:button", "Common:close", "Common:BG", "Common:win", "Common:Star", "Common:money",
                          "Common:car", "Common:walk1", "Common:walk2", "Common:walk3", "Common:walk4",
                          "Common:levelup", "Common:item", "Common:door", "Common:drone"})
    EXPECT_TRUE(SoundTemplate::Tem({key})) << key;

  const std::vector<SoundTemplate> rows = SoundTemplate::Lis({"Common"});
  // Stops the test on a mismatch, because front() and back() on an empty list would be undefined.
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows.front().key, "Common:BG");
  EXPECT_EQ(rows.back().key, "Common:door");
  EXPECT_EQ(SoundTemplate::Lis({"Common", "walk"}).size(), 0u);  // a whole part must match
  for (const SoundTemplate& row : rows) {
    SCOPED_TRACE(row.key);
    const int id = Common::PlaySoundEffect(row.key);
    ASSERT_GT(id, 0);
    engine::AudioSource* source = SourceOf(id);
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip);
    // Every table row resolves to the plain folder, and its name is a single clip, since the whole
    // Name must equal the end of the path.
    EXPECT_EQ(source->clip->path(), "Audio/" + row.Name);
    EXPECT_EQ(source->loop, row.IsLoop);
    EXPECT_FLOAT_EQ(source->volume, row.Volume);
    EXPECT_TRUE(source->isPlaying());
    // Heard: a real length, neither silent nor clipping.
    auto data = source->clip->data();
    ASSERT_TRUE(data);
    EXPECT_GT(data->length(), 0.04);
    float peak = 0.0f;
    // The peak is taken over absolute values, so a wave that swings mostly below zero is measured
    // as well.
    for (float v : data->data) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
  }
  // The background tune loops for a while, and ends where it began.
  auto bg = KTSound2D::LoadAudioClip("BG")->data();
  EXPECT_GE(bg->length(), 4.0);
  // A jump between the last and the first sample would be heard as a click each time the loop
  // wraps.
  EXPECT_NEAR(bg->data.front(), bg->data.back(), 0.05f);
}

TEST_F(SoundFacade, ClipsFromTheLanguageFolderFirstThenThePlainOne) {
  // The first name exists in both folders and the second only in the plain one, so the two plays
  // below show the preference and the fallback separately.
  engine::AudioClip::RegisterSynth("Audio/English/c_hello", [] { return engine::AudioSynth::Tone(300, 0.5f); });
  engine::AudioClip::RegisterSynth("Audio/c_hello", [] { return engine::AudioSynth::Tone(300, 0.5f); });
  engine::AudioClip::RegisterSynth("Audio/c_plain", [] { return engine::AudioSynth::Tone(400, 0.5f); });
  EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Test:row", 0, false, 1, false, TestRow("c_hello"))), "Audio/English/c_hello");
  EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Test:row", 0, false, 1, false, TestRow("c_plain"))), "Audio/c_plain");
  Warnings warnings;
  EXPECT_EQ(Common::PlaySoundEffect("Test:row", 0, false, 1, false, TestRow("c_none")), -1);
  EXPECT_EQ(Common::PlaySoundEffect("Test:row", 0, false, 1, false, TestRow("")), -1);
  // A clip missing from both folders is reported with both paths tried, while an empty name list
  // gets a different message that carries the sound key.
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"未找到  Audio Clip :Audio/English/c_none 和 Audio/c_none",
                                                      "没有指定的音效资源-播放失败:Test:row"}));

  // Two names: either plays; the id is filed under the sound key.
  std::set<std::string> heard;
  // If the pick is an even toss, the chance that one of the names never comes up in 24 plays is 2
  // in 2^24, about one in eight million.
  for (int i = 0; i < 24; ++i) {
    const int id = Common::PlaySoundEffect("Test:row", 0, false, 1, false, TestRow("c_plain:c_hello"));
    heard.insert(ClipOf(id));
    EXPECT_EQ(Common::SoundIds().at("Test:row"), id);
    // Ends each effect before the next play, so that the 24 plays do not pile up as voices.
    KTSound2D::StopAllEffect();
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Audio/English/c_hello", "Audio/c_plain"}));

  // The arguments of the full form reach the source: delay, loop, volume.
  const int delayed = Common::PlaySoundEffect("Test:row", 0.5f, true, 0.3f, false, TestRow("c_plain"));
  EXPECT_TRUE(SourceOf(delayed)->loop);
  Step(1);
  // One frame has used 1/60 s of the half second, leaving about 0.483 s.
  EXPECT_GT(engine::AudioSystem::Get().mixer().DelayLeft(SourceOf(delayed)->mainVoice()), 0.4);
  // The source stays at volume zero while the delay runs; the requested 0.3 is applied only when
  // it ends.
  EXPECT_FLOAT_EQ(SourceOf(delayed)->volume, 0.0f);
  // With the frame above this makes 32 frames, about 0.533 s, just past the delay.
  Step(31);
  EXPECT_FLOAT_EQ(SourceOf(delayed)->volume, 0.3f);

  // A one-shot sounds on the music source and has no id.
  const int voices = engine::AudioSystem::Get().mixer().voiceCount();
  Common::PlaySoundEffectOneShot("Common:item");
  EXPECT_EQ(engine::AudioSystem::Get().mixer().voiceCount(), voices + 1);
  EXPECT_EQ(Common::SoundIds().count("Common:item"), 0u);
}

TEST_F(SoundFacade, MutexRowsRefuseOrStopTheOthers) {
  const int drone = Common::PlaySoundEffect("Common:drone");
  ASSERT_TRUE(Common::IsPlaySoundEffect("Common:drone"));
  SoundTemplate refused = TestRow("button");
  // The list is separated by commas. The car is not playing and the drone is, so one playing key
  // is enough to refuse.
  refused.MutexSoundID = "Common:car,Common:drone";
  EXPECT_EQ(Common::PlaySoundEffect("Test:row", 0, false, 1, false, refused), -1);
  EXPECT_TRUE(Common::IsPlaySoundEffect(drone));
  SoundTemplate stopper = TestRow("close");
  stopper.MutexAndStopSoundID = "Common:drone";
  // The other mutex field works the opposite way: the new sound starts and the listed one is
  // stopped.
  EXPECT_GT(Common::PlaySoundEffect("Test:row", 0, false, 1, false, stopper), drone);
  EXPECT_FALSE(Common::IsPlaySoundEffect("Common:drone"));
  // The same row that was refused before is accepted now, because nothing on its list is playing
  // any more.
  EXPECT_GT(Common::PlaySoundEffect("Test:row", 0, false, 1, false, refused), drone);
  // Pause and resume by key.
  Common::PauseEffect("Test:row");
  // A paused effect counts as not playing, but its id stays filed under the key, which is how the
  // resume finds it.
  EXPECT_FALSE(Common::IsPlaySoundEffect("Test:row"));
  Common::ResumeEffect("Test:row");
  EXPECT_TRUE(Common::IsPlaySoundEffect("Test:row"));
}

TEST_F(SoundFacade, TableRowsAndMusic) {
  struct Row {
    const char* key;
    bool loop;
    float volume;
  };
  for (const Row& r : {Row{"Common:BG", true, 1.0f}, Row{"Common:vacuum", true, 0.5f}, Row{"Common:walk3", false, 0.5f},
                       Row{"Common:drone", false, 0.6f}, Row{"Common:door", false, 1.0f}}) {
    auto row = SoundTemplate::Tem({r.key});
    ASSERT_TRUE(row) << r.key;
    EXPECT_EQ(row->IsLoop, r.loop) << r.key;
    EXPECT_FLOAT_EQ(row->Volume, r.volume) << r.key;
    EXPECT_EQ("Common:" + row->Name, r.key);
  }
  // The same number as the rows found under "Common", so the table has no other first part.
  EXPECT_EQ(SoundTemplate::Dic().size(), 18u);
  // A key may be given whole or in parts; the parts are joined with a colon.
  EXPECT_TRUE(SoundTemplate::Tem({"Common", "button"}));

  engine::AudioSource* music = KTSound2D::BackgroundSource();
  Voice::SetMusic(false);
  Common::PlayBackground("Common:BG");
  // With music off the request is dropped and not remembered, so the key stays empty.
  EXPECT_EQ(Common::BackgroundKey(), "");
  EXPECT_FALSE(music->isPlaying());
  Voice::SetMusic(true);
  // Music is on here, so the silence comes from the missing row alone.
  Common::PlayBackground("Common:none");
  EXPECT_FALSE(music->isPlaying());
  Common::PlayBackground("Common:BG");
  EXPECT_EQ(Common::BackgroundKey(), "Common:BG");
  ASSERT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip->path(), "Audio/BG");
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  // Every scene load asks again: the tune plays on.
  const int voice = music->mainVoice();
  // Half a second of play. A restart would put the position back near zero and fail the 0.4 check,
  // and it would also change the voice.
  Step(30);
  Common::PlayBackground("Common:BG");
  EXPECT_EQ(music->mainVoice(), voice);
  EXPECT_GT(music->time(), 0.4f);
}

TEST_F(SoundFacade, RatingPromptAndNotificationsOncePerInstall) {
  EXPECT_TRUE(Common::ShowFirstTimeRate());
  EXPECT_FALSE(Common::ShowFirstTimeRate());
  // Both calls have been made by now, so one recorded call proves that the second was stopped
  // before the bridge. It also guards the index below.
  ASSERT_EQ(fake_->CountOf(124), 1);
  EXPECT_NE(fake_->CallsOf(124)[0].param.find("If you like this game please rate it to keep free updates coming. Thanks!"),
            std::string::npos);
  // The flag is kept in the preferences, which is what makes the prompt once per install and not
  // once per run.
  EXPECT_EQ(engine::Prefs::GetInt("first_rate_show", 0), 1);
  EXPECT_TRUE(Common::RegisterNotification());
  EXPECT_FALSE(Common::RegisterNotification());
  EXPECT_EQ(fake_->CountOf(123), 1);
  EXPECT_EQ(Common::GetString("anything"), "");
  EXPECT_FALSE(Common::InstantiateDump("UI/NoSuchThing", nullptr));
}

TEST_F(SoundFacade, MusicSwitchStartsTheTuneOnceThenPausesAndResumesIt) {
  engine::AudioSource* music = KTSound2D::BackgroundSource();
  // The default tune has no row: switching on marks it started but plays nothing.
  Voice::SetMusic(true);
  // This reports that the tune was marked as started, not that anything is heard: the source is
  // silent on the next line.
  EXPECT_TRUE(Voice::IsPlayingBackMusic());
  EXPECT_FALSE(music->isPlaying());

  Voice::PlayNewBgMusic("Common:BG");
  ASSERT_TRUE(music->isPlaying());
  // The voice number tells a resumed tune from a new one, since both would report as playing.
  const int voice = music->mainVoice();
  Voice::SetMusic(false);
  EXPECT_TRUE(Voice::IsPauseBackMusic());
  EXPECT_FALSE(music->isPlaying());
  Voice::PlayNewBgMusic("Common:BG");  // music off: nothing
  EXPECT_FALSE(music->isPlaying());
  Voice::SetMusic(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->mainVoice(), voice);  // resumed, not started again
  EXPECT_FALSE(Voice::IsPauseBackMusic());
  // Without DoMusic only the switch changes.
  Voice::SetMusic(false, false);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(Voice::GetMusic());

  Voice::SetTouchFeedback(true);
  Voice::SetTouchFeedback(false);
  // Switching on sends one impact and switching off sends none, so two calls leave one record.
  ASSERT_EQ(fake_->CountOf(NativeAction::PlayImpactFeedback), 1);
  EXPECT_EQ(fake_->CallsOf(NativeAction::PlayImpactFeedback)[0].param, "1");
}

TEST_F(SoundFacade, VibrationSwitchOnVibratesOnceThroughTheBridge) {
  Voice::SetVibrator(true);
  EXPECT_TRUE(Voice::GetVibrator());
  Voice::SetVibrator(false);
  EXPECT_FALSE(Voice::GetVibrator());
  ASSERT_EQ(fake_->CountOf(NativeAction::Vibrate), 1);
  // The bridge call is of the kind that returns nothing, so no answer has to be scripted for it.
  EXPECT_EQ(fake_->CallsOf(NativeAction::Vibrate)[0].kind, nztest::FakeNativePlugin::Kind::Void);
  EXPECT_EQ(fake_->CountOf(NativeAction::PlayImpactFeedback), 0);
}
