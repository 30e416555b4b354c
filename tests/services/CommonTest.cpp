// The sound facade: rows by key with fresh effect ids, the sound switch, keys without a row, and
// background music by row while music is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/Common.h"
#include "services/SoundTemplate.h"
#include "services/Voice.h"
#include "support/EngineFixture.h"

namespace {
class SoundFacade : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 60.0, /*withData=*/true); }
};
}  // namespace

TEST_F(SoundFacade, EffectsByKeyUnderTheSoundSwitch) {
  std::vector<std::string> warnings;
  auto token = engine::Log::OnMessage().Add([&](const std::string& m, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Warning) warnings.push_back(m);
  });
  const int first = Common::PlaySoundEffect("Common:button");
  const int second = Common::PlaySoundEffect("Common:button");
  EXPECT_GT(first, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(Common::SoundIds().at("Common:button"), second);
  // The coin flight and the lost level have no row.
  EXPECT_EQ(Common::PlaySoundEffect("Common:goldfly"), -1);
  EXPECT_EQ(Common::PlaySoundEffect("Common:fail"), -1);
  EXPECT_EQ(warnings, (std::vector<std::string>{"not found SoundEffect key:Common:goldfly",
                                                "not found SoundEffect key:Common:fail"}));
  EXPECT_EQ(Common::SoundIds().count("Common:fail"), 0u);
  // Sound off: every effect is refused without a word.
  Voice::SetVoice(false);
  warnings.clear();
  EXPECT_EQ(Common::PlaySoundEffect("Common:Star"), -1);
  EXPECT_EQ(Common::PlaySoundEffect("Common:nothing"), -1);
  EXPECT_TRUE(warnings.empty());
  engine::Log::OnMessage().Remove(token);
  Voice::SetVoice(true);
  EXPECT_GT(Common::PlaySoundEffect("Common:Star"), second);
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
  EXPECT_EQ(SoundTemplate::Dic().size(), 18u);
  EXPECT_TRUE(SoundTemplate::Tem({"Common", "button"}));
  Voice::SetMusic(false);
  Common::PlayBackground("Common:BG");
  EXPECT_EQ(Common::BackgroundKey(), "");
  Voice::SetMusic(true);
  Common::PlayBackground("Common:none");
  EXPECT_EQ(Common::BackgroundKey(), "");
  Common::PlayBackground("Common:BG");
  EXPECT_EQ(Common::BackgroundKey(), "Common:BG");
}
