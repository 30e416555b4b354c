// Localised texts by language, missing keys, repeated names, the font choice, and the clock
// texts that use the day unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/SettingReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "state/LocalizationSetting.h"
#include "state/GameData.h"
#include "state/TUtility.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

using namespace engine;
using UI::Localization::LocalizatoinConfig;

namespace {

// Registers a localization setting with three texts of its own, then checks the text, font and
// clock strings chosen for a language. The language lives in the shared SettingReader asset, so
// tests that depend on it set it before they read. A text's key is the last part of its path,
// which is how two of the records come to share 2028.
class Localisation : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    // This text is the day unit: the clock tests get "2d" and "3天" from it.
    AddText("Texts/2087", "d", "天");
    AddText("Texts/2028", "first", "一");
    AddText("Later/2028", "second", "二");
    auto setting = std::make_unique<LocalizationSetting>();
    setting->EnglishFont = "Latin";
    setting->ChineseFont = "Han";
    for (const char* p : {"Texts/2087", "Texts/2028", "Later/2028"}) setting->m_Configs.push_back({p});
    // Called by hand once the list is full, and before the move below, which leaves the local
    // pointer empty.
    setting->OnLoaded();
    Resources::Add<LocalizationSetting>("Localization Setting", std::move(setting));
  }
  void AddText(const std::string& path, const std::string& en, const std::string& zh) {
    auto c = std::make_unique<LocalizatoinConfig>();
    c->English = en;
    c->Chinese = zh;
    Resources::Add<LocalizatoinConfig>(path, std::move(c));
  }
  void SetLanguage(SystemLanguage l) { BRISEL::SettingReader::Asset()->Language = l; }
};

}  // namespace

TEST_F(Localisation, TextAndFontByLanguage) {
  struct Row {
    SystemLanguage language;
    const char* text;
    const char* font;
  };
  // Text and font are chosen separately: traditional Chinese gets the English text but the Chinese
  // font.
  for (Row r : {Row{SystemLanguage::Chinese, "天", "Font/Han"}, Row{SystemLanguage::ChineseSimplified, "天", "Font/Han"},
                Row{SystemLanguage::ChineseTraditional, "d", "Font/Han"}, Row{SystemLanguage::English, "d", "Font/Latin"},
                Row{SystemLanguage::French, "d", "Font/Latin"}, Row{SystemLanguage::Unknown, "d", "Font/Latin"}}) {
    SCOPED_TRACE(SystemLanguageName(r.language));
    SetLanguage(r.language);
    EXPECT_EQ(LocalizationSetting::GetString("2087"), r.text);
    // The font is picked in this call, so it has to follow each change of language.
    LocalizationSetting::Instance()->InitFont();
    EXPECT_EQ(LocalizationSetting::Instance()->LocalizationFont(), r.font);
  }
}

TEST_F(Localisation, MissingKeyGivesTheKeyAndLogs) {
  std::vector<std::string> errors;
  auto token = Log::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  EXPECT_EQ(LocalizationSetting::GetString("9999"), "9999");
  // The handler holds a reference to the local errors list, so it must be removed before the test
  // returns.
  Log::OnMessage().Remove(token);
  EXPECT_EQ(errors, std::vector<std::string>{"Error-Localization Lost: : 9999"});
}

TEST_F(Localisation, LaterTextOfTheSameNameAnswers) {
  SetLanguage(SystemLanguage::English);
  // The last record in the list wins here, unlike the props table, which keeps the first.
  EXPECT_EQ(LocalizationSetting::GetString("2028"), "second");
}

TEST_F(Localisation, ClockTexts) {
  SetLanguage(SystemLanguage::English);
  // Minutes do not roll over into hours: 3725 = 62 × 60 + 5.
  EXPECT_EQ(TUtility::GetTimeLED_Min(3725), "62:05");
  EXPECT_EQ(TUtility::GetTimeLED_Min(59), "00:59");
  EXPECT_EQ(TUtility::GetTimeLED_Hour(3725), "01:02:05");
  EXPECT_EQ(TUtility::GetTimeLED_Hour(100 * 3600), "100:00:00");
  EXPECT_EQ(TUtility::GetTimeLED_DayToHour(86399), "23:59:59");
  // From one full day on, only whole days are shown; below that it is a clock, as with 86399.
  EXPECT_EQ(TUtility::GetTimeLED_DayToHour(2 * 86400), "2d");
  // Negative time is shown as zero.
  EXPECT_EQ(TUtility::GetTimeLED_Day(-5), "0d 00:00:00");
  EXPECT_EQ(TUtility::GetTimeLED_Day(86400 + 3725), "1d 01:02:05");
  SetLanguage(SystemLanguage::Chinese);
  EXPECT_EQ(TUtility::GetTimeLED_DayToHour(3 * 86400 + 5), "3天");
}

TEST_F(Localisation, TimeStampAndVibrationSetting) {
  clock().SetUtcUnixMillis(1767225600999LL);
  // The 999 ms are cut off, not rounded up.
  EXPECT_EQ(TUtility::TimeStampNow(), 1767225600);
  auto fake = nztest::FakeNativePlugin::Install();
  TUtility::Vibrate(2);
  GameData::SetVibrate(false);
  TUtility::Vibrate(3);
  // The second Vibrate came after the setting was turned off and sent nothing. ASSERT stops the
  // test here, so the index below cannot run on an empty list.
  ASSERT_EQ(fake->CountOf(133), 1);
  EXPECT_EQ(fake->CallsOf(133)[0].param, "2");
}
