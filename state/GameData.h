#pragma once
// The player's saved state over the preferences: one getter and one setter per key. Every setter
// writes and flushes before it returns. Flags are stored as 1/0 and read as "equals 1". The
// currency setters raise their event with the new total and an optional start position of the
// currency bar's flight.
#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

class GameData {
 public:
  enum GameModeType : int { Mode_Default = 0, Mode_B = 1, Mode_C = 2, Mode_OldUser = 3 };
  static constexpr int kGameModeTypeCount = 4;

  using CurrencyEvent = engine::Event<int, std::optional<engine::Vector3>>;
  static CurrencyEvent& OnCoinUpdate();
  static CurrencyEvent& OnDiamondUpdate();
  static CurrencyEvent& OnVideoTicketUpdate();

  // Consent.
  static void SetGDPR_EUUser(int value);
  static bool GetGDPR_EUUser();
  static void SetGDPR_Verify(bool value);
  static bool GetGDPR_Verify();
  static void SetGDPR_Analytics(bool value);
  static bool GetGDPR_Analytics();
  static void SetGDPR_ADS(bool value);
  static bool GetGDPR_ADS();
  static void InitGDPRState();

  // Currencies. The sum is taken in 64 bits and held to the int range.
  static void SetCoin(int num, std::optional<engine::Vector3> startPos = std::nullopt, bool isAdd = true);
  static void SetDiamond(int num, std::optional<engine::Vector3> startPos = std::nullopt, bool isAdd = true);
  static void SetVideoTicket(int num, std::optional<engine::Vector3> startPos = std::nullopt, bool isAdd = true);
  static int GetCoin();
  static int GetDiamond();
  static int GetVideoTicket();

  static void SetVibrate(bool value);
  static bool GetVibrate();

  // Daily login bookkeeping.
  static void SetLogin();
  static DateTime GetLoginDate();
  static int GetLoginDays();
  static void SetLoginAwardGet(bool value);
  static bool GetLoginAwardGet();
  static void SetLoginAwardIndex();
  static int GetLoginAwardIndex();
  static void SetFreeDiamondTime(const std::string& unixSeconds);
  static std::string GetFreeDiamondTime();
  // Today's date text "2026-3-5" from the local date.
  static std::string DateText(const DateTime& date);

  // Counters and levels.
  static void SetLaunchTimes();
  static int GetLaunchTimes();
  static void SetLevelClearTimes(bool reset);
  static int GetLevelClearTimes();
  // Stores only a greater index: the highest unlocked level never goes down.
  static void SetLevelIndex(int index);
  static int GetLevelIndex();
  static void SetLevelLastPlay(int index);
  static int GetLevelLastPlay();

  // Manager records (JSON texts).
  static void SetLevelData(const std::string& json);
  static std::string GetLevelData();
  static void SetPlayerData(const std::string& json);
  static std::string GetPlayerData();
  static void SetPetData(const std::string& json);
  static std::string GetPetData();
  static void SetGeneratorData(const std::string& json);
  static std::string GetGeneratoData();
  static void SetVehicleData(const std::string& json);
  static std::string GetVehicleData();

  // Test groups.
  static GameModeType ABGameType();
  static void SetABGameType(GameModeType type);
  static std::string Version_ABTest();
  static void SetVersion_ABTest(const std::string& version);
  static int DEFAULT_AB_VERSION();
  static void InitABType(std::optional<GameModeType> forced = std::nullopt);
  static void SetTestModeABType(GameModeType type);
  static void SetUserABTest(bool value);
  static bool GetUserABTest();
  static void SetABInitVersion();
  static std::string GetABInitVersion();
  static bool HadSetABVersionBefore();

  // Keys nothing in the game calls.
  static void SetPlayerName(const std::string& name);
  static std::string GetPlayerName();
  static void SetDataVersion(std::optional<int> version = std::nullopt);
  static int GetDataVersion();
  static void AddTotalPlayTimes();
  static int GetTotalPlayTimes();
  static void AddQFBackgroundPlay(bool reset);
  static int GetQFBackgroundPlay();
  static void SetTurntablePlayed(bool value);
  static bool GetTurntablePlayed();
  static void SetMissionData(const std::string& text);
  static std::string GetMissionData();
};
