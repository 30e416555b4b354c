// The check that text from outside is well-formed UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

// Runs a table of byte strings through the validity check and compares the verdicts, naming the
// row that fails.
TEST(Utf8, WellFormedTextOnly) {
  struct Row {
    const char* what;
    std::string text;
    bool valid;
  } rows[] = {
      {"empty", "", true},
      {"ASCII", "plain text", true},
      {"two, three and four bytes", "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"a stray continuation byte", "a\x80z", false},
      {"a lead byte without its rest", "\xE4\xB8", false},
      {"a lead byte followed by ASCII", "\xC3z", false},
      {"an overlong form", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a byte never used", "\xFF", false},
  };
  // A hex escape in the literals swallows following hex digits, so the plain characters after one
  // are z or a space.
  for (const Row& r : rows) EXPECT_EQ(engine::Utf8::IsValid(r.text), r.valid) << r.what;
}
