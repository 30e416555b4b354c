// Serialisers: the binary form and JSON text, in memory and in files; what is logged and what is
// not when bytes or text do not fit the expected type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/SerialTypeName.h"
#include "base/SimpleBinarySerializer.h"
#include "base/SimpleJsonReader.h"
#include "base/SimpleJsonWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Vector3.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { A = 0, B = 5 };

// Has no SerialName of its own and is used as a list item inside Pet.
struct Part {
  std::string Key;
  int Level = 0;
  // One Visit serves writing and reading alike: the visitor gets each member by reference with its
  // name. Those names are what stored data is matched by, so renaming one cuts it off from older
  // data.
  template <class V>
  void Visit(V& v) {
    v("Key", Key);
    v("Level", Level);
  }
  friend bool operator==(const Part&, const Part&) = default;
};

// Holds members of many kinds. Several defaults, such as "Pet1", 1 and 1.5, are not zero, so tests
// can tell a member left alone from one that was cleared.
struct Pet {
  // Stored in place of the C++ type name. PetV1 uses the same text, which lets its bytes be read
  // as a Pet.
  static constexpr const char* SerialName = "PetRecord";
  std::string Key = "Pet1";
  int Level = 1;
  std::int64_t Stamp = 0;
  std::uint32_t Flags = 0;
  float Speed = 1.5f;
  double Ratio = 0.25;
  bool Owned = false;
  Kind kind = Kind::A;
  std::vector<int> Days;
  std::vector<Part> Parts;
  engine::Vector3 Pos;
  template <class V>
  void Visit(V& v) {
    v("Key", Key);
    v("Level", Level);
    v("Stamp", Stamp);
    v("Flags", Flags);
    v("Speed", Speed);
    v("Ratio", Ratio);
    v("Owned", Owned);
    v("kind", kind);
    v("Days", Days);
    v("Parts", Parts);
    v("Pos", Pos);
  }
  // Speed is compared by its bits because -0.0f == 0.0f is true; a lost sign would otherwise go
  // unnoticed.
  bool operator==(const Pet& o) const {
    return Key == o.Key && Level == o.Level && Stamp == o.Stamp && Flags == o.Flags &&
           std::bit_cast<std::uint32_t>(Speed) == std::bit_cast<std::uint32_t>(o.Speed) && Ratio == o.Ratio &&
           Owned == o.Owned && kind == o.kind && Days == o.Days && Parts == o.Parts && Pos.x == o.Pos.x &&
           Pos.y == o.Pos.y && Pos.z == o.Pos.z;
  }
};

// An older layout of the same record: fewer members, one of another kind, one since dropped.
struct PetV1 {
  static constexpr const char* SerialName = "PetRecord";
  int Level = 0;
  // A text here but a float in Pet, so the name matches and the kind does not.
  std::string Speed = "fast";
  std::string Dropped = "gone";
  template <class V>
  void Visit(V& v) {
    v("Level", Level);
    v("Speed", Speed);
    v("Dropped", Dropped);
  }
};

struct Other {
  int Level = 0;
  template <class V>
  void Visit(V& v) {
    v("Level", Level);
  }
};

// Values that are easily damaged: the lowest 64-bit integer, all 32 flag bits set, negative zero,
// a fraction with no exact binary form, text beyond ASCII, and an empty key.
Pet SamplePet() {
  Pet p;
  p.Key = "Pet7 通关";
  p.Level = -42;
  p.Stamp = std::numeric_limits<std::int64_t>::min();
  p.Flags = 0xFFFFFFFFu;
  p.Speed = -0.0f;
  p.Ratio = 1.0 / 3.0;
  p.Owned = true;
  p.kind = Kind::B;
  p.Days = {1, 2, 3};
  p.Parts = {{"a", 1}, {"", -1}};
  p.Pos = {0.1f, -2.5f, 1e30f};
  return p;
}

