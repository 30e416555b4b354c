/*
 * Scrolls number cells past the line y = 0 and makes the nearest one the multiplier. Update moves
 * the reel and the countdown while b_IsTurn is set; ButtonEvent_Video stops both and shows the
 * video. Success goes through GetAward to Settle, which glides the chosen cell onto the line, and
 * then to PayAward. awardPending_ covers the time between a won video and its payment: GetAward
 * sets it and PayAward clears it, so Settle and an early Close cannot both pay. If the window is
 * closing or gone when the video ends, the callback pays by itself.
 */
#include "ui/UIDiamondDouble.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(UIDiamondDouble) {
  t.Field("TimeSlider", &UIDiamondDouble::TimeSlider)
      .Field("Label_DoubelNum", &UIDiamondDouble::Label_DoubelNum)
      .Field("LabelNowNum", &UIDiamondDouble::LabelNowNum)
      .Field("Btn_Video", &UIDiamondDouble::Btn_Video)
      .Field("Btn_Close", &UIDiamondDouble::Btn_Close)
      .Field("BonusNum", &UIDiamondDouble::BonusNum)
      .Field("TurnSpeed", &UIDiamondDouble::TurnSpeed)
      .Field("TotalTime", &UIDiamondDouble::TotalTime)
      .Field("EndSpeed", &UIDiamondDouble::EndSpeed)
      .Method("ButtonEvent_Video", &UIDiamondDouble::ButtonEvent_Video)
      .Method("ButtonEvent_Close", &UIDiamondDouble::ButtonEvent_Close)
      .Method("Close", &UIDiamondDouble::Close);
}

namespace {
struct SourceCodes {
  int itemPop;
  int diamond;
  AdsManager::ERewardVideoType video;
};
// Indexed by the value of ESource, so the rows must stay in the order of that enum.
constexpr SourceCodes kSources[] = {
    {5, 3, AdsManager::ERewardVideoType::DiamondDouble_LevelStar},
    {6, 4, AdsManager::ERewardVideoType::DiamondDouble_Safe},
    {11, 9, AdsManager::ERewardVideoType::DiamondDouble_TrashStack},
};

// The settle's rate when the template gives none that converges.
constexpr float kFallbackEndSpeed = 3.0f;
}  // namespace

