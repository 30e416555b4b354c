#pragma once
// The window names. A name's text is the window's template path under "UI/" and the object name of
// its open instance; nothing computes with the values.
#include <cstdint>
#include <optional>
#include <string>

enum class EUIName : std::int32_t {
  UIRoot = 0,
  Preloading = 1,
  MessageBox = 2,
  FloatingTips = 3,
  LaunchLoading = 4,
  Certification = 5,
  ContactUs = 6,
  MainMenu = 1001,
  Level = 1002,
  GamePlay = 1003,
  GameOver = 1004,
  Setting = 1005,
  Upgrade = 1006,
  Props = 1007,
  Safe = 1008,
  Pet = 1009,
  Generator = 1010,
  Shop = 1011,
  DailyReward = 1014,
  DiamondDouble = 1015,
  Skin = 1016,
  BonusRoom = 1017,
  GDPR = 2000,
  GDPRTips = 2001,
  NetWarning = 3000,
  Test = 30001,
};

// The member's name ("GamePlay"); empty for a value that is not a member.
std::string ToString(EUIName name);
// The member of that name, or none.
std::optional<EUIName> ParseEUIName(const std::string& text);
