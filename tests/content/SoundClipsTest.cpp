// The game's clips listened to by numbers: each starts and ends at rest and never jumps from one
// sample to the next (a click), loops run on into their start, and each has the shape of what it
// stands for: short footsteps and clicks, a steady low hum, bright coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "services/SoundTemplate.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kEdge = 0.01f;  // the loudest a first or last sample may be
constexpr float kJump = 0.15f;  // the largest step between two samples that is not a click

class Clips : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    RegisterSoundClips();
  }
  static std::shared_ptr<const engine::AudioSamples> Samples(const std::string& name) {
    auto* clip = engine::Resources::Load<engine::AudioClip>("Audio/" + name);
    return clip && clip->LoadAudioData() ? clip->data() : nullptr;
  }
};

// Sign changes a second: a rough measure of how high a sound sits.
float Crossings(const std::vector<float>& s, int rate) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return s.empty() ? 0.0f : static_cast<float>(n) * static_cast<float>(rate) / static_cast<float>(s.size());
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

}  // namespace

TEST_F(Clips, EveryClipStartsAndEndsAtRestWithoutAClick) {
  ASSERT_FALSE(SoundTemplate::Dic().empty());
  for (const auto& [key, row] : SoundTemplate::Dic()) {
    SCOPED_TRACE(key);
    auto s = Samples(row.Name);
    ASSERT_TRUE(s && !s->data.empty());
    const std::vector<float>& d = s->data;
    EXPECT_LE(std::fabs(d.front()), kEdge);
    EXPECT_LE(std::fabs(d.back()), kEdge);
    float jump = 0;
    std::size_t at = 0;
    for (std::size_t i = 1; i < d.size(); ++i)
      if (std::fabs(d[i] - d[i - 1]) > jump) jump = std::fabs(d[i] - d[i - 1]), at = i;
    EXPECT_LE(jump, kJump) << "at sample " << at;
    // A loop goes from its last sample straight back to its first.
    if (row.IsLoop) {
      EXPECT_LE(std::fabs(d.back() - d.front()), kJump);
    }
  }
}

TEST_F(Clips, EachClipHasTheShapeOfWhatItIs) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
    float minCrossings, maxCrossings;  // a second
  };
  const Case cases[] = {
      {"walk1", 0.04, 0.15, 0, 2500},    {"walk4", 0.04, 0.15, 0, 2500},  // dull thuds
      {"button", 0.02, 0.1, 1500, 8000},                                  // a short high tick
      {"money", 0.15, 0.5, 3000, 12000},                                  // bright coins
      {"vacuum", 0.5, 3.0, 150, 3000},                                    // a low hum with air
      {"suckin", 0.2, 1.0, 0, 8000},
      {"door", 0.2, 1.0, 0, 2000},
      {"win", 0.6, 3.0, 500, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Samples(c.name);
    ASSERT_TRUE(s && !s->data.empty());
    EXPECT_GE(s->length(), c.minSeconds);
    EXPECT_LE(s->length(), c.maxSeconds);
    const float z = Crossings(s->data, s->frequency);
    EXPECT_GE(z, c.minCrossings);
    EXPECT_LE(z, c.maxCrossings);
  }
  // Footsteps strike and die away: most of the sound is in the first half.
  for (const char* step : {"walk1", "walk2", "walk3", "walk4"}) {
    auto s = Samples(step);
    ASSERT_TRUE(s);
    const std::size_t half = s->data.size() / 2;
    EXPECT_GT(Rms(s->data, 0, half), 2.0f * Rms(s->data, half, s->data.size())) << step;
  }
  // The hum holds steady: no tenth of its loop is much louder or quieter than the others.
  auto hum = Samples("vacuum");
  ASSERT_TRUE(hum);
  const std::size_t tenth = hum->data.size() / 10;
  const float whole = Rms(hum->data, 0, hum->data.size());
  for (int k = 0; k < 10; ++k) {
    const float part = Rms(hum->data, tenth * static_cast<std::size_t>(k), tenth * static_cast<std::size_t>(k + 1));
    EXPECT_NEAR(part, whole, 0.3f * whole) << "tenth " << k;
  }
}

// Sources release an effect when they switch clips and load it again on its next play: it must
// come back sample for sample, edges and all, however often that happens.
TEST_F(Clips, AClipLoadedAgainAfterItsReleaseSoundsTheSame) {
  for (const char* name : {"walk2", "button", "money", "door", "vacuum"}) {
    SCOPED_TRACE(name);
    auto* clip = engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name);
    ASSERT_TRUE(clip && clip->LoadAudioData());
    const std::vector<float> first = clip->data()->data;
    ASSERT_FALSE(first.empty());
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(clip->UnloadAudioData());
      EXPECT_EQ(clip->data(), nullptr);
      ASSERT_TRUE(clip->LoadAudioData());
      ASSERT_TRUE(clip->data());
      EXPECT_EQ(clip->data()->data, first);
    }
  }
}

// A run that plays nothing keeps a clip's length only; a clip made again (the music comes back
// with each scene as a new asset) has the same length as the first, and a window run that
// follows still gets the whole sound.
TEST_F(Clips, AClipMadeAgainInASilentRunKeepsItsLength) {
  for (const char* name : {"BG", "walk3", "car"}) {
    SCOPED_TRACE(name);
    const auto whole = Samples(name);
    ASSERT_TRUE(whole && !whole->data.empty());
    {
      engine::EngineConfig cfg;
      cfg.keepSoundSamples = false;
      engine::Engine silent(cfg);
      for (int round = 0; round < 3; ++round) {
        auto* clip = engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name);
        ASSERT_TRUE(clip && clip->data());
        EXPECT_TRUE(clip->data()->data.empty());
        EXPECT_EQ(clip->samples(), whole->frames());
        EXPECT_EQ(clip->frequency(), whole->frequency);
        engine::Resources::UnloadAsset(clip);
      }
    }
    engine::Resources::UnloadAsset(engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name));
    const auto again = Samples(name);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), whole.get());
    EXPECT_EQ(again->data, whole->data);
  }
}

// A run that plays nothing learns some clips' lengths without making them: each must be the length
// the made sound has, for every clip, whichever kind of run comes first.
TEST_F(Clips, ASilentRunGivesEveryClipTheLengthOfItsSound) {
  struct Shape {
    int frames = 0, frequency = 0;
  };
  std::map<std::string, Shape> silentShapes;
  {
    engine::EngineConfig cfg;
    cfg.keepSoundSamples = false;
    engine::Engine silent(cfg);
    RegisterSoundClips();
    for (const auto& [key, row] : SoundTemplate::Dic()) {
      auto* clip = engine::Resources::Load<engine::AudioClip>("Audio/" + row.Name);
      ASSERT_TRUE(clip && clip->data()) << row.Name;
      EXPECT_TRUE(clip->data()->data.empty()) << row.Name;
      silentShapes[row.Name] = {clip->samples(), clip->frequency()};
      engine::Resources::UnloadAsset(clip);
    }
  }
  RegisterSoundClips();  // generators anew: nothing made yet
  ASSERT_FALSE(silentShapes.empty());
  for (const auto& [name, shape] : silentShapes) {
    SCOPED_TRACE(name);
    engine::Resources::UnloadAsset(engine::Resources::Load<engine::AudioClip>("Audio/" + name));
    const auto made = Samples(name);
    ASSERT_TRUE(made && !made->data.empty());
    EXPECT_EQ(shape.frames, made->frames());
    EXPECT_EQ(shape.frequency, made->frequency);
  }
}
