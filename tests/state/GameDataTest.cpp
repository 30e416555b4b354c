// The saved store: currency changes with their events and the int range, the daily login
// bookkeeping over stored and current dates, a fresh store's defaults, the highest level, and
// writes that reach the file before the setter returns.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "state/GameData.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

using namespace engine;

namespace {

// Checks GameData's static getters and setters against the preference store beneath them. Tests
// plant raw values through Prefs, call GameData, and read the outcome through its getters, the raw
// keys or its events. SetUp opens an engine with a data folder for each test; tables whose rows
// would affect one another clear the store per row. Where dates matter, the clock is set first,
// because SetLogin takes today from it.
class SavedStore : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 60.0, /*withData=*/true); }
  // Local noon of the date, with the zone eight hours ahead of UTC.
  void SetToday(int y, int m, int d) {
    clock().SetUtcOffsetMinutes(480);
    // Local noon less the offset gives UTC: noon on 5 March is 04:00 UTC the same day. Noon also
    // keeps the date well away from midnight on either side.
    clock().SetUtcUnixMillis(DateTime::LocalMidnightMillis(y, m, d) + 12 * 3600000LL - 480 * 60000LL);
  }
};

// Ties a raw store key to the setter, getter and event working on it, so that one table of rows
// can test the three currencies alike.
struct Currency {
  const char* key;
  std::function<void(int, std::optional<Vector3>, bool)> set;
  std::function<int()> get;
  // Returns a reference, so that a handler is added to the real event and not to a copy.
  std::function<GameData::CurrencyEvent&()> event;
};

}  // namespace

TEST_F(SavedStore, CurrencyChangesRaiseTotalsAndHoldTheIntRange) {
  const std::vector<Currency> currencies = {
      {"Coin", [](int n, std::optional<Vector3> p, bool a) { GameData::SetCoin(n, p, a); }, &GameData::GetCoin,
       &GameData::OnCoinUpdate},
      {"Diamond", [](int n, std::optional<Vector3> p, bool a) { GameData::SetDiamond(n, p, a); }, &GameData::GetDiamond,
       &GameData::OnDiamondUpdate},
      {"VideoTicket", [](int n, std::optional<Vector3> p, bool a) { GameData::SetVideoTicket(n, p, a); },
       &GameData::GetVideoTicket, &GameData::OnVideoTicketUpdate},
  };
  struct Row {
    int stored;
    int num;
    bool isAdd;
    std::optional<Vector3> from;
    int total;
  };
  // With isAdd the number is added and the sum held to the int range: INT_MAX - 5 plus 10 stops at
  // INT_MAX instead of wrapping. Without it the number replaces the total. Negative totals are
  // allowed; there is no floor at zero.
  const std::vector<Row> rows = {
      {0, 50, true, std::nullopt, 50},
      {50, -20, true, std::nullopt, 30},
      {30, 7, false, std::nullopt, 7},
      {12, 3, true, Vector3(1, 2, 3), 15},
      {INT_MAX - 5, 10, true, Vector3(0, 1, 0), INT_MAX},
      {INT_MAX, INT_MAX, true, std::nullopt, INT_MAX},
      {INT_MIN + 5, -10, true, std::nullopt, INT_MIN},
      {-5, INT_MIN, true, std::nullopt, INT_MIN},
      {INT_MAX, -1, false, std::nullopt, -1},
  };
  for (const auto& c : currencies) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(r.stored) + (r.isAdd ? " + " : " = ") +
                   std::to_string(r.num));
      // Planted through Prefs and before the handler is added, so the one event counted below can
      // only come from the setter.
      Prefs::SetInt(c.key, r.stored);
      std::vector<std::pair<int, std::optional<Vector3>>> raised;
      auto token = c.event().Add([&](int total, std::optional<Vector3> p) { raised.push_back({total, p}); });
      c.set(r.num, r.from, r.isAdd);
      // The handler captures raised by reference and has to go before raised ends with this pass
      // of the loop.
      c.event().Remove(token);
      EXPECT_EQ(c.get(), r.total);
      // One event per call, even when the total does not move, as for INT_MAX plus INT_MAX.
      // Asserted because raised[0] is read next.
      ASSERT_EQ(raised.size(), 1u);
      EXPECT_EQ(raised[0].first, r.total);
      // The position is handed on as given, and its absence too: no default point is put in.
      ASSERT_EQ(raised[0].second.has_value(), r.from.has_value());
      if (r.from) {
        EXPECT_EQ(*raised[0].second, *r.from);
      }
    }
  }
}

