// The shared text helpers: case, blanks, replacing and whole numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Strings.h"

using engine::Strings;

// The signs @ and [ sit directly before A and after Z, and ` and { do the same around a to z, so
// they catch a range check that is off by one.
TEST(Strings, ToLowerLowersAsciiOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"AssetBundle/UI.Prefab", "assetbundle/ui.prefab"},
      {"ABCXYZ@[`{", "abcxyz@[`{"},
      {"9F3A0C", "9f3a0c"},
      {"Éclair 中文", "Éclair 中文"},  // UTF-8 bytes stay as they are
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::ToLower(c.in), c.out) << c.in;
}

// The pairs @ and `, and [ and {, differ by the same single bit as a letter and its other case. A
// comparison that just ignores that bit would wrongly call them equal.
TEST(Strings, EqualsIgnoreCase) {
  struct Case {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"", "", true},           {"Content-Length", "content-length", true}, {"HTTP://", "http://", true},
      {"abc", "abd", false},    {"abc", "abcd", false},                     {"@", "`", false},
      {"[", "{", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::EqualsIgnoreCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// Blanks inside the text stay, as in "a b", and a text of nothing but blanks becomes empty.
TEST(Strings, TrimTakesBlanksOffBothEnds) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"", ""},          {" \t\r\n", ""},       {"  a b  ", "a b"},
      {"value\r\n", "value"}, {"\tx", "x"},    {"x\vy", "x\vy"},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::Trim(c.in), c.out) << '"' << c.in << '"';
}

// In "a///b" the first two slashes become one and the search goes on at the third, giving "a//b";
// starting over would shrink it to "a/b". Searching the replacement in "aaa" would never end.
TEST(Strings, ReplaceAll) {
  struct Case {
    const char *text, *from, *to, *out;
  } cases[] = {
      {"a\\b\\c", "\\", "/", "a/b/c"},
      {"a///b", "//", "/", "a//b"},  // replaced text is not searched again
      {"aaa", "a", "aa", "aaaaaa"},  // nor is the replacement
      {"Android 14", "Android ", "", "14"},
      {"abc", "", "x", "abc"},       // an empty pattern changes nothing
      {"", "a", "b", ""},
      {"abc", "d", "e", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::ReplaceAll(c.text, c.from, c.to), c.out) << c.text;
}

// The value 2147483648 is one above the largest int and is refused, not wrapped or cut off.
TEST(Strings, ParseWholeTakesOnlyAWholeNumber) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},          {"42", 42},          {"-1009", -1009},      {"2147483647", 2147483647},
      {"", std::nullopt}, {"+5", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
      {"12abc", std::nullopt}, {"1.5", std::nullopt}, {"-", std::nullopt}, {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::ParseWhole<int>(c.text), c.value) << '"' << c.text << '"';
  // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would lose
  // the last digit.
  EXPECT_EQ(Strings::ParseWhole<std::int64_t>("9007199254740993"), 9007199254740993);
}

TEST(Strings, ParseWholeIntoLeavesTheTargetAloneOnFailure) {
  int out = 7;
  // The leading 12 is a valid number, but it must not reach the target when the rest fails.
  EXPECT_FALSE(Strings::ParseWhole("12abc", out));
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(Strings::ParseWhole("-3", out));
  EXPECT_EQ(out, -3);
}

TEST(Strings, ParseTypedWholeAllowsBlanksAndOnePlus) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {" 12 ", 12},          {"+7", 7},            {"\t-3\n", -3},         {"+0", 0},
      {"", std::nullopt},    {"  ", std::nullopt}, {"+", std::nullopt},    {"+-1", std::nullopt},
      {"++1", std::nullopt}, {"1 2", std::nullopt}, {"x1", std::nullopt},
  };
  // After the one allowed plus a digit has to follow, so "+-1" and "++1" are refused.
  for (const Case& c : cases) EXPECT_EQ(Strings::ParseTypedWhole<int>(c.text), c.value) << '"' << c.text << '"';
}
