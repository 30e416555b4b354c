/*
 * Runs the login calendar against a fixed table of seven steps. Start copies the saved index into
 * nowRewardIndex and sets the look of the cells; GetAward pays that step through GrantStep, moves
 * both the window's index and the saved one, and then offers the next cell for a video or
 * schedules the close. A video's result comes in through VideoClaimed, which uses GetAward while
 * the window lives and pays directly otherwise. Both paths therefore have to update the saved
 * index and the daily flag alike.
 */
#include "ui/UIDailyReward.h"

#include <algorithm>

#include "base/PerRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/PetManager.h"
#include "state/SkinManager.h"
#include "state/TUtility.h"
#include "state/VehicleManager.h"
#include "ui/DailyRewardItem.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIDailyReward) {
  t.Field("Items", &UIDailyReward::Items)
      .Field("Btn_NoThanks", &UIDailyReward::Btn_NoThanks)
      .Method("GetAward", &UIDailyReward::GetAward)
      .Method("ButtonEvent_NoThanks", &UIDailyReward::ButtonEvent_NoThanks)
      .Method("Close", &UIDailyReward::Close);
}

namespace {
engine::Ref<UIDailyReward>& Slot() {
  static PerRun<engine::Ref<UIDailyReward>> instance;
  return *instance;
}

using R = UIDailyReward::EReward;
// The position in the table is the step, so index 2 is the third day's vehicle. Currencies read
// amount and the other kinds read key. A list shorter than kSteps would still compile, but with
// zeroed entries and null keys at its end.
constexpr UIDailyReward::DayReward kSchedule[UIDailyReward::kSteps] = {
    {R::VideoTicket, 1, ""}, {R::Diamond, 10, ""}, {R::Vehicle, 0, "Vehicle02"}, {R::Diamond, 20, ""},
    {R::Skin, 0, "Role02"},  {R::VideoTicket, 5, ""}, {R::Pet, 0, "Pet2"},
};
}  // namespace

UIDailyReward* UIDailyReward::Instance() { return Slot().get(); }

const UIDailyReward::DayReward* UIDailyReward::RewardOf(int step) {
  return step >= 0 && step < kSteps ? &kSchedule[step] : nullptr;
}

// Only pays: the saved index and the daily flag are left to the caller, so a second call for the
// same step pays again. A step outside the table pays nothing.
void UIDailyReward::GrantStep(int step, std::optional<engine::Vector3> from) {
  const DayReward* r = RewardOf(step);
  if (!r) return;
  switch (r->kind) {
    case EReward::VideoTicket: GameData::SetVideoTicket(r->amount, from); break;
    case EReward::Diamond:
      GameData::SetDiamond(r->amount, from);
      QuillfenHelper::Track("getDiamond", {r->amount, 5, GameData::GetDiamond()});
      break;
    case EReward::Vehicle:
      if (VehicleManager* v = VehicleManager::Instance()) {
        // Adds before selecting, so the key has been added by the time it is put in use; skins and
        // pets keep the same order.
        v->AddVehicle(r->key);
        v->SetUse(r->key);
      }
      break;
    case EReward::Skin:
      if (SkinManager* s = SkinManager::Instance()) {
        s->AddSkin(r->key);
        s->SetUseSkin(r->key);
      }
      break;
    case EReward::Pet:
      if (PetManager* p = PetManager::Instance()) {
        p->AddPet(r->key);
        p->SetUse(r->key);
      }
      break;
  }
}

bool UIDailyReward::CheckOpen() {
  // Level index 2 with 1 login day is refused; level index 3 with 1 day, or 2 with 2 days, passes
  // this part.
  if ((GameData::GetLevelIndex() <= 2 && GameData::GetLoginDays() < 2) || GameData::GetLoginAwardGet()) return false;
  return GameData::GetLoginAwardIndex() < kSteps;
}

void UIDailyReward::VideoClaimed(UIDailyReward* window, int step) {
  if (window && !window->IsClosing()) {
    // A result for a step the window has already moved past is dropped, so that step is not paid
    // twice.
    if (window->nowRewardIndex == step) window->GetAward();
    return;
  }
  // The video was watched after the calendar went: its step is still owed once.
  if (GameData::GetLoginAwardIndex() != step || !RewardOf(step)) return;
  GrantStep(step, std::nullopt);
  GameData::SetLoginAwardIndex();
  GameData::SetLoginAwardGet(true);
}

void UIDailyReward::Awake() { Slot() = this; }

void UIDailyReward::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  // The upper bound is kSteps itself, not the last step: 7 marks seven cells as claimed and leaves
  // GetAward nothing to pay.
  nowRewardIndex = std::clamp(GameData::GetLoginAwardIndex(), 0, kSteps);
  if (Btn_NoThanks) Btn_NoThanks->gameObject().SetActive(false);
  for (std::size_t j = 0; j < Items.size(); ++j) {
    DailyRewardItem* item = Items[j].get();
    if (!item) continue;
    const int i = static_cast<int>(j);
    // With nowRewardIndex 3, cells 0 to 2 show as claimed, cell 3 is claimable and the later ones
    // are not ready.
    item->SetState(i < nowRewardIndex   ? DailyRewardItem::EState::Get
                   : i > nowRewardIndex ? DailyRewardItem::EState::NotReady
                                        : DailyRewardItem::EState::ClaimNormal);
    item->gameObject().SetActive(false);
  }
  QuillfenHelper::Track("dailyReward", {0, nowRewardIndex + 1});
  StartRoutine(ShowItems());
}

engine::Routine UIDailyReward::ShowItems() {
  for (std::size_t j = 0; j < Items.size(); ++j) {
    // The first cell appears without a wait, so seven cells take about 0.6 s.
    if (j > 0) co_await engine::Seconds(0.1f);
    if (DailyRewardItem* item = Items[j].get()) item->gameObject().SetActive(true);
  }
}

void UIDailyReward::GetAward() {
  // Nothing is left to claim once the schedule is done or the window is on its way out.
  if (IsClosing() || !RewardOf(nowRewardIndex)) return;
  const int step = nowRewardIndex;
  DailyRewardItem* cell = step < static_cast<int>(Items.size()) ? Items[step].get() : nullptr;
  std::optional<engine::Vector3> from;
  if (cell) from = cell->transform().position();
  GrantStep(step, from);
  if (cell) cell->SetState(DailyRewardItem::EState::Get);
  ++getCount;
  ++nowRewardIndex;
  GameData::SetLoginAwardIndex();
  GameData::SetLoginAwardGet(true);
  DailyRewardItem* next = nowRewardIndex < static_cast<int>(Items.size()) ? Items[nowRewardIndex].get() : nullptr;
  // getCount is 1 after the first claim and 2 after the second, so one window pays two steps at
  // most. Claiming step 6 moves the index to 7, which has no reward, and also ends in the close.
  if (next && getCount < 2 && RewardOf(nowRewardIndex)) {
    next->SetState(DailyRewardItem::EState::ClaimVideo);
    if (Btn_NoThanks) Btn_NoThanks->gameObject().SetActive(true);
  } else {
    Invoke("Close", 2.0f);
  }
}

void UIDailyReward::ButtonEvent_NoThanks() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIDailyReward::Close() {
  // The delayed close from GetAward may arrive after the button has already closed the window; the
  // later call does nothing.
  if (IsClosing()) return;
  UIWindowBase::Close();
}
