// Audio on the null backend: what voices do and when (play, delayed play, pause, one-shots,
// loops, real time), 3D roll-off, clip data release while playing, synthesised and WAV clips,
// and the software mixer's output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

using namespace engine;
using Kind = AudioMixer::Operation::Kind;

namespace {

// Fixture for the tests below: frames of 0.1 s, one 0.5 s beep and one source with no clip set.
// The beep therefore lasts five frames, and the times expected below are whole numbers of frames.
class Audio : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(0.1);
    beep = AudioClip::Create("beep", AudioSynth::Tone(440, 0.5f));
    source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  // The cast is unchecked, so it holds only while the engine runs on the null backend. That
  // backend logs each operation, which is how the tests see what was asked of a voice.
  NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(AudioSystem::Get().backend()); }
  // Copies the kinds of the whole log since the engine started, in order, so comparing it also
  // shows that nothing else was logged in between.
  std::vector<Kind> Kinds() {
    std::vector<Kind> out;
    for (auto& op : backend().operations()) out.push_back(op.kind);
    return out;
  }
  AudioClip* beep = nullptr;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(Audio, PlaybackAdvancesOnRealTimeAndEndsWithTheClip) {
  source->clip = beep;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Time::SetTimeScale(0.0f);  // sound ignores the time scale
  // Three frames of 0.1 s move the clip to 0.3 s although the scaled time stands still.
  Step(3);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  source->Pause();
  Step(2);
  // A paused source does not count as playing, yet it keeps its position, so the resume goes on
  // from 0.3 s and not from the start.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  source->UnPause();
  Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  Step();  // 0.5 s played: the clip has ended
  EXPECT_FALSE(source->isPlaying());
  // The exact list also proves that frames in which no setting changed log no gain or master
  // operation.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::End}));
  EXPECT_EQ(backend().operations()[0].clip, "beep");

  source->loop = true;
  source->Play();
  // The time scale is still zero here. Seven frames are 0.7 s, and one 0.5 s cycle taken off
  // leaves 0.2 s.
  Step(7);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Kinds().back(), Kind::Stop);
}

TEST_F(Audio, DelayedPlayCountsAsPlayingAndSoundsAfterTheDelay) {
  source->clip = beep;
  source->PlayDelayed(0.3f);
  ASSERT_EQ(backend().operations().size(), 1u);
  // The expected value is the float 0.3f widened to double. The double literal 0.3 differs from it
  // by about 1e-8 and would fail this comparison.
  EXPECT_DOUBLE_EQ(backend().operations()[0].value, 0.3f);
  std::vector<float> times;
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_TRUE(source->isPlaying());
    times.push_back(source->time());
  }
  // The first three frames use up the 0.3 s delay with the position held at 0, then the clip
  // advances 0.1 s a frame. The source reports itself as playing throughout, also while it is
  // still silent.
  const std::vector<float> expected = {0, 0, 0, 0.1f, 0.2f};
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-4f) << i;
  source->Play();  // a new play restarts at once, without the delay
  EXPECT_NEAR(AudioSystem::Get().mixer().DelayLeft(source->mainVoice()), 0.0, 1e-9);
}