// Counts log messages for as long as it is in scope. The listener holds `this`, so an instance
// must stay where it was built and not be copied.
struct LogCapture {
  LogCapture() {
    token = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error) errors.push_back(m);
      ++entries;
    });
  }
  ~LogCapture() { engine::Log::OnMessage().Remove(token); }
  std::vector<std::string> errors;
  // Counts messages of every type, while `errors` takes only those logged as Error.
  int entries = 0;
  engine::EventToken token;
};

// Binary mode keeps the bytes as they are on disk, so line ends are not translated and a
// byte-order mark would show up.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using Bytes = SimpleBinarySerializer::Bytes;

}  // namespace

TEST(Serialisers, TypeNames) {
  EXPECT_EQ(SerialTypeName::Of<int>(), "int");
  EXPECT_EQ(SerialTypeName::Of<Pet>(), "PetRecord");
  EXPECT_NE(SerialTypeName::Of<Other>().find("Other"), std::string::npos);
}

TEST(Serialisers, BinaryRoundTrip) {
  const Pet pet = SamplePet();
  Bytes bytes;
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(pet, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "NZB1");
  const auto back = SimpleBinarySerializer::FromBytes<Pet>(bytes, true);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, pet);

  // Roots other than records.
  const std::vector<std::string> words = {"a", "", "ü"};
  // `bytes` still holds the Pet from above, so this also needs the call to replace old content
  // rather than append to it.
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(words, bytes));
  EXPECT_EQ(SimpleBinarySerializer::FromBytes<std::vector<std::string>>(bytes, true), words);
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(std::numeric_limits<double>::infinity(), bytes));
  EXPECT_EQ(SimpleBinarySerializer::FromBytes<double>(bytes, true), std::numeric_limits<double>::infinity());
}

TEST(Serialisers, BinaryMembersMatchByName) {
  PetV1 old;
  old.Level = 7;
  Bytes bytes;
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(old, bytes));
  LogCapture log;
  // Level is found by name although its position differs. Dropped has no counterpart and is passed
  // over, and members the old record lacks keep their defaults. None of this is logged, even with
  // the flag on.
  const auto pet = SimpleBinarySerializer::FromBytes<Pet>(bytes, true);
  ASSERT_TRUE(pet.has_value());
  EXPECT_EQ(pet->Level, 7);
  EXPECT_EQ(pet->Speed, 1.5f);  // a text where a number was: the new record's value
  EXPECT_EQ(pet->Key, "Pet1");
  EXPECT_EQ(log.entries, 0);
}

TEST(Serialisers, BinaryOfAnotherTypeGivesNothingUnlogged) {
  nztest::TempDir dir;
  const std::string path = dir.path() + "/pet.bin";
  ASSERT_TRUE(SimpleBinarySerializer::WriteToFileByte(SamplePet(), path));
  Bytes bytes;
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(SamplePet(), bytes));
  LogCapture log;
  // Intact bytes of another type are an ordinary "nothing here", not damage, so the flag has no
  // effect on them. The same goes for a missing file, an empty path and a null input.
  EXPECT_FALSE(SimpleBinarySerializer::FromBytes<Other>(bytes, true).has_value());
  EXPECT_FALSE(SimpleBinarySerializer::FromBytes<int>(bytes, true).has_value());
  EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Other>(path, true).has_value());
  EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Pet>(dir.path() + "/missing.bin", true).has_value());
  EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Pet>("", true).has_value());
  EXPECT_FALSE(SimpleBinarySerializer::FromBytes<Pet>(nullptr, true).has_value());
  EXPECT_EQ(log.entries, 0);
  // The file itself is good, so the refusal above came from the type alone.
  EXPECT_EQ(SimpleBinarySerializer::ReadFromFileByte<Pet>(path, true), SamplePet());
}

