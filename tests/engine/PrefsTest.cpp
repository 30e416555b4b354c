/*
 * Drives PrefsStore and the Prefs facade against real SQLite files and checks what reaches the
 * disk as well as what the getters return. The fixture gives a test its own temporary directory
 * and collects logged errors, so a test can assert both the stored values and how often a failure
 * was reported. A typical path is to set values, close or reopen the store, then compare;
 * committed state is often read through a separate connection, because the store under test
 * answers from memory. Faults are produced for real: overwritten pages, a held write lock, a file
 * size limit, a killed child process. Process-wide changes such as the size limit and the signal
 * handling have to be undone before later steps write files.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"

namespace fs = std::filesystem;
using engine::Prefs;
using engine::PrefsStore;

namespace {

// Gives an empty string when the file does not exist, so comparing two absent files, such as a
// -wal and its copy, counts as equal.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A negative `at` creates or empties the file first. With `at` zero or more the file must already
// exist, and the bytes outside the written range stay: writing 15 bytes at 0 changes the start of
// the header and nothing after it.
void WriteFile(const std::string& path, const std::string& bytes, std::streamoff at = -1) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | (at < 0 ? std::ios::trunc : std::ios::openmode{}));
  if (at >= 0) out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text in pieces of 1, 700 and 20,000 bytes in turn: small ones are gathered into larger
// writes, large ones written as they come.
engine::TextPieces InPieces(const std::string& text) {
  // Holds the text by reference, so the string must outlive the returned callable. The position
  // restarts on each call, which lets the store run the pieces more than once and get the same
  // text.
  return [&text](const engine::TextSink& put) {
    static constexpr std::size_t kSizes[] = {1, 700, 20000};
    for (std::size_t at = 0, i = 0; at < text.size(); ++i) {
      // The last piece is cut to what is left. For 65,536 bytes, three full rounds give 62,103,
      // then come 1 and 700, and the final piece is 2,732 instead of 20,000.
      const std::size_t n = std::min(kSizes[i % 3], text.size() - at);
      put(std::string_view(text).substr(at, n));
      at += n;
    }
  };
}

// Owns the temporary directory, the database path in it and the error listener. Stores are created
// by the tests themselves, so they are gone before TearDown deletes the directory.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nozzle-prefs-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, which is why the pattern is a
    // mutable string and is read back afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/prefs.db";
    // Keeps error messages and drops other log types, so tests that expect an empty list still
    // allow warnings and information. The callback captures this and must be removed before the
    // fixture dies.
    token_ = engine::Log::OnMessage().Add([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error) errors_.push_back(message);
    });
  }
  void TearDown() override {
    engine::Log::OnMessage().Remove(token_);
    // Leaves no store bound for the next test, also when a failed assertion ended this one early.
    Prefs::Bind(nullptr);
    // The overload with an error code does not throw, so a cleanup problem cannot end the test
    // run.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Matches a part of the message, so tests can look for a file name or a phrase without fixing
  // the whole wording.
  bool AnyErrorMentions(const std::string& text) const {
    for (const std::string& e : errors_) {
      if (e.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string dir_;
  std::string path_;
  std::vector<std::string> errors_;
  engine::EventToken token_ = 0;
};

TEST_F(PrefsTest, KeysAreTypedAndPersist) {
  // What the three getters should return for one key. A key has one type at a time, so a getter of
  // another type returns the caller's default: "Coins" holds 7, yet GetFloat gives -1.0f and
  // GetString gives "d".
  struct Row {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults: -1, -1.0f, "d".
  const Row rows[] = {
      {"Coins", 7, -1.0f, "d"},
      {"Ratio", -1, 2.5f, "d"},
      {"Name", -1, -1.0f, "x"},
      {"Missing", -1, -1.0f, "d"},
  };
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.SetInt("Coins", 7));
    EXPECT_TRUE(store.SetFloat("Ratio", 2.5f));
    EXPECT_TRUE(store.SetString("Name", "x"));
    // The first pass reads the values just set, the second reads them after a close and reopen, so
    // the same table checks both memory and file.
    for (int pass = 0; pass < 2; ++pass) {
      for (const Row& r : rows) {
        SCOPED_TRACE(fmt::format("{} pass {}", r.key, pass));
        EXPECT_EQ(store.GetInt(r.key, -1), r.asInt);
        EXPECT_EQ(store.GetFloat(r.key, -1.0f), r.asFloat);
        EXPECT_EQ(store.GetString(r.key, "d"), r.asString);
        EXPECT_EQ(store.HasKey(r.key), std::string_view(r.key) != "Missing");
      }
      store.Close();
      // A closed store answers with the default even though "Coins" was 7 a moment before.
      EXPECT_EQ(store.GetInt("Coins", -1), -1);
      ASSERT_TRUE(store.Open(path_));
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheKey) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  ASSERT_TRUE(store.SetInt("Level", 3));
  ASSERT_TRUE(store.SetFloat("Level", 3.5f));
  // The old integer must not be converted or left behind: asking for an int now gives the default,
  // not 3.
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  EXPECT_EQ(store.GetFloat("Level"), 3.5f);
  ASSERT_TRUE(store.SetString("Level", "three"));
  // Open is called on a store that is still open; it starts again from the file, so the checks
  // below show what was saved.
  ASSERT_TRUE(store.Open(path_));
  // One entry after three sets of different types shows that the row was replaced and no row per
  // type was added.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Level"});
  EXPECT_EQ(store.GetFloat("Level", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("Level"), "three");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreDurable) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(store.SetInt(key, 1));
  EXPECT_TRUE(store.DeleteKey("b"));
  // Deleting a key that does not exist counts as success, and the empty error list at the end
  // shows that it is not logged either.
  EXPECT_TRUE(store.DeleteKey("never set"));
  EXPECT_FALSE(store.HasKey("b"));
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_TRUE(store.Keys().empty());
  // A set after DeleteAll must survive the reopen alone, which shows that the clearing itself
  // reached the file and did not take the later value with it.
  ASSERT_TRUE(store.SetInt("after", 2));
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, Utf8KeysAndExactValuesRoundTrip) {
  // Values that a detour through decimal text or a plain comparison could lose: an inexact
  // fraction, negative zero, the largest and the smallest positive float, an infinity and NaN.
  const float floats[] = {0.1f, -0.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetInt("通关次数", 3));
    ASSERT_TRUE(store.SetInt("ShowVideoTicketAniamtion", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(store.SetString("名字", "小明"));
    // The empty string is a valid key. The explicit length of 3 is needed because building the
    // string from the literal alone would stop at the embedded zero byte and store just "a".
    ASSERT_TRUE(store.SetString("", std::string("a\0b", 3)));
    ASSERT_TRUE(store.SetFloat("b", 0.0f));
    ASSERT_TRUE(store.SetFloat("b", 0.1f));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
      // 0.0 first, so -0.0 must still replace it.
      ASSERT_TRUE(store.SetFloat(fmt::format("f{}", i), 0.0f));
      // 0.0f == -0.0f is true in C++, so a shortcut that skips writes of equal values would keep
      // the wrong sign here.
      ASSERT_TRUE(store.SetFloat(fmt::format("f{}", i), floats[i]));
    }
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("通关次数"), 3);
  EXPECT_EQ(store.GetInt("ShowVideoTicketAniamtion"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetString("名字"), "小明");
  EXPECT_EQ(store.GetString(""), std::string("a\0b", 3));
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    float f = store.GetFloat(fmt::format("f{}", i), 1.0f);
    // NaN is not equal to itself, so it is tested by kind; its exact bits are not checked.
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(f));
    } else {
      // Comparing bits tells -0.0 from 0.0, which a comparison of the values would accept as
      // equal.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(floats[i])) << i;
    }
  }
  // Takes the special floats out before the dump, since JSON has no number for infinity or NaN.
  for (std::size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(store.DeleteKey(fmt::format("f{}", i)));
  // Byte order of the UTF-8 keys; floats as the game wrote them.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "ShowVideoTicketAniamtion", "b", "名字", "通关次数"}));
  EXPECT_EQ(engine::JsonRecord::Dump(store.ToJson()),
            "{\"\":\"a\\u0000b\",\"ShowVideoTicketAniamtion\":-2147483648,\"b\":0.1,\"名字\":\"小明\",\"通关次数\":3}");
  EXPECT_TRUE(errors_.empty());
}

// Texts of any length come back exactly, through this store and through a plain SQLite read of
// the value as text (how earlier builds read it), when they replace each other and inside a batch.
TEST_F(PrefsTest, LongTextsRoundTripAndReadAsText) {
  // Builds a repeating run of 26 characters from the seed, so a shifted or missing piece shows up
  // as a mismatch. Texts longer than 10 bytes get a zero byte in the middle, which catches code
  // that takes the length from a terminator.
  auto text = [](std::size_t n, char seed) {
    std::string t(n, ' ');
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<char>(seed + i % 26);
    if (n > 10) t[n / 2] = '\0';
    return t;
  };
  // The lengths 65,535 and 65,536 lie on both sides of 64 KiB. The order makes a long text replace
  // a longer one, a short one replace a long one, and a long one replace the short one.
  const std::vector<std::string> values = {text(64 * 1024 - 1, 'a'), text(64 * 1024, 'b'), text(203030, 'c'),
                                           text(70000, 'd'), "short", text(300000, 'e')};
  auto plainRead = [&](const char* key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<none>";
    EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &stmt, nullptr), SQLITE_OK);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "string");
      const char* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      // The length comes from SQLite and is asked for after the text was fetched, so it counts the
      // bytes of that text, including those behind the zero byte.
      out.assign(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  };
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  for (bool inPieces : {false, true}) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << (inPieces ? "in pieces " : "whole ") << i);
      if (inPieces)
        ASSERT_TRUE(store.SetStringPieces("LevelLastPlayData", InPieces(values[i])));
      else
        ASSERT_TRUE(store.SetString("LevelLastPlayData", values[i]));
      // A small write right after the long one checks that the long write left the store ready for
      // ordinary sets.
      ASSERT_TRUE(store.SetInt("Coin", static_cast<int>(i)));
      EXPECT_EQ(store.GetString("LevelLastPlayData"), values[i]);
      EXPECT_EQ(store.ToJson()["LevelLastPlayData"], values[i]);
      EXPECT_EQ(plainRead("LevelLastPlayData"), values[i]);
      PrefsStore reader;
      ASSERT_TRUE(reader.OpenReadOnly(path_));
      EXPECT_EQ(reader.GetString("LevelLastPlayData"), values[i]);
      EXPECT_EQ(reader.GetInt("Coin"), static_cast<int>(i));
      // Drops what the store had cached, so the next read has to get the long text back from the
      // file.
      ASSERT_TRUE(store.Reload());
      EXPECT_EQ(store.GetString("LevelLastPlayData"), values[i]);
    }
  }
  store.BeginBatch();
  ASSERT_TRUE(store.SetString("A", values[2]));
  ASSERT_TRUE(store.SetStringPieces("B", InPieces(values[5])));
  // Inside the batch the store already returns the new text, while the other connection below
  // still finds no row for it.
  EXPECT_EQ(store.GetString("B"), values[5]);
  EXPECT_EQ(plainRead("B"), "<none>");
  ASSERT_TRUE(store.EndBatch());
  EXPECT_EQ(plainRead("A"), values[2]);
  EXPECT_EQ(plainRead("B"), values[5]);
  store.Close();
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  // The last value set for this key was the 300,000 byte one, in both rounds of the loop.
  EXPECT_EQ(reopened.GetString("LevelLastPlayData"), values.back());
  EXPECT_EQ(reopened.GetString("A"), values[2]);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, AnotherConnectionSeesEverySetAtOnce) {
  PrefsStore writer;
  PrefsStore reader;
  ASSERT_TRUE(writer.Open(path_));
  ASSERT_TRUE(reader.Open(path_));
  ASSERT_TRUE(writer.SetInt("Coins", 40));
  // The value is already committed at this point; the reader misses it because it answers from
  // what it loaded when it was opened.
  EXPECT_FALSE(reader.HasKey("Coins"));  // cached until told to re-read
  ASSERT_TRUE(reader.Reload());
  EXPECT_EQ(reader.GetInt("Coins"), 40);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
  const std::string longText(100 * 1024, 's');
  // Writes 300 values of 200 bytes, over 60,000 bytes in total, so the rows spread over many 4,096
  // byte pages and one bad page can spare the others. The store is closed when the lambda returns,
  // which moves the data into the main file before that file is damaged.
  auto fillStore = [&](bool withLongText = false) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(store.SetString(fmt::format("key{}", i), std::string(200, 'v')));
    if (withLongText) {
      ASSERT_TRUE(store.SetString("Snapshot", longText));
    }
  };
  // One way to spoil the file, together with what should be left afterwards. `make` runs in an
  // empty directory and has to create the file itself.
  struct Damage {
    const char* name;
    std::function<void()> make;
    // How many rows outside the damage can still be read and are kept: none, some or all of the
    // 300 short ones.
    enum class Kept { None, Some, SomeAndTheLongText, EveryShortRow } kept = Kept::None;
  };
  // A sound SQLite file whose "prefs" is not ours.
  auto otherShape = [&](const char* sql) {
    return [this, sql] {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    };
  };
  const Damage damages[] = {
      {"a prefs table without the type column",
       otherShape("CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('Coin', 5)")},
      {"a prefs table without a unique key",
       otherShape("CREATE TABLE prefs (key TEXT, type TEXT, value); INSERT INTO prefs VALUES ('Coin', 'int', 5)")},
      {"prefs is a view",
       otherShape("CREATE TABLE t (a); INSERT INTO t VALUES (1); CREATE VIEW prefs AS SELECT a AS key, 'int' AS type, a AS value FROM t")},
      {"garbage with a wal",
       [&] {
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "this is not a prefs store\n";
         WriteFile(path_, junk);
         WriteFile(path_ + "-wal", "junk wal");
       }},
      {"broken header",
       [&] {
         fillStore();
         WriteFile(path_, "SQLite format 0", 0);
       }},
      {"damaged table page",
       [&] {
         fillStore();
         // Overwrites the second 4,096 byte block and leaves the header block whole. Here no row
         // is expected to be recovered.
         WriteFile(path_, std::string(4096, '\xA5'), 4096);
       }},
      {"a damaged page among the rows",
       [&] {
         fillStore();
         // Hits the last block but one. In a file of 20 blocks that is 20 - 2 = 18, at offset
         // 73,728.
         WriteFile(path_, std::string(4096, '\xA5'), 4096 * (fs::file_size(path_) / 4096 - 2));
       },
       Damage::Kept::Some},
      {"a damaged page of a long text",
       [&] {
         fillStore(true);
         // The long text is written last, so its pages are the file's last ones.
         WriteFile(path_, std::string(4096, '\xA5'), 4096 * (fs::file_size(path_) / 4096 - 5));
       },
       Damage::Kept::EveryShortRow},
      {"a damaged page among the rows, the long text whole",
       [&] {
         fillStore(true);
         // Block index 6 starts at byte 24,576, early in the file, among the short rows and well
         // before the long text at the end.
         WriteFile(path_, std::string(4096, '\xA5'), 4096 * 6);
       },
       Damage::Kept::SomeAndTheLongText},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // An empty directory for each case makes the numbering of the set-aside copies start at 1
    // again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    damage.make();
    errors_.clear();
    // Both files are read before Open, because opening a damaged store moves them to the new name.
    const std::string original = ReadFile(path_);
    const std::string originalWal = ReadFile(path_ + "-wal");

    PrefsStore store;
    // Damage does not make Open fail: the old file is put aside and the store goes on with a fresh
    // one.
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(AnyErrorMentions(path_ + ".corrupt-1"));
    EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), original);
    // Checking a damaged WAL-mode file can leave an empty -wal beside it; it goes along.
    EXPECT_EQ(ReadFile(path_ + ".corrupt-1-wal"), originalWal);
    const std::vector<std::string> kept = store.Keys();
    switch (damage.kept) {
      case Damage::Kept::None:
        EXPECT_TRUE(kept.empty());
        break;
      case Damage::Kept::Some:
        EXPECT_FALSE(kept.empty());
        EXPECT_LT(kept.size(), 300u);
        break;
      case Damage::Kept::SomeAndTheLongText:
        // There were 301 rows with the long text, so fewer than 301 means that at least one was
        // lost; the next check makes sure it was not the long text.
        EXPECT_LT(kept.size(), 301u);
        EXPECT_EQ(store.GetString("Snapshot"), longText);
        break;
      case Damage::Kept::EveryShortRow:
        EXPECT_EQ(kept.size(), 300u);
        EXPECT_FALSE(store.HasKey("Snapshot"));
        break;
    }
    // A recovered row has to be complete. A key with a shortened or altered value would be worse
    // than a missing one.
    for (const std::string& key : kept) {
      if (key != "Snapshot") {
        EXPECT_EQ(store.GetString(key), std::string(200, 'v')) << key;
      }
    }
    if (damage.kept != Damage::Kept::None) {
      EXPECT_TRUE(AnyErrorMentions("could still be read"));
    }
    ASSERT_TRUE(store.SetInt("Coins", 5));
    store.Close();
    if (damage.kept != Damage::Kept::None) {
      // What was kept is in the fresh file, not only in memory.
      PrefsStore again;
      ASSERT_TRUE(again.Open(path_));
      // One more than was kept, for the "Coins" value set after the recovery.
      EXPECT_EQ(again.Keys().size(), kept.size() + 1);
      if (damage.kept == Damage::Kept::SomeAndTheLongText) {
        EXPECT_EQ(again.GetString("Snapshot"), longText);
      }
    }

    // Damaged again: the next name, the first copy untouched.
    WriteFile(path_, "still not a database");
    errors_.clear();
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(AnyErrorMentions(path_ + ".corrupt-2"));
    EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), original);
    EXPECT_EQ(ReadFile(path_ + ".corrupt-2"), "still not a database");
    ASSERT_TRUE(store.SetInt("Coins", 6));
    errors_.clear();
    // The file is sound now, so this open must log nothing and still find the value written after
    // the second recovery.
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("Coins"), 6);
    EXPECT_TRUE(errors_.empty());
  }
}

TEST_F(PrefsTest, OpenFailuresThatAreNotDamageTouchNothing) {
  PrefsStore store;
  errors_.clear();
  EXPECT_FALSE(store.Open(dir_ + "/missing/prefs.db"));
  // Open does not create missing parent folders; it just fails and leaves the disk as it was.
  EXPECT_FALSE(fs::exists(dir_ + "/missing"));
  EXPECT_FALSE(errors_.empty());

  // A folder stands where the file should be. That is a failure to open and not damage, so nothing
  // may be renamed to a .corrupt name.
  fs::create_directories(path_);
  errors_.clear();
  EXPECT_FALSE(store.Open(path_));
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_FALSE(errors_.empty());
  EXPECT_NE(store.OpenError().find("directory"), std::string::npos) << store.OpenError();

  // A closed store reports failures, logs once, and reads defaults.
  errors_.clear();
  EXPECT_FALSE(store.SetInt("Coins", 1));
  EXPECT_FALSE(store.SetFloat("Ratio", 1.0f));
  EXPECT_EQ(store.GetInt("Coins", 4), 4);
  EXPECT_FALSE(store.Save());
  // Three calls failed above and one message is expected, so a game that keeps saving into a
  // closed store does not flood the log.
  EXPECT_EQ(errors_.size(), 1u);
}

// A writer killed mid-stream: every set it acknowledged (after SetInt returned) must be in the file.
TEST_F(PrefsTest, KilledWriterKeepsEveryAcknowledgedSet) {
  auto keyFor = [](std::int32_t i) { return fmt::format("通关-{}", i); };
  // Gives a different value for each index, for example 22 for 3, and never the -1 that is used
  // below as the default for a missing key.
  auto valueFor = [](std::int32_t i) { return i * 7 + 1; };
  // Carries the acknowledgements from the child to the parent. The child writes an index after
  // both of its sets have returned, so whatever the parent reads was already reported as saved.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child leaves through _exit on failure, which skips destructors and exit handlers, so it
  // never continues with the test framework copied from the parent. The codes 2, 3 and 4 tell a
  // failed open, set and pipe write apart.
  if (pid == 0) {
    close(fds[0]);
    PrefsStore store;
    if (!store.Open(path_)) _exit(2);
    for (std::int32_t i = 0;; ++i) {
      if (!store.SetInt(keyFor(i), valueFor(i)) || !store.SetInt("last", i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
  }
  // The parent must give up its copy of the write end. Otherwise the reads after the kill would
  // wait forever, since the pipe would never report its end.
  close(fds[1]);
  // Stops and collects the child if a failed assertion leaves the test early. The pid is set to 0
  // once the child has been waited for, so the destructor cannot signal another process that got
  // the same number.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } reaper{pid};
  // Retries a read interrupted by a signal. The end of the pipe returns 0 bytes and so gives
  // false, which ends the draining loop below.
  auto readAck = [&](std::int32_t& ack) {
    ssize_t n;
    do {
      n = read(fds[0], &ack, sizeof ack);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof ack);
  };

  std::int32_t acked = -1;
  std::int32_t ack = 0;
  // Starts from -1 and ends when index 300 has arrived, so at least 301 sets were acknowledged
  // before the kill.
  while (acked < 300) {
    ASSERT_TRUE(readAck(ack)) << "the writer stopped early";
    ASSERT_EQ(ack, acked + 1);
    acked = ack;
  }
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  reaper.pid = 0;
  // Shows that the kill ended the writer, and not one of its own error exits.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  while (readAck(ack)) acked = ack;  // acknowledged before it died
  close(fds[0]);

  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(errors_.empty());
  int missing = 0;
  for (std::int32_t i = 0; i <= acked; ++i) {
    if (store.GetInt(keyFor(i), -1) != valueFor(i)) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << acked + 1 << " acknowledged sets";
  // The set after the last acknowledgement may or may not have landed.
  EXPECT_GE(store.GetInt("last", -1), acked);
  EXPECT_LE(store.GetInt("last", -1), acked + 1);
}

TEST_F(PrefsTest, WritersOnSeveralThreads) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  constexpr int kCount = 150;
  std::atomic<int> done{0};
  // The results of the sets are not looked at inside the threads; the reopened store below proves
  // that they landed. Each writer has its own key prefix, so the expected values do not depend on
  // how the two interleave.
  std::thread ints([&] {
    for (int i = 0; i < kCount; ++i) store.SetInt(fmt::format("i{}", i), i);
    ++done;
  });
  std::thread strings([&] {
    for (int i = 0; i < kCount; ++i) store.SetString(fmt::format("s{}", i), std::to_string(i));
    ++done;
  });
  // Reads race the writers on purpose.
  while (done.load() < 2) {
    store.Keys();
    store.GetInt("i0");
  }
  ints.join();
  strings.join();
  ASSERT_TRUE(store.Open(path_));
  ASSERT_EQ(store.Keys().size(), 2u * kCount);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(store.GetInt(fmt::format("i{}", i), -1), i);
    ASSERT_EQ(store.GetString(fmt::format("s{}", i)), std::to_string(i));
  }
  EXPECT_TRUE(errors_.empty());
}

// Writes that fail are kept in memory and land once the file takes them again: a second connection
// holding the write lock (never waited for), and a full disk (a file size limit).
// A long WAL is folded into the file by the worker, not by the set that made it long; closing
// folds in the rest and leaves no WAL behind (the worker's connection must be gone by then).
TEST_F(PrefsTest, CheckpointsRunOnTheWorkerAndCloseLeavesNoWal) {
  // Each record differs all through: SQLite rewrites only the pages of a value that change.
  auto record = [](int i) { return std::string(16 * 1024, static_cast<char>('a' + i % 26)); };
  {
    // The inner scope destroys the store, and that closing is what has to remove the -wal checked
    // afterwards.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    const auto fileBefore = fs::file_size(path_);
    // About 4 pages a set: well past the 1000 pages that ask for a checkpoint.
    for (int i = 0; i < 400; ++i) {
      ASSERT_TRUE(store.SetString("Record" + std::to_string(i % 10), record(i)));
    }
    // Checkpoints run on another thread, so the count and the file size mean nothing until that
    // thread has finished.
    store.WaitForCheckpoints();
    EXPECT_GE(store.CheckpointCount(), 1u);
    // The checkpoint copied the records' pages into the file itself.
    EXPECT_GT(fs::file_size(path_), fileBefore + 10 * record(0).size());
    EXPECT_EQ(store.PendingCount(), 0u);
    // Written after the wait, so closing the store still has something to fold in.
    ASSERT_TRUE(store.SetInt("Coin", 5));
  }
  EXPECT_FALSE(fs::exists(path_ + "-wal"));
  PrefsStore reopened;
  ASSERT_TRUE(reopened.OpenReadOnly(path_));
  EXPECT_EQ(reopened.GetInt("Coin"), 5);
  // The sets 390 to 399 were the last for the ten keys. Record0 must hold the text of 390, which
  // is all 'a', and Record9 that of 399, all 'j'.
  for (int i = 390; i < 400; ++i) {
    EXPECT_EQ(reopened.GetString("Record" + std::to_string(i % 10)), record(i));
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, FailedWritesAreKeptAndLandLater) {
  sqlite3* other = nullptr;
  rlimit saved{};
  // A condition that makes writes fail and the step that ends it. Both callables share `other` and
  // `saved` by reference, so block has to run before unblock.
  struct Fault {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  const Fault faults[] = {
      {"another connection holds the write lock",
       [&] {
         ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
         // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write
         // and block nobody.
         ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       [&] {
         sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(other);
         other = nullptr;
       }},
      {"the disk is full",
       [&] {
         ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
         // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored,
         // it turns into a failed write that SQLite can report.
         signal(SIGXFSZ, SIG_IGN);
         rlimit full = saved;
         // Lowers the soft limit alone, so the saved value can be put back without special rights.
         // The 64 KiB record cannot fit under 16 KiB.
         full.rlim_cur = 16 * 1024;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &saved);
         signal(SIGXFSZ, SIG_DFL);
       }},
  };
  const std::string record(64 * 1024, 'r');
  for (bool inPieces : {false, true}) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(::testing::Message() << fault.name << (inPieces ? ", in pieces" : ""));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      errors_.clear();
      {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_TRUE(store.SetInt("Coin", 43));
        ASSERT_TRUE(store.SetInt("Star", 1));
        fault.block();
        if (inPieces)
          EXPECT_FALSE(store.SetStringPieces("PlayerData", InPieces(record)));
        else
          EXPECT_FALSE(store.SetString("PlayerData", record));
        EXPECT_FALSE(store.SetInt("Coin", 2802));
        EXPECT_FALSE(store.DeleteKey("Star"));
        // What the game was told stays what it reads.
        EXPECT_EQ(store.GetInt("Coin"), 2802);
        EXPECT_EQ(store.GetString("PlayerData"), record);
        EXPECT_FALSE(store.HasKey("Star"));
        // One entry each for the record, the new "Coin" and the deletion of "Star": a deletion has
        // to be remembered just like a value.
        EXPECT_EQ(store.PendingCount(), 3u);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(errors_.size(), 1u) << "one error for the whole run of failures";
        fault.unblock();
        // The next write takes the kept ones with it.
        EXPECT_TRUE(store.SetInt("Diamond", 7));
        EXPECT_EQ(store.PendingCount(), 0u);
      }
      // The first store is destroyed by now, so these values can come from nowhere but the file.
      PrefsStore reopened;
      ASSERT_TRUE(reopened.Open(path_));
      EXPECT_EQ(reopened.GetInt("Coin"), 2802);
      EXPECT_EQ(reopened.GetString("PlayerData"), record);
      EXPECT_EQ(reopened.GetInt("Diamond"), 7);
      EXPECT_FALSE(reopened.HasKey("Star"));
    }
  }
}

TEST_F(PrefsTest, KeptValuesLandAtFlushAndSurviveReload) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  ASSERT_TRUE(store.SetInt("Coin", 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The clearing fails as well and is kept. The set that follows must be applied after it, or
  // "Coin" would be wiped when both land.
  EXPECT_FALSE(store.DeleteAll());
  EXPECT_FALSE(store.SetInt("Coin", 5));
  // Reading works while the other connection holds the write lock. The file still says 1, so
  // getting 5 shows that the kept changes are laid over what was re-read.
  ASSERT_TRUE(store.Reload());
  EXPECT_EQ(store.GetInt("Coin"), 5);
  EXPECT_EQ(store.Keys().size(), 1u);
  EXPECT_FALSE(store.Save());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock is gone and no new set is needed: Flush alone writes what was kept.
  EXPECT_TRUE(store.Flush());
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  EXPECT_EQ(reopened.GetInt("Coin"), 5);
  EXPECT_EQ(reopened.Keys().size(), 1u);
}

// A purchase saves its price and what it bought in one batch: a crash or a failed commit never
// keeps one without the other.
TEST_F(PrefsTest, ABatchLandsWholeOrNotAtAll) {
  // Opens a new reader for each question, so the answer is the committed state. A missing key
  // gives -1. EXPECT is used because ASSERT returns from the function without a value, which does
  // not compile here.
  auto onDisk = [&](const char* key) {
    PrefsStore reader;
    EXPECT_TRUE(reader.OpenReadOnly(path_));
    return reader.GetInt(key, -1);
  };
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  ASSERT_TRUE(store.SetInt("Coin", 100));
  ASSERT_TRUE(store.SetInt("Level", 1));

  store.BeginBatch();
  EXPECT_TRUE(store.SetInt("Coin", 40));
  EXPECT_TRUE(store.SetInt("Level", 2));
  EXPECT_EQ(store.GetInt("Coin"), 40);
  EXPECT_FALSE(store.Flush()) << "an open batch commits at its end";
  EXPECT_EQ(onDisk("Coin"), 100);
  EXPECT_EQ(onDisk("Level"), 1);
  EXPECT_TRUE(store.EndBatch());
  EXPECT_EQ(onDisk("Coin"), 40);
  EXPECT_EQ(onDisk("Level"), 2);

  // The disk fills while the batch commits: nothing of it lands, all of it is kept for later.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  full.rlim_cur = 16 * 1024;
  const std::string record(64 * 1024, 'r');
  store.BeginBatch();
  EXPECT_TRUE(store.SetInt("Coin", 10));
  EXPECT_TRUE(store.SetString("PlayerData", std::string(record)));  // handed over, not copied
  EXPECT_TRUE(store.SetInt("Level", 3));
  // The limit comes after the sets, which have already returned true, so the failure is met by
  // EndBatch.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  EXPECT_FALSE(store.EndBatch());
  // Lifted before the checks, so that the limit cannot disturb them or the later Flush.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(onDisk("Coin"), 40);
  EXPECT_EQ(onDisk("Level"), 2);
  EXPECT_EQ(store.PendingCount(), 3u);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(onDisk("Coin"), 10);
  EXPECT_EQ(onDisk("Level"), 3);
  {
    PrefsStore reader;
    ASSERT_TRUE(reader.OpenReadOnly(path_));
    EXPECT_EQ(reader.GetString("PlayerData"), record);
  }

  // The facade's scope does the same for the game.
  Prefs::Bind(&store);
  {
    // The destructor at the closing brace ends the batch. Until then the other connection still
    // reads 10.
    Prefs::Batch purchase;
    EXPECT_TRUE(Prefs::SetInt("Coin", 4));
    EXPECT_TRUE(Prefs::DeleteKey("Level"));
    EXPECT_EQ(onDisk("Coin"), 10);
  }
  EXPECT_EQ(onDisk("Coin"), 4);
  EXPECT_EQ(onDisk("Level"), -1);
}

// A batch writes a long text from its pieces into the open transaction, and keeps the pieces (not
// the text) until the commit: when the commit fails they are put together, kept and land later.
TEST_F(PrefsTest, ABatchKeepsTheLongTextsPiecesUntilItCommits) {
  auto onDisk = [&](const char* key) {
    PrefsStore reader;
    EXPECT_TRUE(reader.OpenReadOnly(path_));
    return std::pair(reader.GetInt("Coin", -1), reader.GetString(key, "none"));
  };
  std::string text;
  // Adds numbered fragments until the text has at least 204,800 bytes. The doubled braces are how
  // the format library writes single ones.
  for (int i = 0; text.size() < 200 * 1024; ++i) text += fmt::format("{{\"Name\":\"Trash_{}\"}},", i);
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  ASSERT_TRUE(store.SetInt("Coin", 100));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (const bool diskFills : {true, false}) {
    SCOPED_TRACE(diskFills ? "the disk fills before the commit" : "the commit lands");
    // The weak pointer shows whether anyone still holds the text without keeping it alive itself.
    auto owned = std::make_shared<const std::string>(text);
    std::weak_ptr<const std::string> held = owned;
    int calls = 0;
    store.BeginBatch();
    EXPECT_TRUE(store.SetInt("Coin", diskFills ? 40 : 30));
    EXPECT_TRUE(store.SetStringPieces("LevelMaxPlayData", [owned, &calls](const engine::TextSink& put) {
      ++calls;
      InPieces(*owned)(put);
    }));
    // From here on the captured copy inside the callable is the one owner left, so the text lives
    // as long as the store keeps the pieces.
    owned.reset();
    EXPECT_EQ(calls, 2) << "measured, then written into its row";
    EXPECT_EQ(store.GetString("LevelMaxPlayData"), text);
    EXPECT_FALSE(store.Flush()) << "an open batch commits at its end";
    // The pair shows both keys as another connection sees them: the old 100 and no text, although
    // the text was already written in the open transaction.
    EXPECT_EQ(onDisk("LevelMaxPlayData"), std::pair(100, std::string("none")));
    if (diskFills) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit full = saved;
      full.rlim_cur = 16 * 1024;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    EXPECT_EQ(store.EndBatch(), !diskFills);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(held.expired()) << "the pieces are let go once the batch has ended";
    // After a failed commit the pieces run a third time to build the text that is kept. With a
    // good commit the count stays at 2, so the GetString inside the batch did not run them either.
    EXPECT_EQ(calls, diskFills ? 3 : 2);
    EXPECT_EQ(store.PendingCount(), diskFills ? 2u : 0u);
    EXPECT_EQ(store.GetString("LevelMaxPlayData"), text);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(onDisk("LevelMaxPlayData"), std::pair(diskFills ? 40 : 30, text));
    // Puts the file back to "Coin" 100 and no text, which the second round expects at its start.
    ASSERT_TRUE(store.DeleteKey("LevelMaxPlayData"));
    ASSERT_TRUE(store.SetInt("Coin", 100));
  }
}

// Reading a store for display never changes it: not a damaged one, not a sound one.
TEST_F(PrefsTest, ReadOnlyOpenLeavesTheFileAsItIs) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetInt("Coin", 12));
  }
  // Taken after the store has closed, when the file holds the saved values by itself.
  const std::string sound = ReadFile(path_);
  PrefsStore reader;
  ASSERT_TRUE(reader.OpenReadOnly(path_));
  EXPECT_EQ(reader.GetInt("Coin"), 12);
  EXPECT_FALSE(reader.SetInt("Coin", 13));
  EXPECT_FALSE(reader.DeleteAll());
  reader.Close();
  EXPECT_EQ(ReadFile(path_), sound);

  WriteFile(path_, "SQLite format 0", 0);
  const std::string damaged = ReadFile(path_);
  EXPECT_FALSE(reader.OpenReadOnly(path_));
  // Tells a file that is broken from one that could not be opened for another reason, which a
  // false result alone does not.
  EXPECT_TRUE(reader.OpenFoundDamage());
  EXPECT_FALSE(reader.OpenError().empty());
  EXPECT_EQ(ReadFile(path_), damaged);
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));

  // Another program's table of that name reads as damage too, and stays as it is.
  fs::remove(path_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT, value)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const std::string foreign = ReadFile(path_);
  EXPECT_FALSE(reader.OpenReadOnly(path_));
  EXPECT_TRUE(reader.OpenFoundDamage());
  EXPECT_EQ(ReadFile(path_), foreign);

  // A folder that cannot be written (root writes anyway, so a link SQLite will not follow stands in
  // for the -shm it cannot create):
  // the file alone holds the saved values and they read as they are, the file unchanged.
  fs::remove(path_);
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetInt("Coin", 31));
    ASSERT_TRUE(store.SetString("LevelData", "{\"Stars\":3}"));
  }
  // The case depends on there being no WAL: with one, the file by itself might not hold the newest
  // values.
  ASSERT_FALSE(fs::exists(path_ + "-wal"));
  fs::create_symlink(dir_ + "/nowhere", path_ + "-shm");
  const std::string closed = ReadFile(path_);
  ASSERT_TRUE(reader.OpenReadOnly(path_)) << reader.OpenError();
  EXPECT_EQ(reader.GetInt("Coin"), 31);
  EXPECT_EQ(reader.GetString("LevelData"), "{\"Stars\":3}");
  reader.Close();
  EXPECT_EQ(ReadFile(path_), closed);
  fs::remove(path_ + "-shm");

  // A missing file fails without counting as damage, and a read-only open must not create it.
  EXPECT_FALSE(reader.OpenReadOnly(dir_ + "/none.db"));
  EXPECT_FALSE(reader.OpenFoundDamage());
  EXPECT_FALSE(fs::exists(dir_ + "/none.db"));
}

TEST_F(PrefsTest, FacadeForwardsToTheBoundStore) {
  Prefs::Bind(nullptr);
  EXPECT_EQ(Prefs::GetInt("Coins", 5), 5);
  EXPECT_EQ(Prefs::GetString("Name", "none"), "none");
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  EXPECT_FALSE(Prefs::SetInt("Coins", 1));
  EXPECT_FALSE(Prefs::SetString("Name", "x"));
  // Two sets failed without a bound store, and they share one message.
  EXPECT_EQ(errors_.size(), 1u);
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    Prefs::Bind(&store);
    EXPECT_EQ(Prefs::Current(), &store);
    EXPECT_TRUE(Prefs::SetInt("Coins", 9));
    EXPECT_TRUE(Prefs::SetFloat("Ratio", 0.5f));
    EXPECT_TRUE(Prefs::SetString("通关次数", "2"));
    std::string snapshot(100 * 1024, 's');
    EXPECT_TRUE(Prefs::SetString("Snapshot", std::move(snapshot)));
    EXPECT_EQ(store.GetString("Snapshot"), std::string(100 * 1024, 's'));
    // Reopening keeps the binding: the facade reads the long text from the same store object right
    // afterwards.
    EXPECT_TRUE(store.Open(path_));
    EXPECT_EQ(Prefs::GetString("Snapshot"), std::string(100 * 1024, 's'));
    EXPECT_EQ(store.GetInt("Coins"), 9);
    EXPECT_EQ(Prefs::GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(Prefs::GetInt("Ratio", -1), -1);
    EXPECT_EQ(Prefs::GetString("通关次数"), "2");
    EXPECT_TRUE(Prefs::DeleteKey("Coins"));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
  }
  // The destroyed store unbound itself.
  EXPECT_EQ(Prefs::Current(), nullptr);
  EXPECT_EQ(Prefs::GetFloat("Ratio", 1.5f), 1.5f);
  EXPECT_FALSE(Prefs::SetInt("Coins", 1));
  // One message from the first stretch without a store and one from this one, so having had a
  // store bound in between makes the facade report again.
  EXPECT_EQ(errors_.size(), 2u);
}

}  // namespace
