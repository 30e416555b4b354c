/*
 * Checks JsonRecord in both directions, from records to JSON text or a JSON tree and back, down to
 * exact text and float bits. The record structs list their members in a Visit template that hands
 * a name and a reference to a visitor, so one list serves writing and reading and fixes the member
 * order in the text. The fixture collects logged errors and warnings, which lets a test tell a
 * refused document from a skipped member. A refused document logs one error and leaves the record
 * unchanged, while a member of the wrong kind logs a warning and keeps its value as the others are
 * read.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

using engine::JsonRecord;

namespace {

struct PetItem {
  std::string Key;
  int Level = 0;
  // A default other than zero lets the tests tell an element built from defaults from a zeroed
  // one.
  float Speed = 1.5f;
  template <class V>
  void Visit(V& v) {
    v("Key", Key);
    v("Level", Level);
    v("Speed", Speed);
  }
};

// The gap in the values shows that an enum is written as its number: Busy appears as 2, not as
// position 1 or a name.
enum class Mood : int { Calm = 0, Busy = 2 };

struct SaveRecord {
  std::string Name = "Player";
  std::int32_t Coins = 0;
  std::int64_t Stamp = 0;
  float Ratio = 0.0f;
  bool Owned = false;
  Mood State = Mood::Calm;
  std::vector<int> Stars;
  std::vector<std::string> Tags;
  std::vector<PetItem> Pets;
  PetItem Best;
  std::vector<std::vector<float>> Grid;
  template <class V>
  void Visit(V& v) {
    v("Name", Name);
    v("Coins", Coins);
    v("Stamp", Stamp);
    v("Ratio", Ratio);
    v("Owned", Owned);
    v("State", State);
    v("Stars", Stars);
    v("Tags", Tags);
    v("Pets", Pets);
    v("Best", Best);
    v("Grid", Grid);
  }
};

struct FloatBox {
  float Value = 0.0f;
  template <class V>
  void Visit(V& v) {
    v("V", Value);
  }
};

// The same data as kFilledText; a change to one needs the matching change in the other.
SaveRecord FilledRecord() {
  SaveRecord r;
  r.Name = "小明 \"Q\"\\\n";
  // The smallest 32-bit value, built by subtraction because 2147483648 does not fit an int before
  // the minus sign is applied.
  r.Coins = -2147483647 - 1;
  // Larger than 2 to the 53rd, so a detour through double would lose the last digits.
  r.Stamp = 1700000000123456789;
  r.Ratio = 0.1f;
  r.Owned = true;
  r.State = Mood::Busy;
  r.Stars = {3, 0, 2};
  r.Tags = {"a", ""};
  r.Pets = {{"Pet1", 1, 0.0f}, {"Pet2", 3, 35.5f}};
  r.Best = {"Pet2", 3, 1e20f};
  // Holds a negative zero, whose sign must survive, and an empty row, which must stay as [] in the
  // text.
  r.Grid = {{-0.0f, 1.0f}, {}};
  return r;
}

// Non-ASCII characters stay as they are, while quotes, backslashes and newlines are escaped. Whole
// floats keep a ".0", which sets Speed 0.0 apart from the integer Level.
constexpr const char* kFilledText =
    "{\"Name\":\"小明 \\\"Q\\\"\\\\\\n\",\"Coins\":-2147483648,\"Stamp\":1700000000123456789,"
    "\"Ratio\":0.1,\"Owned\":true,\"State\":2,\"Stars\":[3,0,2],\"Tags\":[\"a\",\"\"],"
    "\"Pets\":[{\"Key\":\"Pet1\",\"Level\":1,\"Speed\":0.0},{\"Key\":\"Pet2\",\"Level\":3,\"Speed\":35.5}],"
    "\"Best\":{\"Key\":\"Pet2\",\"Level\":3,\"Speed\":1e+20},\"Grid\":[[-0.0,1.0],[]]}";

class JsonRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this, so TearDown has to remove it by its token; left in place, it
    // would write into a destroyed fixture at the next log message.
    token_ = engine::Log::OnMessage().Add([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error) errors_.push_back(message);
      if (type == engine::LogType::Warning) warnings_.push_back(message);
    });
  }
  void TearDown() override { engine::Log::OnMessage().Remove(token_); }

  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  engine::EventToken token_ = 0;
};

TEST_F(JsonRecordTest, WritesEveryMemberKindExactly) {
  EXPECT_EQ(JsonRecord::ToText(PetItem{"Pet2", 3, 1.5f}), "{\"Key\":\"Pet2\",\"Level\":3,\"Speed\":1.5}");
  EXPECT_EQ(JsonRecord::ToText(FilledRecord()), kFilledText);
  // Empty vectors and untouched defaults are written too; no member is left out for having its
  // default value.
  EXPECT_EQ(JsonRecord::ToText(SaveRecord{}),
            "{\"Name\":\"Player\",\"Coins\":0,\"Stamp\":0,\"Ratio\":0.0,\"Owned\":false,\"State\":0,"
            "\"Stars\":[],\"Tags\":[],\"Pets\":[],\"Best\":{\"Key\":\"\",\"Level\":0,\"Speed\":1.5},\"Grid\":[]}");
}

TEST_F(JsonRecordTest, FloatTextsAreShortestSinglePrecisionAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are the shortest that give the same float back, so a third needs eight digits.
  // 16777216 stays in plain form but 1e10 takes an exponent, which has a sign and at least two
  // digits, as in "-1e-07".
  const Case cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {35.5f, "35.5"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {100.0f, "100.0"},
      {16777216.0f, "16777216.0"},
      {1e10f, "1e+10"},
      {1e20f, "1e+20"},
      {-1e-7f, "-1e-07"},
      {FLT_MAX, "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      // Read as double then narrowed, this text lands on a tie and rounds to the next float.
      {7.038531e-26f, "7.038531e-26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonRecord::FloatText(c.value), c.text);
    const std::string text = std::string("{\"V\":") + c.text + "}";
    EXPECT_EQ(JsonRecord::ToText(FloatBox{c.value}), text);
    // Starts from a value that is in none of the cases, so a member left unread would fail the
    // comparison.
    FloatBox back{123.0f};
    ASSERT_TRUE(JsonRecord::FromText(text, back));
    // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Value), std::bit_cast<std::uint32_t>(c.value));
  }
}

TEST_F(JsonRecordTest, RandomFloatsRoundTripBitExactly) {
  std::mt19937 random(20240611u);
  int checked = 0;
  while (checked < 20000) {
    // Taking any 32-bit pattern as a float covers both signs, denormals and the whole exponent
    // range. Infinities and NaN are skipped and not counted, as JSON has no number for them.
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isfinite(f)) continue;
    ++checked;
    FloatBox back;
    ASSERT_TRUE(JsonRecord::FromText(JsonRecord::ToText(FloatBox{f}), back));
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Value), std::bit_cast<std::uint32_t>(f)) << JsonRecord::FloatText(f);
  }
}

TEST_F(JsonRecordTest, TreeHoldsFloatsAsTheirDecimal) {
  auto json = JsonRecord::ToJson(PetItem{"Pet2", 3, 0.1f});
  // Widening 0.1f to double would give about 0.100000001490116. The tree instead holds the double
  // nearest to the float's short text, so a plain dump also prints 0.1.
  EXPECT_EQ(json["Speed"].get<double>(), 0.1);
  EXPECT_EQ(json.dump(), "{\"Key\":\"Pet2\",\"Level\":3,\"Speed\":0.1}");
  PetItem back;
  ASSERT_TRUE(JsonRecord::FromJson(json, back));
  EXPECT_EQ(back.Speed, 0.1f);
}

TEST_F(JsonRecordTest, FullRecordRoundTrips) {
  SaveRecord back;
  // Four old elements against three in the text: the result must be exactly 3, 0, 2, so reading
  // replaces the vector and neither appends nor leaves a tail.
  back.Stars = {9, 9, 9, 9};
  ASSERT_TRUE(JsonRecord::FromText(kFilledText, back));
  EXPECT_EQ(JsonRecord::ToText(back), kFilledText);
  SaveRecord expected = FilledRecord();
  EXPECT_EQ(back.Name, expected.Name);
  EXPECT_EQ(back.Coins, expected.Coins);
  EXPECT_EQ(back.Stamp, expected.Stamp);
  EXPECT_EQ(back.State, Mood::Busy);
  EXPECT_EQ(back.Stars, expected.Stars);
  ASSERT_EQ(back.Pets.size(), 2u);
  EXPECT_EQ(back.Pets[1].Speed, 35.5f);
  EXPECT_EQ(back.Best.Speed, 1e20f);
  ASSERT_EQ(back.Grid.size(), 2u);
  EXPECT_TRUE(std::signbit(back.Grid[0][0]));
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(JsonRecordTest, ReadingFillsPresentMembersAndCoercesNumbers) {
  struct Case {
    const char* text;
    std::string key;
    int level;
    float speed;
    bool warns;
  };
  // Every case starts from {"Old", 7, 2.5}.
  const Case cases[] = {
      {"{}", "Old", 7, 2.5f, false},
      {"{\"Level\":4}", "Old", 4, 2.5f, false},
      {"{\"Key\":\"新\",\"Unknown\":[1,{\"a\":2}],\"Speed\":0.25}", "新", 7, 0.25f, false},
      {"{\"Level\":3.9}", "Old", 3, 2.5f, false},
      {"{\"Level\":-3.9}", "Old", -3, 2.5f, false},
      {"{\"Level\":2147483647}", "Old", 2147483647, 2.5f, false},
      {"{\"Speed\":2}", "Old", 7, 2.0f, false},
      {"{\"Speed\":-16777217}", "Old", 7, -16777216.0f, false},
      {"{\"Level\":2147483648}", "Old", 7, 2.5f, true},
      {"{\"Level\":1e20}", "Old", 7, 2.5f, true},
      {"{\"Level\":18446744073709551615}", "Old", 7, 2.5f, true},
      {"{\"Level\":\"3\",\"Speed\":1}", "Old", 7, 1.0f, true},
      {"{\"Level\":true}", "Old", 7, 2.5f, true},
      {"{\"Level\":null}", "Old", 7, 2.5f, true},
      {"{\"Speed\":\"fast\"}", "Old", 7, 2.5f, true},
      {"{\"Key\":5,\"Level\":1}", "Old", 1, 2.5f, true},
      {"{\"Key\":{\"x\":1}}", "Old", 7, 2.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case because c.warns is per case; errors_ is left to build up, so the check
    // after the loop covers all of them.
    warnings_.clear();
    PetItem pet{"Old", 7, 2.5f};
    ASSERT_TRUE(JsonRecord::FromText(c.text, pet));
    EXPECT_EQ(pet.Key, c.key);
    EXPECT_EQ(pet.Level, c.level);
    EXPECT_EQ(pet.Speed, c.speed);
    EXPECT_EQ(!warnings_.empty(), c.warns);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(JsonRecordTest, ReadingNestedMembers) {
  // Starts from a filled record so that a skipped member shows its old value and not a default.
  SaveRecord r = FilledRecord();
  // A bad element skips the whole array; nested records fill what is present.
  ASSERT_TRUE(JsonRecord::FromText(
      "{\"Stars\":[1,\"x\",3],\"Tags\":\"a\",\"Best\":{\"Level\":9},\"Grid\":[[1,2.5]],"
      "\"Pets\":[{\"Key\":\"A\"},{\"Level\":2,\"Speed\":\"slow\"}],\"Stamp\":-5.5}",
      r));
  // The "x" at index 1 rejects the array as a whole: the valid 1 and 3 are dropped as well and the
  // old stars stay.
  EXPECT_EQ(r.Stars, (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(r.Tags, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(r.Best.Key, "Pet2");
  EXPECT_EQ(r.Best.Level, 9);
  EXPECT_EQ(r.Grid, (std::vector<std::vector<float>>{{1.0f, 2.5f}}));
  ASSERT_EQ(r.Pets.size(), 2u);
  // Array elements start from the record's defaults, not from the old elements.
  EXPECT_EQ(r.Pets[0].Key, "A");
  EXPECT_EQ(r.Pets[0].Level, 0);
  EXPECT_EQ(r.Pets[0].Speed, 1.5f);
  EXPECT_EQ(r.Pets[1].Key, "");
  EXPECT_EQ(r.Pets[1].Level, 2);
  // Unlike a bad number in Stars, a bad member inside a record element costs just that member: the
  // second pet keeps Level 2 and its Speed stays at the default 1.5.
  EXPECT_EQ(r.Pets[1].Speed, 1.5f);
  EXPECT_EQ(r.Stamp, -5);
  EXPECT_EQ(r.Name, FilledRecord().Name);
}

TEST_F(JsonRecordTest, ParseFailureIsReportedAndLeavesTheRecord) {
  // Covers cut-off text, text after the end, single quotes and a byte that is not valid UTF-8. The
  // array and the string are valid JSON, but a record needs an object at the root.
  const char* bad[] = {
      "",
      "{",
      "{\"Key\":}",
      "{\"Key\":\"a\"} x",
      "{'Key':'a'}",
      "[1,2]",
      "\"Pet\"",
      "{\"Key\":\"\xff\"}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Cleared each time so that the size check means exactly one error per refused text.
    errors_.clear();
    PetItem pet{"Old", 7, 2.5f};
    EXPECT_FALSE(JsonRecord::FromText(text, pet));
    EXPECT_EQ(JsonRecord::ToText(pet), "{\"Key\":\"Old\",\"Level\":7,\"Speed\":2.5}");
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(JsonRecordTest, DumpEscapesStringsAndKeepsUtf8) {
  JsonRecord::Json json = JsonRecord::Json::object();
  json["通关次数"] = "tab\there \x01 \"q\" / \\ é";
  // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
  json["bad"] = "a\xff" "b";
  json["n"] = nullptr;
  json["inf"] = std::numeric_limits<double>::infinity();
  json["d"] = 0.1;
  json["big"] = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(JsonRecord::Dump(json),
            "{\"通关次数\":\"tab\\there \\u0001 \\\"q\\\" / \\\\ é\",\"bad\":\"a\xEF\xBF\xBD" "b\",\"n\":null,"
            "\"inf\":null,\"d\":0.1,\"big\":18446744073709551615}");
}

struct Placement {
  engine::Vector3 Position;
  std::vector<engine::Vector3> Path;
  template <class V>
  void Visit(V& v) {
    v("Position", Position);
    v("Path", Path);
  }
};

TEST_F(JsonRecordTest, Vector3IsAnObjectOfFloats) {
  Placement p;
  p.Position = engine::Vector3(1.0f, -0.5f, 0.1f);
  p.Path = {engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(1e20f, 2.0f, 3.0f)};
  const char* text =
      "{\"Position\":{\"x\":1.0,\"y\":-0.5,\"z\":0.1},"
      "\"Path\":[{\"x\":0.0,\"y\":0.0,\"z\":0.0},{\"x\":1e+20,\"y\":2.0,\"z\":3.0}]}";
  EXPECT_EQ(JsonRecord::ToText(p), text);

  Placement back;
  ASSERT_TRUE(JsonRecord::FromText(text, back));
  EXPECT_EQ(JsonRecord::ToText(back), text);

  // Components present are filled, the others keep their values.
  ASSERT_TRUE(JsonRecord::FromText("{\"Position\":{\"y\":2,\"z\":\"far\"}}", back));
  // x is missing from the text and z has the wrong kind, so both keep what the first read stored;
  // y takes the integer 2 as a float.
  EXPECT_EQ(back.Position.x, 1.0f);
  EXPECT_EQ(back.Position.y, 2.0f);
  EXPECT_EQ(back.Position.z, 0.1f);
}

}  // namespace

namespace {
// Writes itself as one value, as asset references and colours do.
struct Tint {
  int r = 0, g = 0;
  // Tint has no Visit; this array stands for the whole object, so Colour{3, 4} is written as
  // [3,4].
  JsonRecord::Json ToJsonValue() const { return JsonRecord::Json::array({r, g}); }
  bool FromJsonValue(const JsonRecord::Json&) { return true; }
};

// Gathers values on which the two ways of writing could differ: invalid UTF-8, infinity, a double,
// a full-range unsigned integer, a type that writes itself, and nested records.
struct Mixed {
  std::string Text = "a\xff" "b\x01";
  float Odd = std::numeric_limits<float>::infinity();
  double Precise = 0.1;
  std::uint64_t Big = std::numeric_limits<std::uint64_t>::max();
  Tint Colour{3, 4};
  std::vector<Tint> Colours{{1, 2}, {}};
  std::vector<Placement> Placements{Placement{}, Placement{}};
  engine::Vector2 Size{0.5f, 2.0f};
  template <class V>
  void Visit(V& v) {
    v("Text", Text);
    v("Odd", Odd);
    v("Precise", Precise);
    v("Big", Big);
    v("Colour", Colour);
    v("Colours", Colours);
    v("Placements", Placements);
    v("Size", Size);
  }
};
}  // namespace

TEST_F(JsonRecordTest, TextWrittenAsItIsWalkedIsTheTreesText) {
  // ToText from the record and Dump of its tree must agree byte for byte, including member order.
  EXPECT_EQ(JsonRecord::ToText(Mixed{}), JsonRecord::Dump(JsonRecord::ToJson(Mixed{})));
  EXPECT_EQ(JsonRecord::ToText(FilledRecord()), JsonRecord::Dump(JsonRecord::ToJson(FilledRecord())));
  const std::vector<PetItem> pets{{"P", 1, 0.25f}};
  // A bare vector can be the root when writing, with no record around it.
  EXPECT_EQ(JsonRecord::ToText(pets), "[{\"Key\":\"P\",\"Level\":1,\"Speed\":0.25}]");
  EXPECT_EQ(JsonRecord::ToText(Mixed{}).substr(0, 33), "{\"Text\":\"a\xEF\xBF\xBD" "b\\u0001\",\"Odd\":null,");
}
