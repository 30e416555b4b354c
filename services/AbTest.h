#pragma once
// The letter-based test groups of the base library. Switched off in this game: IsOpenABTest is
// false and nothing sets it, so InstallInit and LoginInit return at once.
#include <string>
#include <vector>

class AbTest {
 public:
  static bool& IsOpenABTest();
  static constexpr const char* ABTESTSIGN = "A_BTEST1.0.0";
  static std::vector<float>& GroupNumProbability();
  static constexpr int a_ASCII = 97;
  static constexpr int z_ASCII = 122;
  static std::string& confVersion();
  static std::string& ABTYPE();

  // Marks a fresh install.
  static void InstallInit();
  // Picks the group once per run.
  static void LoginInit();
  // Grouping is off for audit and telecom packages.
  static bool IsGrouping();
  static std::string ASCIIToChar(int code);
};