TEST(Serialisers, DamagedBytesFailAndLogOnlyWhenAsked) {
  Bytes good;
  ASSERT_TRUE(SimpleBinarySerializer::SerializeToBytes(SamplePet(), good));
  std::vector<Bytes> damaged;
  // Runs from no bytes at all up to one byte short. The empty array counts as damage, unlike the
  // null input in the test above.
  for (std::size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + n);  // every cut
  Bytes trailing = good;
  // One byte too many is also damage: the reader has to end exactly where the data does.
  trailing.push_back(0);
  damaged.push_back(trailing);
  Bytes badTag = good;
  // Four bytes of header, four of name length and nine of name put the tag at index 17.
  badTag[4 + 4 + 9] = 0x7F;  // the root's tag, after the header and "PetRecord"
  damaged.push_back(badTag);
  // A list claiming four billion items, and lists nested far deeper than any record.
  Bytes huge = {'N', 'Z', 'B', '1', 3, 0, 0, 0, 'i', 'n', 't', 7, 0xFF, 0xFF, 0xFF, 0xFF, 2};
  damaged.push_back(huge);
  Bytes deep = {'N', 'Z', 'B', '1', 0, 0, 0, 0};
  // Each round adds a list holding one item, which is the next list. At 100000 levels, a reader
  // that calls itself without a depth limit could run out of stack.
  for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {7, 1, 0, 0, 0});
  damaged.push_back(deep);

  for (bool flag : {false, true}) {
    for (std::size_t i = 0; i < damaged.size(); ++i) {
      // A new capture for each input, so the counts are per read: exactly one error with the flag,
      // silence without it.
      LogCapture log;
      EXPECT_FALSE(SimpleBinarySerializer::FromBytes<Pet>(damaged[i], flag).has_value()) << i;
      EXPECT_EQ(log.errors.size(), flag ? 1u : 0u) << i;
      EXPECT_EQ(log.entries, flag ? 1 : 0) << i;
    }
  }
}

TEST(Serialisers, FilesAreReplacedAndFoldersMade) {
  nztest::TempDir dir;
  const std::string binary = dir.path() + "/deep/er/pet.bin";
  const std::string json = dir.path() + "/deep/json/pet.json";
  Pet big = SamplePet();
  // The long version is written first. If the second write did not cut the file down, the leftover
  // tail would make the binary read fail.
  big.Days.assign(500, 9);
  ASSERT_TRUE(SimpleBinarySerializer::WriteToFileByte(big, binary));
  ASSERT_TRUE(SimpleJsonWriter::WriteToFile(big, json));
  const Pet pet = SamplePet();
  ASSERT_TRUE(SimpleBinarySerializer::WriteToFileByte(pet, binary));
  ASSERT_TRUE(SimpleJsonWriter::WriteToFile(pet, json));
  EXPECT_EQ(SimpleBinarySerializer::ReadFromFileByte<Pet>(binary, true), pet);
  EXPECT_EQ(SimpleJsonReader::ReadFromFile<Pet>(json), pet);
  std::string text;
  ASSERT_TRUE(SimpleJsonWriter::WriteToString(pet, text));
  EXPECT_EQ(ReadAll(json), text);  // UTF-8 without a byte-order mark

  // A folder where the file should go.
  LogCapture log;
  EXPECT_FALSE(SimpleBinarySerializer::WriteToFileByte(pet, dir.path() + "/deep"));
  EXPECT_FALSE(SimpleJsonWriter::WriteToFile(pet, dir.path() + "/deep"));
  EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Pet>(dir.path() + "/deep", false).has_value());
  // Three failures, three errors: the last read logs although its flag is false, so the flag does
  // not silence a path that can't be read as a file.
  EXPECT_EQ(log.errors.size(), 3u);
}

TEST(Serialisers, JsonText) {
  Part part{"a\"b", 3};
  std::string text = "old";
  ASSERT_TRUE(SimpleJsonWriter::WriteToString(part, text));
  // The old text is gone, members come in Visit order without spaces, and the quote inside the key
  // is escaped.
  EXPECT_EQ(text, R"({"Key":"a\"b","Level":3})");

  // Absent members keep a new record's values; unknown members are ignored.
  const auto pet = SimpleJsonReader::ReadFromString<Pet>(R"({"Level":4,"Unknown":[1],"Parts":[{"Level":2}]})");
  ASSERT_TRUE(pet.has_value());
  EXPECT_EQ(pet->Level, 4);
  EXPECT_EQ(pet->Key, "Pet1");
  ASSERT_EQ(pet->Parts.size(), 1u);
  // Defaults apply to list items too: the absent Key is the empty text of a new Part.
  EXPECT_EQ(pet->Parts[0], (Part{"", 2}));
  Pet target;
  target.Level = 99;
  EXPECT_TRUE(SimpleJsonReader::ReadFromString(target, "{}"));
  // The target is replaced by a new record, not merged into: 99 gives way to the default 1
  // although the text names no member.
  EXPECT_EQ(target.Level, 1);
}