// A day is new when its year, month or day of month is greater than the stored part, each compared
// alone. From 2026-4-20, the date 2026-3-25 counts as new because 25 > 20, though it is earlier;
// 2026-3-10 does not, as no part is greater.
TEST_F(SavedStore, LoginCountsNewDaysComparingEachPartAlone) {
  struct Row {
    const char* stored;  // "LoginDate"; nullptr: a fresh store
    int y, m, d;         // today
    bool newDay;
  };
  const std::vector<Row> rows = {
      {nullptr, 2026, 3, 5, true},        // the default 1970-1-1 is older than any real date
      {"2026-3-5", 2026, 3, 5, false},    // same day
      {"2026-3-20", 2026, 4, 2, true},    // month greater
      {"2026-4-20", 2026, 3, 25, true},   // clock set back a month, later day of month
      {"2026-4-20", 2026, 3, 10, false},  // set back, earlier day
      {"2025-12-31", 2026, 1, 1, true},   // year greater
      {"2026-4-20", 2026, 4, 21, true},   // next day
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.stored ? r.stored : "fresh") + " -> " + std::to_string(r.y) + "-" +
                 std::to_string(r.m) + "-" + std::to_string(r.d));
    Prefs::DeleteAll();
    // The planted award flag and diamond time differ from their reset values, so a reset, or its
    // absence, can be seen.
    if (r.stored) {
      Prefs::SetString("LoginDate", r.stored);
      Prefs::SetString("FirstLoginDate", "2020-1-1");
      Prefs::SetInt("LoginDays", 4);
      Prefs::SetInt("LoginAwardGET", 1);
      Prefs::SetString("ShopFreeDiamondTime", "1770000000");
    }
    SetToday(r.y, r.m, r.d);
    GameData::SetLogin();
    const std::string today = std::to_string(r.y) + "-" + std::to_string(r.m) + "-" + std::to_string(r.d);
    const int daysBefore = r.stored ? 4 : 0;
    EXPECT_EQ(GameData::GetLoginDays(), daysBefore + (r.newDay ? 1 : 0));
    // When the day is not new the stored date stays, even if it lies after today, as in the row
    // set back to 10 March.
    EXPECT_EQ(Prefs::GetString("LoginDate", "?"), r.newDay ? today : std::string(r.stored));
    // Written on the first login only; later logins keep the old date.
    EXPECT_EQ(Prefs::GetString("FirstLoginDate", "?"), r.stored ? std::string("2020-1-1") : today);
    // A new day clears the claimed flag; otherwise the planted 1 stays.
    EXPECT_EQ(GameData::GetLoginAwardGet(), !r.newDay);
    EXPECT_EQ(GameData::GetFreeDiamondTime(), r.newDay ? "0" : "1770000000");
    // A second login the same day changes nothing.
    GameData::SetLogin();
    EXPECT_EQ(GameData::GetLoginDays(), daysBefore + (r.newDay ? 1 : 0));
  }
}

TEST_F(SavedStore, FreshStoreDefaults) {
  EXPECT_FALSE(GameData::GetGDPR_EUUser());
  EXPECT_FALSE(GameData::GetGDPR_Verify());
  EXPECT_TRUE(GameData::GetGDPR_Analytics());
  EXPECT_TRUE(GameData::GetGDPR_ADS());
  EXPECT_TRUE(GameData::GetVibrate());
  EXPECT_EQ(GameData::GetCoin() + GameData::GetDiamond() + GameData::GetVideoTicket(), 0);
  const DateTime login = GameData::GetLoginDate();
  EXPECT_EQ(GameData::DateText(login), "1970-1-1");
  EXPECT_EQ(GameData::GetFreeDiamondTime(), "0");
  EXPECT_EQ(GameData::GetLevelIndex(), 0);
  EXPECT_EQ(GameData::GetLaunchTimes(), 0);
  EXPECT_EQ(GameData::GetLevelData(), "");
  EXPECT_EQ(GameData::GetGeneratoData(), "");
  EXPECT_FALSE(GameData::GetUserABTest());
  // The getter falls back to "1.0.9", yet nothing is stored, and the next check tells the two
  // apart.
  EXPECT_EQ(GameData::GetABInitVersion(), "1.0.9");
  EXPECT_FALSE(GameData::HadSetABVersionBefore());
  EXPECT_EQ(GameData::ABGameType(), GameData::Mode_Default);
  EXPECT_EQ(GameData::Version_ABTest(), "");
  // Has to stay last, so that it covers each getter above: a default is returned without being
  // saved.
  EXPECT_EQ(Prefs::Current()->Keys().size(), 0u);  // reading writes nothing
}

// A value that is not higher is ignored without an error: 3 and -1 leave 5 and 6 as they were.
TEST_F(SavedStore, LevelIndexOnlyGoesUp) {
  GameData::SetLevelIndex(5);
  GameData::SetLevelIndex(3);
  EXPECT_EQ(GameData::GetLevelIndex(), 5);
  GameData::SetLevelIndex(6);
  EXPECT_EQ(GameData::GetLevelIndex(), 6);
  GameData::SetLevelIndex(-1);
  EXPECT_EQ(GameData::GetLevelIndex(), 6);
}

