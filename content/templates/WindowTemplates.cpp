/*
 * Ties the resource path of each window outside play to the function that builds it. The paths are
 * "UI/" plus the window's name, so a new window needs its builder declared in WindowBuilders.h and
 * a line here.
 */
#include "content/templates/WindowTemplates.h"

#include "content/templates/windows/WindowBuilders.h"
#include "engine/core/Resources.h"

void RegisterWindowTemplates() {
  // The calendar's builder loads its pulse clip by path for every day cell, so the clip is
  // registered before that builder can be reached through its template.
  RegisterDailyRewardClips();
  engine::Resources::RegisterTemplate("UI/LaunchLoading", BuildLaunchLoading);
  engine::Resources::RegisterTemplate("UI/GDPR", BuildGDPR);
  engine::Resources::RegisterTemplate("UI/GDPRTips", BuildGDPRTips);
  engine::Resources::RegisterTemplate("UI/Certification", BuildCertification);
  engine::Resources::RegisterTemplate("UI/FloatingTips", BuildFloatingTips);
  engine::Resources::RegisterTemplate("UI/MessageBox", BuildMessageBox);
  engine::Resources::RegisterTemplate("UI/NetWarning", BuildNetWarning);
  engine::Resources::RegisterTemplate("UI/ContactUs", BuildContactUs);
  engine::Resources::RegisterTemplate("UI/GameOver", BuildGameOver);
  engine::Resources::RegisterTemplate("UI/Preloading", BuildPreloading);
  engine::Resources::RegisterTemplate("UI/MainMenu", BuildMainMenu);
  engine::Resources::RegisterTemplate("UI/Setting", BuildSetting);
  engine::Resources::RegisterTemplate("UI/Shop", BuildShop);
  engine::Resources::RegisterTemplate("UI/DailyReward", BuildDailyReward);
  engine::Resources::RegisterTemplate("UI/DiamondDouble", BuildDiamondDouble);
  engine::Resources::RegisterTemplate("UI/Test", BuildTest);
}
