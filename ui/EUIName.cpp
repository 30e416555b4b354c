/*
 * One table pairs the window names with their texts and serves both directions of the conversion,
 * so the two cannot disagree.
 */
#include "ui/EUIName.h"

#include <array>
#include <utility>

namespace {
// The size is written out, so a new window needs its row here and a higher count. A count that is
// too low does not compile; one that is too high leaves rows with a null text, which ParseEUIName
// would compare against.
constexpr std::array<std::pair<EUIName, const char*>, 26> kNames{{
    {EUIName::UIRoot, "UIRoot"},
    {EUIName::Preloading, "Preloading"},
    {EUIName::MessageBox, "MessageBox"},
    {EUIName::FloatingTips, "FloatingTips"},
    {EUIName::LaunchLoading, "LaunchLoading"},
    {EUIName::Certification, "Certification"},
    {EUIName::ContactUs, "ContactUs"},
    {EUIName::MainMenu, "MainMenu"},
    {EUIName::Level, "Level"},
    {EUIName::GamePlay, "GamePlay"},
    {EUIName::GameOver, "GameOver"},
    {EUIName::Setting, "Setting"},
    {EUIName::Upgrade, "Upgrade"},
    {EUIName::Props, "Props"},
    {EUIName::Safe, "Safe"},
    {EUIName::Pet, "Pet"},
    {EUIName::Generator, "Generator"},
    {EUIName::Shop, "Shop"},
    {EUIName::DailyReward, "DailyReward"},
    {EUIName::DiamondDouble, "DiamondDouble"},
    {EUIName::Skin, "Skin"},
    {EUIName::BonusRoom, "BonusRoom"},
    {EUIName::GDPR, "GDPR"},
    {EUIName::GDPRTips, "GDPRTips"},
    {EUIName::NetWarning, "NetWarning"},
    {EUIName::Test, "Test"},
}};
}  // namespace

std::string ToString(EUIName name) {
  for (auto& [n, text] : kNames)
    if (n == name) return text;
  return std::string();
}

std::optional<EUIName> ParseEUIName(const std::string& text) {
  // The match is exact and case-sensitive: "gameplay" finds nothing.
  for (auto& [n, t] : kNames)
    if (text == t) return n;
  return std::nullopt;
}
