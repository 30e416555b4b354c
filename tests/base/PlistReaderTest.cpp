// Property lists from outside read into JSON trees: what reads, what gives nothing (text that is
// not UTF-8, NUL characters that would stop the list reader), and that every tree it gives can be
// written out again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "base/PlistReader.h"

namespace {

// The body is a std::string, so a NUL inside it is carried into the document instead of cutting it
// short.
std::string Xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

}  // namespace

TEST(PlistReader, TreesAreWhatTheListHoldsAndTextMustBeUtf8) {
  // Some literals are split in two, as in "De\xA3" "ault", because a hex escape swallows every hex
  // digit after it and the letter a would join the A3. Rows holding NUL bytes give their length,
  // 45 for the raw NUL key, so that the bytes after the NUL are kept.
  struct Row {
    const char* what;
    std::string bytes;
    const char* json;  // nullptr: nothing
  } rows[] = {
      {"a dictionary", Xml("<dict><key>ConfigId</key><string>confversion</string><key>n</key><integer>7</integer></dict>"),
       R"({"ConfigId":"confversion","n":7})"},
      {"text beyond ASCII", Xml("<array><string>\xE4\xB8\xAD\xE6\x96\x87</string><true/></array>"),
       "[\"\xE4\xB8\xAD\xE6\x96\x87\",true]"},
      {"a string that is not UTF-8", Xml("<array><string>De\xA3" "ault</string></array>"), nullptr},
      {"a key that is not UTF-8", Xml("<dict><key>De\xA3" "ault</key><string>x</string></dict>"), nullptr},
      {"a surrogate written as UTF-8", Xml("<array><string>\xED\xA0\x80</string></array>"), nullptr},
      {"a raw NUL in a key", Xml(std::string("<dict><key>a\0b</key><string>x</string></dict>", 45)), nullptr},
      {"a binary list", std::string("bplist00\xd1\x01\x02\x61\x4e\x2d\x61\x65\x87\x08\x0b\x0e\x00\x00\x00\x00\x00\x00\x01"
                                    "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                    "\x00\x00\x00\x00\x11", 52),
       "{\"\xE4\xB8\xAD\":\"\xE6\x96\x87\"}"},
      {"a binary key holding U+0000",
       std::string("bplist00\xd1\x01\x02\x62\x4e\x2d\x00\x00\x10\x01\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01"
                   "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                   "\x00\x00\x00\x00\x12", 53),
       nullptr},
      {"not a list", "hello", nullptr},
      {"nothing", "", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const auto tree = PlistReader::Parse(r.bytes);
    // A null expectation means that the reader must refuse the whole list, not drop the bad entry.
    // The loop moves on here because there is no tree to look at.
    if (!r.json) {
      EXPECT_FALSE(tree.has_value());
      continue;
    }
    ASSERT_TRUE(tree.has_value());
    // With its default settings dump() throws on a string that isn't valid UTF-8. This is why such
    // text has to be refused while reading: a tree that got through would fail later, when
    // written. The output is compact, with no spaces or line breaks.
    EXPECT_EQ(tree->dump(), r.json);
  }
}