TEST(Serialisers, JsonMisfitsAreLoggedFailures) {
  struct Row {
    const char* text;
    // The path starts at SerialName, adds a dot for a member and an index in brackets for a list
    // item.
    const char* where;  // expected in the logged line
  };
  // A value of the right JSON kind can still fail: 1.5e30 does not fit an int and -1 does not fit
  // an unsigned member, so both are reported as "holds number".
  for (Row r : {Row{"[1,2]", "PetRecord holds array"}, Row{R"({"Level":"high"})", "PetRecord.Level holds string"},
                Row{R"({"Parts":[{"Level":1.5e30}]})", "PetRecord.Parts[0].Level holds number"},
                Row{R"({"Days":[1,"2"]})", "PetRecord.Days[1] holds string"},
                Row{R"({"Flags":-1})", "PetRecord.Flags holds number"}, Row{R"({"Pos":{"x":true}})", "PetRecord.Pos.x"},
                Row{"{\"Level\":", "not JSON"}}) {
    LogCapture log;
    EXPECT_FALSE(SimpleJsonReader::ReadFromString<Pet>(r.text).has_value()) << r.text;
    Pet kept;
    kept.Level = 77;
    EXPECT_FALSE(SimpleJsonReader::ReadFromString(kept, r.text));
    // A failed read must leave the target as it was, with no half-filled record.
    EXPECT_EQ(kept.Level, 77);
    // Two reads of the same text, one error each; the checks below look at the first.
    ASSERT_EQ(log.errors.size(), 2u) << r.text;
    EXPECT_NE(log.errors[0].find(r.where), std::string::npos) << log.errors[0];
    // The message ends its first line and then names the call it came from, with SerialName as the
    // type.
    EXPECT_NE(log.errors[0].find("\n  at SimpleJsonReader::ReadFromString<PetRecord>"), std::string::npos);
    EXPECT_EQ(log.entries, 2);
  }
}

TEST(Serialisers, JsonEmptyAndMissingAreQuiet) {
  nztest::TempDir dir;
  LogCapture log;
  EXPECT_FALSE(SimpleJsonReader::ReadFromString<Pet>("").has_value());
  // JSON null counts as no value, just like empty text, and not as a misfit.
  EXPECT_FALSE(SimpleJsonReader::ReadFromString<Pet>("null").has_value());
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Pet>(dir.path() + "/missing.json").has_value());
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Pet>("").has_value());
  Pet kept;
  kept.Level = 5;
  EXPECT_FALSE(SimpleJsonReader::ReadFromString(kept, ""));
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile(kept, dir.path() + "/missing.json"));
  EXPECT_EQ(kept.Level, 5);
  EXPECT_EQ(log.entries, 0);

  // A file may begin with a byte-order mark.
  std::ofstream(dir.path() + "/bom.json", std::ios::binary) << "\xEF\xBB\xBF{\"Level\":8}";
  // The stream above was a temporary, closed at the end of its statement, so the text is on disk
  // by now.
  EXPECT_TRUE(SimpleJsonReader::ReadFromFile(kept, dir.path() + "/bom.json"));
  EXPECT_EQ(kept.Level, 8);
  std::ofstream(dir.path() + "/bad.json", std::ios::binary) << "{\"Level\":[]}";
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Pet>(dir.path() + "/bad.json").has_value());
  // The capture covers the whole test, so this also shows that reading the file with the mark
  // logged no error.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("\n  at SimpleJsonReader::ReadFromFile<PetRecord>"), std::string::npos);
}
