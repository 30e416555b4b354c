// The platform questions of the sound and ad facade: whether the ad SDK has started (only the
// exact answer "1"), whether the channel is a review channel, and the prompts that are asked once
// per installation, also across launches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "native/plugin/DesktopPlugin.h"
#include "services/Common.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/UIManager.h"

using nztest::FakeNativePlugin;

namespace {
class AdFacade : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 16.0, /*withData=*/true); }
};
}  // namespace

TEST_F(AdFacade, AdSdkReadyOnlyOnTheExactAnswer) {
  auto fake = FakeNativePlugin::Install();
  struct Row {
    const char* answer;
    bool ready;
  };
  for (Row r : {Row{"1", true}, Row{"0", false}, Row{"", false}, Row{"true", false}, Row{" 1", false}, Row{"11", false}}) {
    fake->Answer(7050, r.answer);
    EXPECT_EQ(Common::IsAdSdkInitialized(), r.ready) << '"' << r.answer << '"';
  }
  ASSERT_FALSE(fake->CallsOf(7050).empty());
  EXPECT_EQ(fake->CallsOf(7050).back().param, "");
}

TEST_F(AdFacade, DesktopAdSdkStartsAfterOneSecondOfTheClock) {
  DesktopPlugin::Install();
  EXPECT_FALSE(Common::IsAdSdkInitialized());
  Step(15);  // 0.9375 s
  EXPECT_FALSE(Common::IsAdSdkInitialized());
  Step(1);
  EXPECT_TRUE(Common::IsAdSdkInitialized());
}

TEST_F(AdFacade, ReviewChannels) {
  auto fake = FakeNativePlugin::Install();
  struct Row {
    const char* channel;
    bool audit;
  };
  for (Row r : {Row{"TELECOM", true}, Row{"AUDIT", true}, Row{"audit", false}, Row{"GOOGLE_PLAY", false},
                Row{"OPPO", false}, Row{"", false}}) {
    fake->Answer(126, r.channel);
    EXPECT_EQ(Common::IsAuditPackage(), r.audit) << r.channel;
  }
}

TEST_F(AdFacade, PromptsOncePerInstallationAcrossLaunches) {
  auto fake = FakeNativePlugin::Install();
  EXPECT_TRUE(Common::ShowFirstTimeRate());
  ASSERT_EQ(fake->CountOf(124), 1);
  EXPECT_EQ(fake->CallsOf(124)[0].param, std::string(",If you like this game please rate it to keep free updates "
                                                     "coming. Thanks!,") + UIManager::kStorePage);
  EXPECT_TRUE(Common::RegisterNotification());

  StartEngine(1.0 / 16.0, /*withData=*/true);  // next launch, same data folder
  fake = FakeNativePlugin::Install();
  EXPECT_FALSE(Common::ShowFirstTimeRate());
  EXPECT_FALSE(Common::RegisterNotification());
  EXPECT_EQ(fake->CountOf(124) + fake->CountOf(123), 0);
}
