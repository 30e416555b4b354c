#include "ui/EUIName.h"

std::string ToString(EUIName name) {
  switch (name) {
    case EUIName::UIRoot: return "UIRoot";
    case EUIName::Preloading: return "Preloading";
    case EUIName::MessageBox: return "MessageBox";
    case EUIName::FloatingTips: return "FloatingTips";
    case EUIName::LaunchLoading: return "LaunchLoading";
    case EUIName::Certification: return "Certification";
    case EUIName::ContactUs: return "ContactUs";
    case EUIName::MainMenu: return "MainMenu";
    case EUIName::Level: return "Level";
    case EUIName::GamePlay: return "GamePlay";
    case EUIName::GameOver: return "GameOver";
    case EUIName::Setting: return "Setting";
    case EUIName::Upgrade: return "Upgrade";
    case EUIName::Props: return "Props";
    case EUIName::Safe: return "Safe";
    case EUIName::Pet: return "Pet";
    case EUIName::Generator: return "Generator";
    case EUIName::Shop: return "Shop";
    case EUIName::DailyReward: return "DailyReward";
    case EUIName::DiamondDouble: return "DiamondDouble";
    case EUIName::Skin: return "Skin";
    case EUIName::BonusRoom: return "BonusRoom";
    case EUIName::GDPR: return "GDPR";
    case EUIName::GDPRTips: return "GDPRTips";
    case EUIName::NetWarning: return "NetWarning";
    case EUIName::Test: return "Test";
  }
  return {};
}
