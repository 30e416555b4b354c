/*
 * Reads and writes the player's saved values in the preferences through small typed helpers, and
 * keeps the currency events and the test group in memory. Currency setters share one path that
 * works out the total, stores it and then tells the listeners. SetLogin compares today with the
 * stored date and resets the daily values when a new day starts. InitABType has to run before the
 * group and its version text mean anything; until then the group is Mode_Default and the text is
 * empty. The preference keys are the save format, so renaming one loses what players have stored
 * under it.
 */
#include "state/GameData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Strings.h"
#include "native/BZNative.h"
#include "services/ArvoAnalyticsHelper.h"

using engine::Prefs;

namespace {

// State that is never written to the preferences: the group is worked out again by InitABType
// rather than loaded.
struct Statics {
  GameData::CurrencyEvent onCoin, onDiamond, onTicket;
  GameData::GameModeType abGameType = GameData::Mode_Default;
  std::string versionABTest;
  // Equals what InitABType derives from the start version, so SetTestModeABType builds the same
  // text even if it is called first.
  int defaultABVersion = 1090;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

// Both the base of the test version number and the value that the stored ABInitVersion is compared
// with. Changing it moves players with an older recorded version into Mode_OldUser while the test
// is on.
constexpr const char* kABStartVersion = "1.0.9";

void SetFlag(const char* key, bool value) {
  Prefs::SetInt(key, value ? 1 : 0);
  Prefs::Save();
}
// The default decides how an unanswered flag reads: pass 1 for something that is on until it is
// refused, 0 for something that must be set first.
bool GetFlag(const char* key, int defaultValue) { return Prefs::GetInt(key, defaultValue) == 1; }
void SetInt(const char* key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}
// Flushes at once, as the other helpers do, so a value survives the app being killed right after
// the call.
void SetText(const char* key, const std::string& value) {
  Prefs::SetString(key, value);
  Prefs::Save();
}

// A balance change: added in 64 bits and held to the int range, so a large reward cannot wrap the
// balance negative.
void SetCurrency(const char* key, GameData::CurrencyEvent& event, int num, std::optional<engine::Vector3> startPos,
                 bool isAdd) {
  // With isAdd false, num replaces the balance; with it true, a negative num spends. A balance of
  // 2147483000 plus 1000 is 2147484000, which the clamp holds at 2147483647. The lower bound is
  // the int minimum, not zero.
  std::int64_t total = isAdd ? std::int64_t(num) + Prefs::GetInt(key, 0) : std::int64_t(num);
  total = std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  const int value = static_cast<int>(total);
  // Stored before the event, so a listener that calls the getter sees the same total it was
  // handed.
  SetInt(key, value);
  event.Raise(value, startPos);
}

}  // namespace

GameData::CurrencyEvent& GameData::OnCoinUpdate() { return S().onCoin; }
GameData::CurrencyEvent& GameData::OnDiamondUpdate() { return S().onDiamond; }
GameData::CurrencyEvent& GameData::OnVideoTicketUpdate() { return S().onTicket; }

// --- consent ---
void GameData::SetGDPR_EUUser(int value) { SetInt("GDPR_EUUser", value); }
// The setter stores the whole int, yet only 1 reads as true; a stored 2 would read as false.
bool GameData::GetGDPR_EUUser() { return GetFlag("GDPR_EUUser", 0); }
void GameData::SetGDPR_Verify(bool value) { SetFlag("GDPR_Verify", value); }
bool GameData::GetGDPR_Verify() { return GetFlag("GDPR_Verify", 0); }
void GameData::SetGDPR_Analytics(bool value) { SetFlag("GDPR_ANALYTICS", value); }
// A missing answer counts as consent here and in GetGDPR_ADS, while GetGDPR_Verify starts as
// false.
bool GameData::GetGDPR_Analytics() { return GetFlag("GDPR_ANALYTICS", 1); }
void GameData::SetGDPR_ADS(bool value) { SetFlag("GDPR_ADS", value); }
bool GameData::GetGDPR_ADS() { return GetFlag("GDPR_ADS", 1); }

// Passes the stored answers on to the analytics and ad services. It reads them at the time of the
// call, so it has to run again after an answer changes. Outside the EU flag it returns early and
// neither service is told anything.
void GameData::InitGDPRState() {
  if (!GetGDPR_EUUser()) return;
  // Attribution follows the analytics answer: refused stops it, given again resumes it.
  ArvoAnalyticsHelper::SetAttributionEnabled(GetGDPR_Analytics());
  BRISEL::BZNative::Instance().SetGDPRAdsConsent(GetGDPR_ADS());
}

// --- currencies ---
void GameData::SetCoin(int num, std::optional<engine::Vector3> startPos, bool isAdd) {
  SetCurrency("Coin", S().onCoin, num, startPos, isAdd);
}
void GameData::SetDiamond(int num, std::optional<engine::Vector3> startPos, bool isAdd) {
  SetCurrency("Diamond", S().onDiamond, num, startPos, isAdd);
}
void GameData::SetVideoTicket(int num, std::optional<engine::Vector3> startPos, bool isAdd) {
  SetCurrency("VideoTicket", S().onTicket, num, startPos, isAdd);
}
int GameData::GetCoin() { return Prefs::GetInt("Coin", 0); }
int GameData::GetDiamond() { return Prefs::GetInt("Diamond", 0); }
int GameData::GetVideoTicket() { return Prefs::GetInt("VideoTicket", 0); }

void GameData::SetVibrate(bool value) { SetFlag("Vibrate", value); }
bool GameData::GetVibrate() { return GetFlag("Vibrate", 1); }

// --- login ---
std::string GameData::DateText(const DateTime& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Can be called many times a day: once LoginDate holds today, a further call returns before it
// changes anything. On a new day it reopens the login award, sets the free diamond time back to
// "0" and adds one login day. The count is of days with a login, not of days in a row.
void GameData::SetLogin() {
  const DateTime now = DateTime::Now();
  const std::string today = DateText(now);
  const DateTime stored = GetLoginDate();
  // Written once and kept; the missing key is what marks the first login.
  if (!Prefs::HasKey("FirstLoginDate")) SetText("FirstLoginDate", today);
  // Each part is compared alone: a clock set back a month with a later day still counts.
  const bool newDay = now.year > stored.year || now.month > stored.month || now.day > stored.day;
  // Stored 2026-1-31 and now 2026-2-1 passes on the month, although the day is smaller. Stored
  // 2026-3-5 and now 2026-3-4 stops here.
  if (!newDay) return;
  SetLoginAwardGet(false);
  SetFreeDiamondTime("0");
  // The day count and the date share one flush, and the date is what stops the same day from being
  // counted twice.
  Prefs::SetInt("LoginDays", GetLoginDays() + 1);
  Prefs::SetString("LoginDate", today);
  Prefs::Save();
}

// The default date lies far in the past, so a first launch counts as a new day in SetLogin.
DateTime GameData::GetLoginDate() {
  const std::string text = Prefs::GetString("LoginDate", "1970-1-1");
  if (std::optional<DateTime> d = DateTime::ParseDate(text)) return *d;
  engine::Log::Warning("LoginDate '" + text + "' is not a date; taken as 1970-1-1");
  return DateTime{};
}

int GameData::GetLoginDays() { return Prefs::GetInt("LoginDays", 0); }
void GameData::SetLoginAwardGet(bool value) { SetFlag("LoginAwardGET", value); }
bool GameData::GetLoginAwardGet() { return GetFlag("LoginAwardGET", 0); }
void GameData::SetLoginAwardIndex() { SetInt("LoginAwardIndex", GetLoginAwardIndex() + 1); }
int GameData::GetLoginAwardIndex() { return Prefs::GetInt("LoginAwardIndex", 0); }
// Kept as text, so a count of seconds is not bound to the int range of the number keys.
void GameData::SetFreeDiamondTime(const std::string& unixSeconds) { SetText("ShopFreeDiamondTime", unixSeconds); }
std::string GameData::GetFreeDiamondTime() { return Prefs::GetString("ShopFreeDiamondTime", "0"); }

// --- counters and levels ---
void GameData::SetLaunchTimes() { SetInt("LaunchTimes", GetLaunchTimes() + 1); }
int GameData::GetLaunchTimes() { return Prefs::GetInt("LaunchTimes", 0); }
// The key is Chinese text and has to stay the same, byte for byte, here and in the getter, or the
// stored count reads as 0.
void GameData::SetLevelClearTimes(bool reset) { SetInt("通关次数", reset ? 0 : GetLevelClearTimes() + 1); }
int GameData::GetLevelClearTimes() { return Prefs::GetInt("通关次数", 0); }
void GameData::SetLevelIndex(int index) {
  // A missing key reads as 0, so index 0 is never written; storing 3 after 5 leaves 5.
  if (index > GetLevelIndex()) SetInt("LevelIndex", index);
}
int GameData::GetLevelIndex() { return Prefs::GetInt("LevelIndex", 0); }
// Unlike LevelIndex this may go down, as a player can return to an earlier level.
void GameData::SetLevelLastPlay(int index) { SetInt("LevelLastPlay", index); }
int GameData::GetLevelLastPlay() { return Prefs::GetInt("LevelLastPlay", 0); }

// --- manager records ---
void GameData::SetLevelData(const std::string& json) { SetText("LevelData", json); }
// The record getters return an empty text when nothing has been saved, so the reader has to accept
// that as a new player.
std::string GameData::GetLevelData() { return Prefs::GetString("LevelData", ""); }
void GameData::SetPlayerData(const std::string& json) { SetText("PlayerData", json); }
std::string GameData::GetPlayerData() { return Prefs::GetString("PlayerData", ""); }
void GameData::SetPetData(const std::string& json) { SetText("PetData", json); }
std::string GameData::GetPetData() { return Prefs::GetString("PetData", ""); }
void GameData::SetGeneratorData(const std::string& json) { SetText("GeneratorData", json); }
std::string GameData::GetGeneratoData() { return Prefs::GetString("GeneratorData", ""); }
void GameData::SetVehicleData(const std::string& json) { SetText("VehicleData", json); }
std::string GameData::GetVehicleData() { return Prefs::GetString("VehicleData", ""); }

// --- test groups ---
GameData::GameModeType GameData::ABGameType() { return S().abGameType; }
// Changes the group alone and leaves the version text as it was; SetTestModeABType changes both
// together.
void GameData::SetABGameType(GameModeType type) { S().abGameType = type; }
std::string GameData::Version_ABTest() { return S().versionABTest; }
void GameData::SetVersion_ABTest(const std::string& version) { S().versionABTest = version; }
int GameData::DEFAULT_AB_VERSION() { return S().defaultABVersion; }

// Picks the group in a fixed order: a forced group wins, then a switched-off test gives
// Mode_Default, then existing players go to Mode_OldUser, and the remaining players are split by
// device id. The same device id gives the same group at each start, so the group need not be
// saved.
void GameData::InitABType(std::optional<GameModeType> forced) {
  // "1.0.9" without dots, padded with '0' to four characters: 1090.
  std::string digits;
  for (char c : std::string(kABStartVersion))
    if (c != '.') digits += c;
  while (digits.size() < 4) digits += '0';
  // Without a parsed number the base would be 0, and the version text would be the bare group
  // number.
  S().defaultABVersion = engine::Strings::ParseWhole<int>(digits).value_or(0);

  GameModeType group;
  if (forced) {
    group = *forced;
  } else if (!GetUserABTest()) {
    group = Mode_Default;
  } else if (GetABInitVersion() != kABStartVersion ||
             (Prefs::GetInt("_QF_INSTALL", 0) != 0 && !HadSetABVersionBefore())) {
    // Reached with a recorded start version other than 1.0.9, or with _QF_INSTALL set and no
    // version recorded. The second test is needed because GetABInitVersion answers 1.0.9 for a
    // missing key.
    group = Mode_OldUser;
  } else {
    // The last six characters of the device id as a hexadecimal number; anything that is not hex
    // counts as 0.
    const std::string id = BRISEL::BZNative::Instance().GetDeviceUID();
    // Six hexadecimal digits are at most 16777215, so the number cannot overflow; a shorter id is
    // used whole.
    const std::string tail = id.size() > 6 ? id.substr(id.size() - 6) : id;
    std::uint64_t n = 0;
    auto r = std::from_chars(tail.data(), tail.data() + tail.size(), n, 16);
    // The end pointer is checked because from_chars stops at the first bad character and still
    // reports success: "12zz00" would otherwise count as 18.
    if (tail.empty() || r.ec != std::errc() || r.ptr != tail.data() + tail.size()) n = 0;
    // Mode_OldUser is no target of the split, which leaves 4 - 1 = 3 groups.
    const int m = kGameModeTypeCount - 1;
    engine::Log::Info("AB Test group by device, divisor " + std::to_string(m));
    const std::uint64_t remainder = m < 1 ? 0 : n % static_cast<std::uint64_t>(m);
    // A tail of "00000a" is 10, and 10 % 3 = 1 gives Mode_B. The limit of 2 keeps the cast within
    // the three split groups if the divisor ever grows.
    group = remainder <= 2 ? static_cast<GameModeType>(remainder) : Mode_OldUser;
  }
  S().abGameType = group;
  // Base plus group number: Mode_B gives 1090 + 1, the text "1091".
  S().versionABTest = std::to_string(S().defaultABVersion + static_cast<int>(group));
  engine::Log::Info(std::string("##########AB Test version ========IsOpen: ") + (GetUserABTest() ? "True" : "False") +
                    "===Version: " + S().versionABTest);
}

// Switches group and version text together without touching the saved ABTest flag; Mode_C gives
// "1092". A later InitABType overwrites both.
void GameData::SetTestModeABType(GameModeType type) {
  S().abGameType = type;
  S().versionABTest = std::to_string(S().defaultABVersion + static_cast<int>(type));
}

void GameData::SetUserABTest(bool value) { SetFlag("ABTest", value); }
bool GameData::GetUserABTest() { return GetFlag("ABTest", 0); }
void GameData::SetABInitVersion() { SetText("ABInitVersion", kABStartVersion); }
std::string GameData::GetABInitVersion() { return Prefs::GetString("ABInitVersion", kABStartVersion); }
// Reads with an empty default, so that a missing record can be told apart from a recorded 1.0.9.
bool GameData::HadSetABVersionBefore() { return !Prefs::GetString("ABInitVersion", "").empty(); }

// --- uncalled keys ---
void GameData::SetPlayerName(const std::string& name) { SetText("PlayerName", name); }
std::string GameData::GetPlayerName() {
  const auto lang = BRISEL::SettingReader::Asset()->Language;
  const bool chinese = lang == engine::SystemLanguage::Chinese || lang == engine::SystemLanguage::ChineseSimplified;
  // The default name is not stored, so it follows the language until a name is set.
  return Prefs::GetString("PlayerName", chinese ? "玩家" : "Player");
}
// Without an argument the version goes up by one. The optional keeps an explicit 0 distinct from
// that case.
void GameData::SetDataVersion(std::optional<int> version) {
  SetInt("DataVersion", version ? *version : GetDataVersion() + 1);
}
int GameData::GetDataVersion() { return Prefs::GetInt("DataVersion", 0); }
void GameData::AddTotalPlayTimes() { SetInt("TotalPlayTimes", GetTotalPlayTimes() + 1); }
int GameData::GetTotalPlayTimes() { return Prefs::GetInt("TotalPlayTimes", 0); }
void GameData::AddQFBackgroundPlay(bool reset) { SetInt("QF_BackgroundPlay", reset ? 0 : GetQFBackgroundPlay() + 1); }
int GameData::GetQFBackgroundPlay() { return Prefs::GetInt("QF_BackgroundPlay", 0); }
void GameData::SetTurntablePlayed(bool value) { SetFlag("TurntablePlayed", value); }
bool GameData::GetTurntablePlayed() { return GetFlag("TurntablePlayed", 0); }
void GameData::SetMissionData(const std::string& text) { SetText("MissionData", text); }
std::string GameData::GetMissionData() { return Prefs::GetString("MissionData", ""); }
