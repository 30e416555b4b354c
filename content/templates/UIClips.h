#pragma once
// The interface clips: window close, the floating tip, the in-play banners, the switch and click
// effects of the button widgets, and the floating labels. Each clip's name is the last segment of
// its path.
#include <string>

namespace uiclips {

inline const std::string kWindowClose = "UI/Clip/UIWindow_Close";
inline const std::string kFloatingTips = "UI/Clip/FloatingTips_Show";
inline const std::string kLevelUnlock = "UI/Clip/LevelUnlock";
inline const std::string kBagFull = "UI/Clip/BagFull";
inline const std::string kSwitchOn = "UI/Clip/UIButton_OnOff_On";
inline const std::string kSwitchOff = "UI/Clip/UIButton_OnOff_Off";
inline const std::string kClickBounce = "UI/Clip/UIBtn_Click_ScaleBounce";
inline const std::string kMoneyAdd = "UI/Clip/MoneyAdd_Float";
inline const std::string kVideoTicket = "UI/Clip/VideoTicket_Show";

// The name a window template gives as its close clip.
inline const std::string kWindowCloseName = "UIWindow_Close";

void RegisterUIClips();

}  // namespace uiclips
