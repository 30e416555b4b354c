// The word filter: listed words masked by as many "*" as they have UTF-16 units, every
// occurrence, case-sensitive, earlier masks seen by later entries, and texts left alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/SensitiveWord.h"
#include "support/EngineFixture.h"

namespace {
class WordFilter : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }
};
}  // namespace

TEST_F(WordFilter, BuiltInListTable) {
  struct Row {
    const char* in;
    const char* out;
  };
  const Row rows[] = {
      {"", ""},
      {"a clean room and a full bag", "a clean room and a full bag"},
      {"你好，欢迎来到游戏", "你好，欢迎来到游戏"},
      {"傻逼和傻逼", "**和**"},                 // a two-character word twice
      {"GM在线", "**在线"},
      {"gm在线", "gm在线"},                      // case-sensitive: lower case is not listed
      {"我是官方客服", "我是****"},
      {"他妈的", "***"},                         // the phrase whole, not cut up by the shorter word in it
      {"what the fuck", "what the ****"},
      {"motherfucker", "************"},
      {"Tom & Jerry", "Tom * Jerry"},
      {"ㄅㄆㄇ", "***"},
      {"see https://x.example", "see ********x.example"},
  };
  for (const Row& r : rows) EXPECT_EQ(SensitiveWord::CheckSensitive(r.in), r.out) << r.in;
}

TEST_F(WordFilter, ListHoldsNoEmptyOrMaskBreakingEntries) {
  const auto& words = SensitiveWord::Words();
  ASSERT_FALSE(words.empty());
  std::set<std::string> seen;
  for (const std::string& w : words) {
    EXPECT_FALSE(w.empty());
    EXPECT_EQ(w.find('*'), std::string::npos) << w;
    EXPECT_TRUE(seen.insert(w).second) << "twice: " << w;
  }
  for (const char* staff : {"GM", "官方", "客服", "管理员", "系统", "&", "ㄅ", "ㄩ"}) EXPECT_TRUE(seen.count(staff)) << staff;
}

TEST_F(WordFilter, MaskingRulesOnAListOfOnesOwn) {
  struct Row {
    std::vector<std::string> words;
    const char* in;
    const char* out;
  };
  const Row rows[] = {
      {{"aa"}, "aaa", "**a"},                       // occurrences do not overlap, left to right
      {{"bc", "a**d"}, "abcd", "****"},             // a later entry sees the earlier masks
      {{"", "x"}, "xox", "*o*"},                    // an empty entry is skipped
      {{"猫"}, "猫猫", "**"},                        // one unit per basic-plane character, not per byte
      {{"😀"}, "a😀b", "a**b"},                      // two units outside the basic plane
      {{"é"}, "café", "caf*"},
      {{"Bag"}, "bag BAG Bag", "bag BAG ***"},
  };
  for (const Row& r : rows) EXPECT_EQ(SensitiveWord::CheckSensitive(r.in, r.words), r.out) << r.in;
  EXPECT_EQ(SensitiveWord::Utf16Length("a猫😀"), 4u);
}