TEST_F(Audio, OneShotsOverlapAndFollowTheSourcesPauseMuteAndStop) {
  AudioClip* click = AudioClip::Create("click", AudioSynth::Noise(0.2f, 0.5f, 7, 30.0f));
  source->volume = 0.8f;
  source->clip = beep;
  source->loop = true;
  source->Play();
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(click, 1.0f);
  AudioMixer& m = AudioSystem::Get().mixer();
  EXPECT_EQ(m.voiceCount(), 3);
  // This is a copy of the log, so its entries stay put while later calls add to the original.
  // Entry 0 is the loop, entries 1 and 2 are the one-shots in the order they were started.
  auto ops = backend().operations();
  ASSERT_EQ(ops.size(), 3u);
  // A one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4 here, and 0.8 *
  // 1.0 = 0.8 for the next.
  EXPECT_FLOAT_EQ(m.Gain(ops[1].voice), 0.4f);
  EXPECT_FLOAT_EQ(m.Gain(ops[2].voice), 0.8f);
  source->Pause();
  // Pausing the source reaches its one-shots at once, with no frame in between, whereas the mute
  // below needs a step to show.
  EXPECT_TRUE(m.IsPaused(ops[1].voice));
  source->UnPause();
  source->mute = true;
  Step();  // gains follow in the render phase
  EXPECT_FLOAT_EQ(m.Gain(ops[0].voice), 0.0f);
  EXPECT_FLOAT_EQ(m.Gain(ops[2].voice), 0.0f);
  source->mute = false;
  Step(2);  // the one-shots (0.2 s) are over, the loop goes on
  // Together with the muted frame, three frames have passed, more than the 0.2 s of a one-shot.
  // Finished voices leave the count without any call from the source.
  EXPECT_EQ(m.voiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(click);
  source->Stop();
  // Stop ends the one-shot along with the looping main voice, otherwise one voice would be left.
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST_F(Audio, ThreeDimensionalRollOffAgainstTheListener) {
  auto* ears = SceneObject::Create("Ears")->AddComponent<AudioListener>();
  ears->transform().SetPosition(Vector3(0, 0, 0));
  source->minDistance = 2.0f;
  source->maxDistance = 10.0f;
  struct Case {
    AudioRolloffMode mode;
    float blend, distance, expected;
  };
  // With distances 2 and 10, linear roll-off at 6 gives (10 - 6) / (10 - 2) = 0.5, held to 1 below
  // the minimum and 0 beyond the maximum. Logarithmic gives 2 / 4 = 0.5 at 4, and at 40 the
  // distance is capped at 10, so 2 / 10 = 0.2. The blend mixes this with full volume: half of 1
  // plus half of 0.5 is 0.75, and blend 0 ignores distance.
  const std::vector<Case> cases = {
      {AudioRolloffMode::Linear, 1.0f, 1.0f, 1.0f},   {AudioRolloffMode::Linear, 1.0f, 2.0f, 1.0f},
      {AudioRolloffMode::Linear, 1.0f, 6.0f, 0.5f},   {AudioRolloffMode::Linear, 1.0f, 10.0f, 0.0f},
      {AudioRolloffMode::Linear, 1.0f, 50.0f, 0.0f},  {AudioRolloffMode::Linear, 0.5f, 6.0f, 0.75f},
      {AudioRolloffMode::Linear, 0.0f, 50.0f, 1.0f},  {AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.5f},
      {AudioRolloffMode::Logarithmic, 1.0f, 40.0f, 0.2f},
  };
  for (const auto& c : cases) {
    source->rolloffMode = c.mode;
    source->spatialBlend = c.blend;
    source->transform().SetPosition(Vector3(0, c.distance, 0));
    EXPECT_NEAR(source->EffectiveVolume(), c.expected, 1e-5f) << c.distance << " blend " << c.blend;
  }
  // The listener's volume scales everything, through the mixer's master gain.
  source->rolloffMode = AudioRolloffMode::Linear;
  source->transform().SetPosition(Vector3(0, 6, 0));
  source->spatialBlend = 1.0f;
  source->clip = beep;
  source->Play();
  AudioListener::SetVolume(0.5f);
  Step();
  // The voice carries just the roll-off of 0.5 at distance 6. The listener's 0.5 sits in the
  // master gain, and EffectiveVolume is the product, 0.25, so applying the listener to the voice
  // as well would count it twice.
  EXPECT_FLOAT_EQ(AudioSystem::Get().mixer().Gain(source->mainVoice()), 0.5f);
  EXPECT_FLOAT_EQ(AudioSystem::Get().mixer().masterGain(), 0.5f);
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.25f);
  EXPECT_EQ(Kinds().back(), Kind::Master);
}

TEST_F(Audio, ReleasingClipDataWhilePlayingIsSafeAndPlayLoadsItAgain) {
  int generated = 0;
  // The counter shows how often the samples are made: once for the load below, and a second time
  // when a source plays the clip after its data was released.
  AudioClip::RegisterSynth("Audio/Common/button", [&] {
    ++generated;
    return AudioSynth::Tone(880, 1.0f);
  });
  auto* clip = Resources::Load<AudioClip>("Audio/Common/button");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "button");
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_NEAR(clip->length(), 1.0f, 1e-4f);
  EXPECT_EQ(clip->frequency(), AudioSynth::kRate);
  source->clip = clip;
  source->Play();
  Step();
  clip->UnloadAudioData();
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(clip->data(), nullptr);
  Step(2);
  EXPECT_TRUE(source->isPlaying());
  // One frame before the release and two after it make 0.3 s: the voice neither stops nor
  // restarts, because it does not depend on the clip's own hold on the data.
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

  auto* other = SceneObject::Create("Other")->AddComponent<AudioSource>();
  other->clip = clip;
  other->Play();  // loads the data again
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(generated, 2);
  Resources::UnloadAsset(clip);  // the whole clip goes; both voices keep their samples
  // The source's reference reads as empty once the clip is unloaded, but its running voice goes
  // on. After the next two frames it is 0.5 s into a 1 s clip.
  EXPECT_FALSE(source->clip);
  Step(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Common/missing"), nullptr);
}

TEST_F(Audio, WavClipsRoundTripAndLoadByPath) {
  AudioSamples stereo;
  stereo.frequency = 22050;
  stereo.channels = 2;
  // Samples are interleaved, so channel c of frame i is at 2 * i + c. Frame 50 holds 0.5 on the
  // left, and the right stays at -0.5, which would expose swapped channels.
  for (int i = 0; i < 100; ++i) {
    stereo.data.push_back(static_cast<float>(i) / 100.0f);
    stereo.data.push_back(-0.5f);
  }
  std::vector<std::uint8_t> wav = WavCodec::Encode(stereo);
  AudioSamples back;
  ASSERT_TRUE(WavCodec::Decode(wav.data(), wav.size(), back));
  EXPECT_EQ(back.frequency, 22050);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.frames(), 100);
  // The tolerance leaves room for rounding to 16 bits, where one step is 1 / 32768, about 3e-5.
  EXPECT_NEAR(back.data[2 * 50], 0.5f, 1e-4f);
  EXPECT_NEAR(back.data[2 * 50 + 1], -0.5f, 1e-4f);
  // Twenty bytes cover the RIFF header and the head of the format chunk, so there is neither a
  // format nor a sample to decode.
  EXPECT_FALSE(WavCodec::Decode(wav.data(), 20, back));

  nztest::TempDir content;
  AudioClip* loaded = nullptr;
  std::filesystem::create_directories(content.path() + "/resources/Audio");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the clip is loaded from it.
  std::ofstream(content.path() + "/resources/Audio/wave.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  {
    // The content directory is set just for this block, so the reload, which reads the file again,
    // has to happen inside it. The path Audio/wave is looked up under resources with the .wav
    // extension added.
    nztest::ScopedEnv contentDir("NOZZLE_CONTENT_DIR", content.path());
    auto* clip = Resources::Load<AudioClip>("Audio/wave");
    ASSERT_NE(clip, nullptr);
    clip->UnloadAudioData();
    EXPECT_TRUE(clip->LoadAudioData());  // read from the file again
    loaded = clip;
  }
  AudioClip* clip = loaded;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 100);
}

