// The reminder texts: Chinese only for the plain Chinese language value, fixed by the first use.
#include <gtest/gtest.h>

#include "base/SettingReader.h"
#include "services/MessageTemplate.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Messages : public nztest::EngineFixture {};
}  // namespace

TEST_F(Messages, LanguageOfTheRows) {
  struct Row {
    SystemLanguage language;
    const char* nextday;
  };
  for (Row r : {Row{SystemLanguage::Chinese, "🔥新的一天！新的冒险！"},
                Row{SystemLanguage::ChineseSimplified, "🔥A new day! A new adventure!"},
                Row{SystemLanguage::ChineseTraditional, "🔥A new day! A new adventure!"},
                Row{SystemLanguage::English, "🔥A new day! A new adventure!"}}) {
    SCOPED_TRACE(SystemLanguageName(r.language));
    StartEngine();
    BRISEL::SettingReader::Asset()->Language = r.language;
    auto row = MessageTemplate::Tem({"notify", "nextday"});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Text, r.nextday);
    // The table keeps the language of its first use.
    BRISEL::SettingReader::Asset()->Language = SystemLanguage::French;
    EXPECT_EQ(MessageTemplate::Tem({"notify:nextday"})->Text, r.nextday);
  }
  EXPECT_FALSE(MessageTemplate::Tem({"notify:never"}).has_value());
  ASSERT_EQ(MessageTemplate::Lis({"notify"}).size(), 3u);
  EXPECT_EQ(MessageTemplate::Lis({"notify"})[2].key, "notify:fourthday");
  EXPECT_TRUE(MessageTemplate::Lis({"notif"}).empty());
}