TEST_F(SavedStore, TestGroupVersionFollowsTheGroup) {
  GameData::InitABType(GameData::Mode_C);
  EXPECT_EQ(GameData::ABGameType(), GameData::Mode_C);
  // The version is the base 1090 plus the group's number, so Mode_C gives 1092 and Mode_OldUser
  // 1093.
  EXPECT_EQ(GameData::Version_ABTest(), "1092");
  EXPECT_EQ(GameData::DEFAULT_AB_VERSION(), 1090);
  GameData::SetTestModeABType(GameData::Mode_OldUser);
  EXPECT_EQ(GameData::Version_ABTest(), "1093");
  // Without the test flag and no forced group: the default group.
  GameData::InitABType();
  // A group forced earlier is not remembered: calling without one decides anew.
  EXPECT_EQ(GameData::ABGameType(), GameData::Mode_Default);
}

TEST_F(SavedStore, TestGroupWithoutAForcedOneComesFromTheStoreOrTheDevice) {
  struct Case {
    const char* name;
    bool abTest;
    const char* initVersion;  // nullptr: never stored
    int installed;            // "_QF_INSTALL"
    const char* deviceId;
    GameData::GameModeType group;
  };
  // The checks run in order: outside the test gives the default; a stored version other than
  // "1.0.9" gives the old-user group; so does an earlier install with no stored version. The rest
  // are drawn from the last six characters of the device id, read as hex, modulo 3: "00000d" is
  // 13, 13 % 3 = 1, Mode_B. An id that is empty or not hex counts as 0.
  const std::vector<Case> cases = {
      {"outside the test", false, nullptr, 0, "00000d", GameData::Mode_Default},
      {"started the test on another version", true, "1.0.8", 0, "00000d", GameData::Mode_OldUser},
      {"installed before the test began", true, nullptr, 1, "00000d", GameData::Mode_OldUser},
      {"installed with the test: drawn", true, "1.0.9", 1, "abcdef00000d", GameData::Mode_B},
      {"new: 12 mod 3", true, nullptr, 0, "5f3a9c00000c", GameData::Mode_Default},
      {"new: 13 mod 3", true, nullptr, 0, "5f3a9c00000d", GameData::Mode_B},
      {"new: 14 mod 3", true, nullptr, 0, "5f3a9c00000e", GameData::Mode_C},
      {"new: the last six only", true, nullptr, 0, "ffffffffff000002", GameData::Mode_C},
      {"new: upper-case hex", true, nullptr, 0, "00000B", GameData::Mode_C},
      {"new: a short id", true, nullptr, 0, "a", GameData::Mode_B},
      {"new: not hex counts as 0", true, nullptr, 0, "zzzzzz", GameData::Mode_Default},
      {"new: no id", true, nullptr, 0, "", GameData::Mode_Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartEngine(1.0 / 60.0, true);
    Prefs::DeleteAll();
    auto fake = nztest::FakeNativePlugin::Install();
    // The id, the flags and the stored version all have to be set before InitABType, which decides
    // from them.
    fake->Answer(105, c.deviceId);
    fake->Answer(112, "");
    GameData::SetUserABTest(c.abTest);
    // A null leaves the key absent, which is not the same as storing "1.0.9": with the install
    // flag at 1, the first means old user and the second is drawn.
    if (c.initVersion) Prefs::SetString("ABInitVersion", c.initVersion);
    Prefs::SetInt("_QF_INSTALL", c.installed);
    GameData::InitABType();
    EXPECT_EQ(GameData::ABGameType(), c.group);
    EXPECT_EQ(GameData::Version_ABTest(), std::to_string(1090 + static_cast<int>(c.group)));
  }
}

// No frame is stepped and nothing is closed before the file is read, so the values can only be
// there if the setters wrote them through.
TEST_F(SavedStore, SettersReachTheFileBeforeReturning) {
  GameData::SetCoin(42);
  GameData::SetLaunchTimes();
  GameData::SetPlayerData(R"({"Level":3})");
  // A second store opened on the same file sees what was written to it, not what the engine's own
  // store holds in memory.
  PrefsStore other;
  ASSERT_TRUE(other.Open(dataDir() + "/prefs.db"));
  EXPECT_EQ(other.GetInt("Coin"), 42);
  // SetLaunchTimes takes no value; it adds one to the stored count, here from 0.
  EXPECT_EQ(other.GetInt("LaunchTimes"), 1);
  EXPECT_EQ(other.GetString("PlayerData"), R"({"Level":3})");
}
