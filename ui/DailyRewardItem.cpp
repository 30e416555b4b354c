/*
 * SetState stores the state and switches the cell's parts to match, and ButtonEvent_Click later
 * reads the stored state to decide how to claim. A free claim goes straight to the calendar
 * window; a video claim reaches it only after the video has succeeded. In the other two states a
 * click gives just the sound and the vibration.
 */
#include "ui/DailyRewardItem.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/LocalizationSetting.h"
#include "state/TUtility.h"
#include "ui/UIDailyReward.h"

NZ_DEFINE_COMPONENT(DailyRewardItem) {
  t.Field("Index", &DailyRewardItem::Index)
      .Field("Root_Claim", &DailyRewardItem::Root_Claim)
      .Field("Root_Get", &DailyRewardItem::Root_Get)
      .Field("ScaleAni", &DailyRewardItem::ScaleAni)
      .Field("Im_Gray", &DailyRewardItem::Im_Gray)
      .Field("Im_Video", &DailyRewardItem::Im_Video)
      .Field("Label_Claim", &DailyRewardItem::Label_Claim)
      .Field("Label_Day", &DailyRewardItem::Label_Day)
      .Method("ButtonEvent_Click", &DailyRewardItem::ButtonEvent_Click);
}

namespace {
void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void ShowImage(engine::Image* image, bool on) {
  if (image) image->gameObject().SetActive(on);
}
}  // namespace

void DailyRewardItem::Start() {
  if (!Label_Day) return;
  std::string format = LocalizationSetting::GetString("2046");
  // Index counts from 0 and the label from 1, so Index 0 reads as day 1. A text without the
  // placeholder is shown unchanged.
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(Index + 1));
  Label_Day->SetText(format);
}

void DailyRewardItem::SetState(EState state) {
  nowState = state;
  auto pulse = [this](bool on) {
    engine::Animation* animation = ScaleAni.get();
    if (!animation) return;
    // The automatic start follows the state too, so a cell that is enabled again later pulses only
    // while it is claimable.
    animation->SetPlayAutomatically(on);
    if (on) {
      animation->Play();
      return;
    }
    animation->Stop();
    // Stopping in mid-pulse can leave an in-between scale, so full size is set explicitly.
    animation->transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  };
  auto claimText = [this](const char* key) {
    if (Label_Claim) Label_Claim->SetText(LocalizationSetting::GetString(key));
  };
  switch (state) {
    case EState::ClaimNormal:
    case EState::ClaimVideo: {
      const bool video = state == EState::ClaimVideo;
      Show(Root_Claim.get(), true);
      Show(Root_Get.get(), false);
      ShowImage(Im_Gray.get(), false);
      ShowImage(Im_Video.get(), video);
      claimText(video ? "2048" : "2047");
      pulse(true);
      break;
    }
    case EState::Get:
      // The images and the claim label are left as they were; each of the other states sets them
      // anew.
      Show(Root_Claim.get(), false);
      Show(Root_Get.get(), true);
      pulse(false);
      break;
    case EState::NotReady:
      Show(Root_Claim.get(), true);
      Show(Root_Get.get(), false);
      ShowImage(Im_Gray.get(), true);
      ShowImage(Im_Video.get(), false);
      claimText("2047");
      pulse(false);
      break;
  }
}

void DailyRewardItem::ButtonEvent_Click() {
  // The calendar this cell belongs to; the latest one for a cell outside any.
  UIDailyReward* window = GetComponentInParent<UIDailyReward>();
  if (!window) window = UIDailyReward::Instance();
  // A window that is already closing takes no claim.
  if (window && !window->IsClosing()) {
    if (nowState == EState::ClaimNormal) {
      // The first value tells a free claim (1) from a video claim (2), the second is the reward
      // index counted from 1. The event goes out before GetAward, so it carries the index from
      // before the claim.
      QuillfenHelper::Track("dailyReward", {1, window->RewardIndex() + 1});
      window->GetAward();
    } else if (nowState == EState::ClaimVideo) {
      QuillfenHelper::Track("dailyReward", {2, window->RewardIndex() + 1});
      // Read now and captured, so the claim stays tied to the reward the video was started for.
      const int step = window->RewardIndex();
      engine::Ref<UIDailyReward> self(window);
      AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::DailyReward, nullptr, [self, step](bool success, bool) {
        // The call is static because the window may be gone when the video ends.
        if (success) UIDailyReward::VideoClaimed(self.get(), step);
      });
    }
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}