namespace {
// A file that cannot be opened gives an empty vector and no error, so callers check the size
// before they decode.
std::vector<std::uint8_t> Golden(const std::string& name) {
  std::ifstream in(std::string(NOZZLE_SOURCE_DIR) + "/tests/engine/golden/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(WavFiles, FilesFromAnotherWriterDecodeToTheirSamplesAndEncodeBack) {
  // 16-bit stereo at 8 kHz, as a standard writer makes it: six frames, extremes included.
  const std::vector<std::uint8_t> stereo = Golden("stereo16.wav");
  // The usual 44-byte header plus 6 frames * 2 channels * 2 bytes makes 68.
  ASSERT_EQ(stereo.size(), 68u);
  AudioSamples s;
  ASSERT_TRUE(WavCodec::Decode(stereo.data(), stereo.size(), s));
  EXPECT_EQ(s.frequency, 8000);
  EXPECT_EQ(s.channels, 2);
  const int left[] = {0, 8192, 16384, -16384, 32767, -32768};
  const int right[] = {-1, -8192, 100, 0, 12345, -12345};
  ASSERT_EQ(s.frames(), 6);
  for (int i = 0; i < 6; ++i) {
    // Exact equality is right here: dividing a 16-bit value by 32768, a power of two, loses
    // nothing in a float. For example 8192 becomes 0.25 and -32768 becomes -1.
    EXPECT_EQ(s.data[2 * i], static_cast<float>(left[i]) / 32768.0f) << i;
    EXPECT_EQ(s.data[2 * i + 1], static_cast<float>(right[i]) / 32768.0f) << i;
  }
  // Written back, the file is the same to the byte: 16-bit samples survive a load and a save.
  EXPECT_EQ(WavCodec::Encode(s), stereo);

  // 8-bit mono with an odd-sized data chunk behind a LIST chunk.
  const std::vector<std::uint8_t> mono = Golden("mono8-list.wav");
  ASSERT_EQ(mono.size(), 76u);
  // Decoding into the same object replaces the stereo result, including its rate and channel
  // count.
  ASSERT_TRUE(WavCodec::Decode(mono.data(), mono.size(), s));
  EXPECT_EQ(s.frequency, 11025);
  EXPECT_EQ(s.channels, 1);
  // 8-bit WAV samples are unsigned with 128 as silence, so byte 192 gives (192 - 128) / 128 = 0.5
  // and byte 0 gives -1.
  const float expected[] = {0.0f, 0.5f, -0.5f, 127.0f / 128.0f, -1.0f};
  // Chunks are padded to an even size. The pad byte after five samples must not be taken for a
  // sixth.
  ASSERT_EQ(s.frames(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.data[i], expected[i]) << i;
}

TEST_F(Audio, LowPassFilterComponentReachesTheVoices) {
  source->clip = beep;
  source->loop = true;
  source->Play();
  auto* filter = source->gameObject().AddComponent<AudioLowPassFilter>();
  filter->cutoffFrequency = 800.0f;
  // The filter was added after the voice began. A frame has to pass before its cutoff reaches the
  // running voice, and 0 in the last check means no filtering.
  Step();
  EXPECT_FLOAT_EQ(AudioSystem::Get().mixer().LowPass(source->mainVoice()), 800.0f);
  Destroy(filter);
  Step(2);
  EXPECT_FLOAT_EQ(AudioSystem::Get().mixer().LowPass(source->mainVoice()), 0.0f);
}

// The voices follow the object's first filter as filters come, go, switch off and change.
TEST_F(Audio, TheFirstLowPassFilterOfTheObjectReachesTheVoicesAsFiltersChange) {
  source->clip = beep;
  source->loop = true;
  source->Play();
  // Steps a frame before reading, since filter changes reach the voice once a frame.
  auto cutoff = [&] {
    Step();
    return AudioSystem::Get().mixer().LowPass(source->mainVoice());
  };
  EXPECT_FLOAT_EQ(cutoff(), 0.0f);
  auto* first = source->gameObject().AddComponent<AudioLowPassFilter>();
  first->cutoffFrequency = 800.0f;
  EXPECT_FLOAT_EQ(cutoff(), 800.0f);
  auto* second = source->gameObject().AddComponent<AudioLowPassFilter>();
  second->cutoffFrequency = 300.0f;
  // The first filter added wins, even though the second has the lower cutoff; the two are not
  // combined.
  EXPECT_FLOAT_EQ(cutoff(), 800.0f);
  first->cutoffFrequency = 900.0f;
  EXPECT_FLOAT_EQ(cutoff(), 900.0f);
  first->SetEnabled(false);
  // A disabled first filter still holds its place: the result is no filtering, not the second
  // filter's 300. The second takes over just when the first is destroyed.
  EXPECT_FLOAT_EQ(cutoff(), 0.0f);
  first->SetEnabled(true);
  EXPECT_FLOAT_EQ(cutoff(), 900.0f);
  Destroy(first);
  Step();
  EXPECT_FLOAT_EQ(cutoff(), 300.0f);
  source->gameObject().AddComponent<AudioLowPassFilter>()->cutoffFrequency = 100.0f;
  EXPECT_FLOAT_EQ(cutoff(), 300.0f);
  Destroy(second);
  Step();
  EXPECT_FLOAT_EQ(cutoff(), 100.0f);
}

TEST(AudioMixing, GainPitchDelayAndLowPassShapeTheOutput) {
  // Root mean square, a measure of loudness. For a square wave it equals the amplitude, so a plain
  // 0.5 tone should measure 0.5.
  auto rms = [](const std::vector<float>& v) {
    double s = 0;
    for (float x : v) s += double(x) * x;
    return std::sqrt(s / v.size());
  };
  const int rate = 44100, frames = 4410;
  auto square = std::make_shared<const AudioSamples>(AudioSynth::Tone(5000, 1.0f, 0.5f, Waveform::Square, 0, 0));
  std::vector<float> plain(frames * 2), muffled(frames * 2), delayed(frames * 2);
  {
    AudioMixer m;
    // The values after the name are volume, pitch, loop, delay in seconds and low-pass cutoff,
    // where 0 leaves the filter off. Each case has a mixer of its own, so no earlier voice is
    // added to its output.
    m.Play({square, "sq", 1.0f, 1.0f, false, 0.0, 0.0f});
    m.Mix(plain.data(), frames, 2, rate);
  }
  {
    AudioMixer m;
    m.Play({square, "sq", 1.0f, 1.0f, false, 0.0, 200.0f});
    m.Mix(muffled.data(), frames, 2, rate);
  }
  EXPECT_NEAR(rms(plain), 0.5, 0.01);
  // The 5000 Hz tone lies far above the 200 Hz cutoff, so little of it may remain.
  EXPECT_LT(rms(muffled), 0.1 * rms(plain));
  {
    AudioMixer m;
    m.Play({square, "sq", 0.5f, 1.0f, false, 0.05, 0.0f});  // 2205 frames of silence first
    m.Mix(delayed.data(), frames, 2, rate);
  }
  // At 44100 frames a second the 0.05 s delay ends at frame 2205. Frame 2200 is still silent, and
  // frame 2300 has the tone's 0.5 times the volume 0.5. The sign depends on the phase of the
  // square wave, hence the absolute value.
  EXPECT_EQ(delayed[2 * 2200], 0.0f);
  EXPECT_NEAR(std::fabs(delayed[2 * 2300]), 0.25f, 1e-6f);
  // Twice the pitch ends a 1 s clip after half a second.
  AudioMixer m;
  int v = m.Play({square, "sq", 1.0f, 2.0f, false, 0.0, 0.0f});
  // At double pitch 0.49 s uses 0.98 s of the clip, and the next step brings it to 1.02 s, past
  // the end.
  m.Advance(0.49);
  EXPECT_TRUE(m.IsActive(v));
  m.Advance(0.02);
  EXPECT_FALSE(m.IsActive(v));
}

TEST(SilentRuns, ClipsKeptByTheirLengthPlayForItAndMixAsSilence) {
  EngineConfig cfg;
  cfg.fixedDt = 0.1;
  // With this off, a clip keeps its length but not its samples. It still counts as loaded and has
  // a data object, whose sample vector is empty, so length must not be worked out from that
  // vector.
  cfg.keepSoundSamples = false;
  Engine engine(cfg);
  AudioClip* tone = AudioClip::Create("tone", AudioSynth::Tone(440, 0.5f));
  ASSERT_EQ(tone->loadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(tone->samples(), AudioSynth::kRate / 2);
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  ASSERT_TRUE(tone->data());
  EXPECT_TRUE(tone->data()->data.empty());

  // Voices run and end as they would with the samples.
  auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = tone;
  source->Play();
  for (int i = 0; i < 4; ++i) engine.Tick();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  for (int i = 0; i < 2; ++i) engine.Tick();
  EXPECT_FALSE(source->isPlaying());

  // A device given such a voice hears nothing, and the voice still moves on and loops.
  AudioMixer m;
  const int v = m.Play({tone->data(), "tone", 1.0f, 1.0f, true, 0.0, 0.0f});
  ASSERT_NE(v, 0);
  // The buffer starts at 1, so zeros afterwards prove that the mixer wrote silence and did not
  // just leave the buffer alone.
  std::vector<float> out(2 * 30000, 1.0f);
  m.Mix(out.data(), 30000, 2, AudioSynth::kRate);
  for (float x : out) ASSERT_EQ(x, 0.0f);
  EXPECT_TRUE(m.IsActive(v));
  // The 30000 frames outlast the 0.5 s clip once, so one cycle is taken off the elapsed time.
  EXPECT_NEAR(m.Time(v), 30000.0 / AudioSynth::kRate - 0.5, 1e-6);
}

// Sources release a clip's data when they switch clips, so a clip is loaded again and again.
TEST(SilentRuns, AReloadedClipKeepsItsLengthWithoutBeingSynthesisedAgain) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "samples kept" : "length only");
    EngineConfig cfg;
    cfg.keepSoundSamples = keep;
    Engine run(cfg);
    int made = 0;
    // Creating the clip runs this function once. Reloading runs it again when samples are kept;
    // otherwise the length known from the first run is enough and the count stays at 1.
    AudioClip* clip = AudioClip::Create("counted", [&made] {
      ++made;
      return AudioSynth::Tone(440, 0.25f);
    });
    ASSERT_TRUE(clip->UnloadAudioData());
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(made, keep ? 2 : 1);
    EXPECT_EQ(clip->samples(), AudioSynth::kRate / 4);
    ASSERT_TRUE(clip->data());
    // The frame count comes out the same in both modes, although in one of them the sample vector
    // is empty.
    EXPECT_EQ(clip->data()->frames(), AudioSynth::kRate / 4);
    EXPECT_EQ(clip->data()->data.empty(), !keep);
  }
}

// Each frame pushes every sounding source's settings to its voices, in the order the sources woke,
// however long a source was silent before, and lets a source go once its voices are over.
TEST_F(Audio, EverySoundingSourceFollowsItsSettingsInWakingOrder) {
  AudioClip* click = AudioClip::Create("click", AudioSynth::Noise(0.2f, 0.5f, 7, 30.0f));
  AudioSource* early = source;
  AudioSource* later = SceneObject::Create("Later")->AddComponent<AudioSource>();
  SceneObject* sleeper = SceneObject::Create("Sleeper");
  // The object is switched off before the source is added, so the source wakes later than all the
  // others, when a case below switches it on.
  sleeper->SetActive(false);
  AudioSource* asleep = sleeper->AddComponent<AudioSource>();
  AudioSource* gone = SceneObject::Create("Gone")->AddComponent<AudioSource>();
  for (AudioSource* s : {early, later, asleep, gone}) s->clip = beep;
  AudioMixer& m = AudioSystem::Get().mixer();
  Step(3);  // all idle

  // The cases run in order on the same sources, so each starts from the voices and volumes the
  // earlier ones left. Most set the volume after Play, so the new gain can reach the voice just
  // through the frame that follows.
  struct Case {
    const char* what;
    std::function<void()> change;
    AudioSource* source;
    float gain;  // of its main voice, or of its one-shot where it has no main voice
  } cases[] = {
      {"a source idle until now", [&] { later->Play(); later->volume = 0.3f; }, later, 0.3f},
      {"a one-shot on a source idle until now", [&] { early->PlayOneShot(click, 0.5f); early->volume = 0.8f; }, early, 0.4f},
      {"played again after its clip ended and it was let go",
       [&] {
         // Six frames are 0.6 s, longer than the clip, and a main voice of 0 means the source has
         // none.
         Step(6);  // the clip (0.5 s) is over: the source has no voice
         EXPECT_EQ(later->mainVoice(), 0);
         later->Play();
         later->volume = 0.6f;
       },
       later, 0.6f},
      {"stopped and played again within a frame", [&] { later->Stop(); later->Play(); later->volume = 0.2f; }, later, 0.2f},
      {"played while asleep, then woken", [&] {
         asleep->Play();
         sleeper->SetActive(true);
         asleep->volume = 0.7f;
       }, asleep, 0.7f},
      {"another sounding source destroyed", [&] { gone->Play(); Step(); Engine::Get().DestroyObjectNow(&gone->gameObject()); later->volume = 0.1f; }, later, 0.1f},
  };
  for (const auto& c : cases) {
    c.change();
    Step();
    const int voice = c.source->mainVoice();
    int v = voice;
    // A source that played just a one-shot has no main voice, so its voice is taken from the log;
    // the last click started wins.
    if (!v)
      for (const auto& op : backend().operations())
        if (op.kind == Kind::Play && op.clip == "click") v = op.voice;
    ASSERT_TRUE(m.IsActive(v)) << c.what;
    EXPECT_FLOAT_EQ(m.Gain(v), c.gain) << c.what;
  }

  // Sources that change together are updated in the order they woke, not the order they began.
  asleep->Stop();
  // Play is called in the reverse of waking order on purpose, so that an update in starting order
  // would give a different list below.
  later->Play();
  early->Play();
  // Marks the end of the log, so that just the operations of the coming frame are looked at. Both
  // volumes then change to a new value, 0.8 and 0.1 becoming 0.5, so each source has a gain to
  // push.
  const std::size_t before = backend().operations().size();
  for (AudioSource* s : {early, later}) s->volume = 0.5f;
  Step();
  std::vector<int> gains;
  for (std::size_t i = before; i < backend().operations().size(); ++i)
    if (backend().operations()[i].kind == Kind::Gain) gains.push_back(backend().operations()[i].voice);
  EXPECT_EQ(gains, (std::vector<int>{early->mainVoice(), later->mainVoice()}));
}