int UIDiamondDouble::AwardOf(int m, int diamond) {
  // Multiplied in 64 bits, where two int values cannot overflow. A multiplier of 5 on 20 diamonds
  // gives 100; 3 on 1,000,000,000 is held at 2,147,483,647.
  const std::int64_t v = static_cast<std::int64_t>(std::max(m, 0)) * diamond;
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

int UIDiamondDouble::CellMultiple(int index) const {
  // A bad index, an empty slot and a cell without a text all give 0, which turns into an award of
  // 0.
  if (index < 0 || index >= static_cast<int>(BonusNum.size()) || !BonusNum[index]) return 0;
  auto* text = BonusNum[index]->GetComponentInChildren<engine::Text>();
  // A negative cell would take diamonds away.
  return text ? std::max(engine::Strings::ParseTypedWhole<int>(text->text()).value_or(0), 0) : 0;
}

void UIDiamondDouble::Open(int diamond, ESource source) {
  startDiamond = diamond;
  if (LabelNowNum) LabelNowNum->SetText(std::to_string(diamond));
  nowSource = source;
  const int i = static_cast<int>(source);
  // A source outside the table leaves the three codes as they were.
  if (i >= 0 && i < static_cast<int>(std::size(kSources))) {
    QFItemPopTye = kSources[i].itemPop;
    QFDiamondType = kSources[i].diamond;
    QFVideoType = kSources[i].video;
  }
  QuillfenHelper::Track("itemPopup", {0, QFItemPopTye});
}

void UIDiamondDouble::Start() { nowTime = TotalTime; }

void UIDiamondDouble::Update() {
  // The bar and the reel hang on the same flag, so the countdown also pauses while a video plays.
  if (!b_IsTurn || IsClosing()) return;
  const float dt = engine::Time::deltaTime();
  nowTime -= dt;
  if (TimeSlider) TimeSlider->SetValue(TotalTime > 0.0f ? nowTime / TotalTime : 0.0f);
  const float span = kReelTop - kReelBottom;
  for (std::size_t i = 0; i < BonusNum.size(); ++i) {
    engine::RectTransform* cell = BonusNum[i].get();
    if (!cell) continue;
    engine::Vector2 p = cell->anchoredPosition();
    // The reel is 390 long: a cell at -129 that moves down by 2 reaches -131 and comes back at
    // 259.
    p.y -= TurnSpeed * dt;
    // Wrapping by the reel's length keeps the cells' spacing exact.
    if (p.y < kReelBottom) p = engine::Vector2(0.0f, p.y + span);
    cell->SetAnchoredPosition(p);
    // Looked up anew for every cell, because numIndex may have changed earlier in this same loop.
    engine::RectTransform* current =
        numIndex >= 0 && numIndex < static_cast<int>(BonusNum.size()) ? BonusNum[numIndex].get() : nullptr;
    // Only the distance to the line counts, on either side: a cell at -8 replaces a chosen one at
    // 12. On a tie the chosen cell stays.
    if (!current || std::fabs(p.y) < std::fabs(current->anchoredPosition().y)) numIndex = static_cast<int>(i);
  }
  multiple = CellMultiple(numIndex);
  if (Label_DoubelNum) Label_DoubelNum->SetText(std::to_string(AwardOf(multiple, startDiamond)));
  if (nowTime <= 0.0f) {
    b_IsTurn = false;
    // No award is pending while the reel turns, so this close pays nothing.
    Close();
  }
}

void UIDiamondDouble::ButtonEvent_Video() {
  if (IsClosing() || awardPending_) return;
  b_IsTurn = false;
  QuillfenHelper::Track("itemPopup", {1, QFItemPopTye});
  // The window may be gone when the video ends, so the callback holds a Ref and tests it, and
  // takes copies of the award and the codes instead of reading members.
  engine::Ref<UIDiamondDouble> self(this);
  // The reel stands still from here, so the award is known now; it is paid even if the window
  // went while the video played.
  const int m = CellMultiple(numIndex);
  const int award = AwardOf(m, startDiamond);
  const int itemPop = QFItemPopTye;
  const int diamondType = QFDiamondType;
  AdsManager::ShowRewardedVideo(QFVideoType, nullptr, [self, m, award, itemPop, diamondType](bool success, bool ticket) {
    UIDiamondDouble* w = self.get();
    if (!success) {
      // A failed or abandoned video resumes the reel with the time that was left: stopped at 3.2
      // s, it goes on from 3.2 s.
      if (w && !w->IsClosing()) w->b_IsTurn = true;
      return;
    }
    if (w && !w->IsClosing()) {
      w->GetAward(ticket);
      return;
    }
    GameData::SetDiamond(award);
    QuillfenHelper::Track("itemPopup", {2, itemPop, ticket ? 4 : 1, m});
    QuillfenHelper::Track("getDiamond", {award, diamondType, GameData::GetDiamond()});
  });
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIDiamondDouble::GetAward(bool ticket) {
  if (awardPending_) return;
  b_IsTurn = false;
  if (Btn_Close) Btn_Close->gameObject().SetActive(false);
  if (Btn_Video) Btn_Video->gameObject().SetActive(false);
  if (TimeSlider) TimeSlider->gameObject().SetActive(false);
  multiple = CellMultiple(numIndex);
  // From here on the award is owed. The flag also makes a further video click or a second GetAward
  // return early.
  awardPending_ = true;
  awardTicket_ = ticket;
  successTime_ = engine::Time::time();
  StartRoutine(Settle(ticket));
}

engine::Routine UIDiamondDouble::Settle(bool ticket) {
  engine::RectTransform* cell =
      numIndex >= 0 && numIndex < static_cast<int>(BonusNum.size()) ? BonusNum[numIndex].get() : nullptr;
  if (cell) {
    // A rate of 0 would never bring the cell nearer to the line, and the loop below would not end.
    const float speed = EndSpeed > 0.0f ? EndSpeed : kFallbackEndSpeed;
    tempPos = cell->anchoredPosition();
    float lastY = tempPos.y;
    while (std::fabs(cell->anchoredPosition().y) > 0.1f) {
      co_await engine::NextFrame();
      tempPos.y = engine::Mathf::Lerp(tempPos.y, 0.0f, engine::Time::deltaTime() * speed);
      cell->SetAnchoredPosition(tempPos);
      // The other cells shift by the same distance, which keeps the spacing: when the chosen cell
      // goes from 40 to 37.6, a neighbour at 170 goes to 167.6.
      const float moved = lastY - tempPos.y;
      for (auto& other : BonusNum) {
        if (!other || other.get() == cell) continue;
        engine::Vector2 o = other->anchoredPosition();
        o.y -= moved;
        other->SetAnchoredPosition(o);
      }
      lastY = tempPos.y;
    }
  }
  PayAward(ticket);
  // The window stays at least 2 s after the video, and until the award has flown off.
  const float left = 2.0f - (engine::Time::time() - successTime_);
  // A settle of 1.3 s waits another 0.7 s; one that took longer than 2 s closes without waiting.
  if (left > 0.0f) co_await engine::Seconds(left);
  Close();
}

void UIDiamondDouble::PayAward(bool ticket) {
  if (!awardPending_) return;
  // Cleared before the payment, so the Close that follows Settle finds nothing left to pay.
  awardPending_ = false;
  const int award = AwardOf(multiple, startDiamond);
  std::optional<engine::Vector3> from;
  if (Label_DoubelNum) from = Label_DoubelNum->transform().position();
  GameData::SetDiamond(award, from);
  QuillfenHelper::Track("itemPopup", {2, QFItemPopTye, ticket ? 4 : 1, multiple});
  QuillfenHelper::Track("getDiamond", {award, QFDiamondType, GameData::GetDiamond()});
}

void UIDiamondDouble::ButtonEvent_Close() {
  if (IsClosing()) return;
  Close();
  QuillfenHelper::Track("itemPopup", {3, QFItemPopTye});
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIDiamondDouble::Close() {
  if (IsClosing()) return;
  // Closed from outside (a level load) while settling: the watched video still pays.
  PayAward(awardTicket_);
  UIWindowBase::Close();
}
