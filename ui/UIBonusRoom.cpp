/*
 * Offers a video and passes its reward on to an action supplied by the caller. Open stores the
 * action, ButtonEvent_Open hands a copy of it to the ad service, and ButtonEvent_Close closes
 * without running it. Each step sends an "itemPopup" event whose first value tells the stage: 0
 * opened, 1 accepted, 2 rewarded, 3 declined.
 */
#include "ui/UIBonusRoom.h"

#include "engine/core/Ref.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(UIBonusRoom) {
  t.Method("ButtonEvent_Open", &UIBonusRoom::ButtonEvent_Open)
      .Method("ButtonEvent_Close", &UIBonusRoom::ButtonEvent_Close)
      .Method("Close", &UIBonusRoom::Close);
}

void UIBonusRoom::Open(std::function<void()> onOpen) {
  OnOpenEvent = std::move(onOpen);
  QuillfenHelper::Track("itemPopup", {0, kPopType});
}

void UIBonusRoom::ButtonEvent_Open() {
  QuillfenHelper::Track("itemPopup", {1, kPopType});
  // The door opens once the video is watched, even if the offer was closed meanwhile.
  auto open = [door = OnOpenEvent](bool byTicket) {
    // The lambda holds its own copy of the action, so it does not read the window's field when the
    // reward arrives.
    if (door) door();
    // The last value tells how the reward was paid for: 4 with a ticket, 1 otherwise.
    QuillfenHelper::Track("itemPopup", {2, kPopType, byTicket ? 4 : 1});
  };
  AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::BonusRoom, nullptr,
                                AdsManager::Reward(open, engine::Ref<UIBonusRoom>(this),
                                                   [](UIBonusRoom& win, bool) { win.Close(); }));
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIBonusRoom::ButtonEvent_Close() {
  QuillfenHelper::Track("itemPopup", {3, kPopType});
  Close();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}
