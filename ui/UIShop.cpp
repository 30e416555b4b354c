/*
 * Runs the free-diamond offer off one number, the time of the last claim. Start loads it into
 * lastFreeTime, and Update compares it with the clock every frame to switch between the ready look
 * and the countdown. A press claims the diamonds when the wait is over, or else offers a video
 * that resets the time to 0. The saved text and lastFreeTime must change together, because the
 * saved one is read only in Start.
 */
#include "ui/UIShop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/PerRun.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/TUtility.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIShop) {
  t.Field("FreeDiamondVideo", &UIShop::FreeDiamondVideo)
      .Field("Label_FreeTime", &UIShop::Label_FreeTime)
      .Field("Label_FreeNum", &UIShop::Label_FreeNum)
      .Field("Root_FreeD_Video", &UIShop::Root_FreeD_Video)
      .Field("Root_FreeD_NoVideo", &UIShop::Root_FreeD_NoVideo)
      .Method("ButtonEvent_FreeDiamond", &UIShop::ButtonEvent_FreeDiamond)
      .Method("ButtonEvent_Close", &UIShop::ButtonEvent_Close)
      .Method("Close", &UIShop::Close);
}

namespace {
engine::Ref<UIShop>& Slot() {
  static PerRun<engine::Ref<UIShop>> instance;
  return *instance;
}
void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

UIShop* UIShop::Instance() { return Slot().get(); }

double UIShop::ParseTime(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // Empty text or text without a leading number leaves end at begin. The finite check turns "inf",
  // "nan" and overflowing values such as "1e999" into 0.
  if (end == begin || !std::isfinite(v)) return 0.0;
  while (*end == ' ' || *end == '\t') ++end;
  // Only trailing blanks are accepted: "120 " gives 120, but "120x" gives 0, which counts as a
  // claim long ago and makes the offer ready.
  return *end == '\0' ? v : 0.0;
}

double UIShop::SavedFreeTime() { return ParseTime(GameData::GetFreeDiamondTime()); }

double UIShop::NowSeconds() { return static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0; }

// Fractions of elapsed time are dropped, so the text never reads zero while the offer is still
// cooling: 14399.5 elapsed leaves 1 second, and 100.7 leaves 14300, shown as 03:58:20. The clamp
// comes before the cast because converting an out-of-range double to int is undefined.
std::string UIShop::CountdownText(double elapsed) {
  // Held to what the clock text can show, however far the saved time lies from now.
  const double left = std::clamp(static_cast<double>(kFreeCycleSeconds) - std::trunc(elapsed), 0.0,
                                 static_cast<double>(std::numeric_limits<int>::max()));
  return TUtility::GetTimeLED_Hour(static_cast<int>(left));
}

void UIShop::Awake() {
  UIWindowBase::Awake();
  Slot() = this;
}

void UIShop::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  lastFreeTime = SavedFreeTime();
}

void UIShop::Update() {
  timeSpan = NowSeconds() - lastFreeTime;
  const bool ready = IsReady(timeSpan);
  ShowState(ready);
  if (!ready && Label_FreeTime) Label_FreeTime->SetText(CountdownText(timeSpan));
}

void UIShop::ShowState(bool ready) {
  if (Label_FreeTime) Label_FreeTime->gameObject().SetActive(!ready);
  if (Label_FreeNum) Label_FreeNum->gameObject().SetActive(ready);
  Show(Root_FreeD_NoVideo.get(), ready);
  Show(Root_FreeD_Video.get(), !ready);
}

void UIShop::ButtonEvent_FreeDiamond() {
  if (IsClosing()) return;
  // Decided from the clock, not from last frame's look: two presses in one frame claim once.
  if (!IsReady(NowSeconds() - lastFreeTime)) {
    // The video pays no diamonds itself. It zeroes the saved time and, through the window
    // reference, the copy in lastFreeTime, so the next Update shows the offer as ready and a
    // further press claims it.
    AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::ShopFreeDiamond, nullptr,
                                  AdsManager::Reward([](bool) { GameData::SetFreeDiamondTime("0"); },
                                                     engine::Ref<UIShop>(this), [](UIShop& w, bool) { w.lastFreeTime = 0.0; }));
  } else {
    // Set before anything is paid, so a second press sees almost no time elapsed and takes the
    // video branch.
    lastFreeTime = NowSeconds();
    std::optional<engine::Vector3> from;
    if (FreeDiamondVideo) from = FreeDiamondVideo->transform().position();
    GameData::SetDiamond(kFreeDiamonds, from);
    GameData::SetFreeDiamondTime(std::to_string(TUtility::TimeStampNow()));
    // Tracked after SetDiamond, so the balance reported already includes the claim.
    QuillfenHelper::Track("getDiamond", {kFreeDiamonds, 6, GameData::GetDiamond()});
    ShowState(false);
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIShop::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIShop::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
}
