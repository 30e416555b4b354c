/*
 * Runs a safe's number lock. Open deals the digits, StartRoate sets the unit's cursor moving and
 * allows one click, and a click stops the cursor and compares its number with the cell at
 * numberIndex. A match moves on to the next cell, a miss leaves the same one selected, and the
 * last match opens the safe. Open should set targetUnit before Start runs, since StartRoate uses
 * it.
 */
#include "ui/UISafe.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "field/SafeUnit.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/TUtility.h"
#include "ui/SafeNumItem.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UISafe) {
  t.Field("NumItems", &UISafe::NumItems)
      .Field("Btn_Click", &UISafe::Btn_Click)
      .Field("Btn_Close", &UISafe::Btn_Close)
      .Method("StartRoate", &UISafe::StartRoate)
      .Method("ButtonEvent_Click", &UISafe::ButtonEvent_Click)
      .Method("ButtonEvent_Close", &UISafe::ButtonEvent_Close)
      .Method("Close", &UISafe::Close);
}

void UISafe::Open(SafeUnit* unit) {
  targetUnit = unit;
  std::vector<int> pool{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (auto& item : NumItems) {
    if (pool.empty()) break;
    // A drawn digit leaves the pool, so no two cells share one, and cells beyond the tenth get
    // none.
    const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
    if (item) item->InitNumber(pool[static_cast<std::size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  if (numberIndex < static_cast<int>(NumItems.size()))
    if (SafeNumItem* first = NumItems[static_cast<std::size_t>(numberIndex)].get()) first->SetIsSelect(true);
}

void UISafe::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  StartRoate();
}

void UISafe::StartRoate() {
  if (SafeUnit* unit = targetUnit.get()) unit->StartCursor();
  b_CanClick = true;
}

void UISafe::ButtonEvent_Click() {
  if (!b_CanClick) return;
  SafeUnit* unit = targetUnit.get();
  if (unit) {
    unit->StopCursor();
    CheckNumber(unit->NowNumber());
  }
  // Blocks further clicks until StartRoate allows them again.
  b_CanClick = false;
  // CheckNumber may just have advanced numberIndex; after the last cell the cursor is not started
  // again.
  if (unit && numberIndex < static_cast<int>(NumItems.size())) Invoke("StartRoate", unit->rotateInterval);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UISafe::CheckNumber(int num) {
  const int count = static_cast<int>(NumItems.size());
  if (numberIndex >= count) return;
  SafeNumItem* cell = NumItems[static_cast<std::size_t>(numberIndex)].get();
  if (!cell || !cell->CheckNumber(num)) return;
  cell->SetIsSelect(false);
  cell->SetIsFinish(true);
  ++numberIndex;
  if (numberIndex < count) {
    if (SafeNumItem* next = NumItems[static_cast<std::size_t>(numberIndex)].get()) next->SetIsSelect(true);
  } else {
    // With the close button hidden, the window now waits for the unit's opening callback to close
    // it.
    if (Btn_Close) Btn_Close->gameObject().SetActive(false);
    b_CanClick = false;
    engine::Ref<UISafe> self(this);
    if (SafeUnit* unit = targetUnit.get())
      unit->Open([self] {
        if (UISafe* win = self.get()) win->Close();
        QuillfenHelper::Track("safePopup", {5});
      });
  }
  // Sent for matches alone, after the increment: the first one reports 2.
  QuillfenHelper::Track("safePopup", {numberIndex + 1});
}

void UISafe::ButtonEvent_Close() {
  if (SafeUnit* unit = targetUnit.get()) {
    unit->Show(false);
    unit->StopCursor();
  }
  Close();
  QuillfenHelper::Track("safePopup", {7});
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UISafe::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
  if (Btn_Click) Btn_Click->SetInteractable(false);
}
