// The coin generator on the fake clock: catching up at wake (150 s ago, hours closed, a clock set
// back, a stamp of 0), the accrual about once a minute of real time, opening and tiers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/GeneratorSetting.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::Prefs;
using nztest::Floats;
using nztest::Ints;

namespace {

constexpr double kDt = 1.0 / 16.0;

class Generator : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(kDt, /*withData=*/true);
    auto& table = nztest::AddAsset<GeneratorSetting>(GeneratorSetting::kResourceName);
    nztest::AddAsset<GeneratorConfig>("Test/Generator/Small").Price = 3;
    nztest::AddAsset<GeneratorConfig>("Test/Generator/Big").Price = 9;
    table.Configs = {{"Test/Generator/Small"}, {"Test/Generator/Big"}};
    table.PriceLv = Floats({1.0f, 1.5f});
    table.SpeedLv = Ints({10, 20});
    table.StorageLv = Ints({100, 200});
  }
  std::int64_t NowSeconds() const { return engine::Time::UtcNowMillis() / 1000; }
  void SaveOpenGenerator(std::int64_t stamp, int count = 0) {
    GeneratorData d;
    d.Count = count;
    d.LastTimeStamp = stamp;
    Prefs::SetString("GeneratorData", engine::JsonRecord::ToText(d));
    Prefs::SetInt("_GeneratorOpen_", 1);
  }
};

}  // namespace

TEST_F(Generator, CatchesUpAtWake) {
  struct Case {
    const char* name;
    std::int64_t secondsAgo;  // negative: the device clock was set back
    bool fromZero;            // a stamp of 0 (never stamped, or an edited save)
    int count;
    bool restamped;
    float interval;
  };
  const std::vector<Case> cases = {
      {"150 s ago", 150, false, 25, true, -90.0f},
      {"3 hours closed", 3 * 3600, false, 100, true, 60.0f - 3 * 3600},
      {"clock set back 2 minutes", -120, false, 0, false, 180.0f},
      {"stamp 0", 0, true, 100, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t stamp = c.fromZero ? 0 : NowSeconds() - c.secondsAgo;
    SaveOpenGenerator(stamp);
    const std::string saved = Prefs::GetString("GeneratorData");
    GeneratorManager* m = nztest::AddManager<GeneratorManager>();
    EXPECT_TRUE(m->IsOpen());
    EXPECT_EQ(m->Count(), c.count);
    EXPECT_EQ(m->LastTimeStamp(), c.restamped ? NowSeconds() : stamp);
    // 60 s less the time since the stamp; the stamp's whole seconds make it up to a second off.
    if (!c.fromZero) EXPECT_NEAR(m->updateInterval, c.interval, 1.0f);
    else EXPECT_LT(m->updateInterval, -1e9f);
    EXPECT_EQ(Prefs::GetString("GeneratorData") != saved, c.restamped);
    engine::Destroy(&m->gameObject());
    Step();
  }
}

TEST_F(Generator, AccruesAboutOnceAMinuteOfRealTime) {
  SaveOpenGenerator(NowSeconds() - 150);
  GeneratorManager* m = nztest::AddManager<GeneratorManager>();
  int updates = 0;
  m->OnCountUpdate.Add([&] { ++updates; });
  ASSERT_EQ(m->Count(), 25);

  // The interval is negative after the catch-up, so the next frame accrues again: nothing for a
  // fraction of a second, and the next check is about a minute away.
  Step();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(m->Count(), 25);
  EXPECT_GT(m->updateInterval, 59.0f);
  EXPECT_LE(m->updateInterval, 60.0f);

  Step(static_cast<int>(59.0 / kDt));
  EXPECT_EQ(updates, 1);
  // A minute after the stamp: ten more units. That accrual measured a full minute since the stamp,
  // so its interval is spent at once and the next frame checks again (adding nothing).
  Step(static_cast<int>(2.0 / kDt));
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(m->Count(), 35);
  EXPECT_GT(m->updateInterval, 59.0f);
  // Capped by storage however long it runs.
  Step(static_cast<int>(12 * 60.0 / kDt));
  EXPECT_EQ(m->Count(), 100);
}

TEST_F(Generator, AClockSetBackWaitsTheDifferenceLonger) {
  SaveOpenGenerator(NowSeconds() + 120, 7);
  GeneratorManager* m = nztest::AddManager<GeneratorManager>();
  int updates = 0;
  m->OnCountUpdate.Add([&] { ++updates; });
  Step(static_cast<int>(170.0 / kDt));
  EXPECT_EQ(updates, 0);
  Step(static_cast<int>(15.0 / kDt));
  EXPECT_GE(updates, 1);
  // By then the wall clock has passed the stamp by about a minute: one minute of units.
  EXPECT_EQ(m->Count(), 7 + 10);
}

TEST_F(Generator, OpensOnceAndStaysClosedUntilThen) {
  GeneratorManager* m = nztest::AddManager<GeneratorManager>();
  Step(static_cast<int>(120.0 / kDt));
  EXPECT_FALSE(m->IsOpen());
  EXPECT_EQ(m->Count(), 0);
  EXPECT_FALSE(Prefs::HasKey("GeneratorData"));

  m->SetIsOpen(false);
  EXPECT_FALSE(Prefs::HasKey("_GeneratorOpen_"));
  m->SetIsOpen(true);
  EXPECT_TRUE(m->IsOpen());
  EXPECT_EQ(Prefs::GetInt("_GeneratorOpen_"), 1);
  EXPECT_EQ(m->LastTimeStamp(), NowSeconds());
  const std::string opened = Prefs::GetString("GeneratorData");
  m->SetIsOpen(true);
  EXPECT_EQ(Prefs::GetString("GeneratorData"), opened);

  // The next launch finds it open.
  EXPECT_TRUE(nztest::AddManager<GeneratorManager>()->IsOpen());
}

TEST_F(Generator, TiersLevelsAndSale) {
  GeneratorManager* m = nztest::AddManager<GeneratorManager>();
  EXPECT_EQ(m->Generator(), engine::LoadSettings<GeneratorConfig>("Test/Generator/Small"));
  EXPECT_TRUE(m->AddIndex());
  EXPECT_EQ(m->Generator()->Price, 9);
  Prefs::SetString("GeneratorData", "last tier");
  EXPECT_FALSE(m->AddIndex());
  EXPECT_EQ(Prefs::GetString("GeneratorData"), "last tier");

  m->SetPriceLv(1);
  m->SetSpeedLv(1);
  m->SetStorageLv(4);  // past its table: the last row
  EXPECT_EQ(m->Price(), 1.5f);
  EXPECT_EQ(m->Speed(), 20);
  EXPECT_EQ(m->Storage(), 200);
  EXPECT_EQ(Prefs::GetString("GeneratorData"),
            R"({"Index":1,"PriceLv":1,"SpeedLv":1,"StorageLv":4,"Count":0,"LastTimeStamp":0})");

  m->m_Data.Count = 40;
  m->SellCount();
  EXPECT_EQ(m->Count(), 0);
  EXPECT_NE(Prefs::GetString("GeneratorData").find("\"Count\":0"), std::string::npos);

  GameData::SetLevelIndex(4);
  EXPECT_FALSE(GeneratorManager::IsUnlock());
  GameData::SetLevelIndex(5);
  EXPECT_TRUE(GeneratorManager::IsUnlock());
  GeneratorManager::SetIsGuide(true);
  EXPECT_TRUE(GeneratorManager::IsGuide());
}
