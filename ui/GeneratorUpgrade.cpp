/*
 * Shows and sells the levels of the one generator property that ItemType selects. UpdateData reads
 * the saved level and the price table into nowLv, maxLv and nextMoney, and the buttons, the price
 * label and the bar are drawn from these. A click pays nextMoney, then DoUpgrade raises and saves
 * the level and calls UpdateData again, so the cached values are ready for the next click.
 */
#include "ui/GeneratorUpgrade.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GeneratorManager.h"
#include "state/GeneratorSetting.h"
#include "state/LevelTicks.h"
#include "state/TUtility.h"
#include "ui/UIGenerator.h"

using Kind = GeneratorUpgrade::EUpgrade;

NZ_DEFINE_COMPONENT(GeneratorUpgrade) {
  t.Field("ItemType", &GeneratorUpgrade::ItemType)
      .Field("Label_Money", &GeneratorUpgrade::Label_Money)
      .Field("Btn_Upgrade", &GeneratorUpgrade::Btn_Upgrade)
      .Field("Btn_Max", &GeneratorUpgrade::Btn_Max)
      .Field("ProgressFill", &GeneratorUpgrade::ProgressFill)
      .Field("Obj_Line", &GeneratorUpgrade::Obj_Line)
      .Method("Init", &GeneratorUpgrade::Init)
      .Method("UpdateData", &GeneratorUpgrade::UpdateData)
      .Method("UpdateButton", &GeneratorUpgrade::UpdateButton)
      .Method("DoUpgrade", &GeneratorUpgrade::DoUpgrade)
      .Method("ButtonEvent_Upgrade", &GeneratorUpgrade::ButtonEvent_Upgrade);
}

namespace {

// The saved level of a kind and the prices of its table, row by row.
struct Levels {
  // Stays false when the manager, the table or the kind is missing; UpdateData then keeps its
  // previous numbers.
  bool known = false;
  int level = 0;
  // Entry i is the price of reaching level i, so entry 0 is not charged by this row.
  std::vector<int> prices;
};

// Needs only a money member from the row type, so one function serves the three tables.
template <class Row>
std::vector<int> Prices(const std::vector<Row>& table) {
  std::vector<int> out;
  out.reserve(table.size());
  for (const Row& r : table) out.push_back(r.money);
  return out;
}

Levels Read(Kind kind) {
  Levels l;
  GeneratorManager* generators = GeneratorManager::Instance();
  GeneratorSetting* table = GeneratorSetting::Instance();
  if (!generators || !table) return l;
  switch (kind) {
    case Kind::Speed: l = {true, generators->SpeedLv(), Prices(table->SpeedLv)}; break;
    case Kind::Price: l = {true, generators->PriceLv(), Prices(table->PriceLv)}; break;
    case Kind::Storage: l = {true, generators->StorageLv(), Prices(table->StorageLv)}; break;
    case Kind::None: break;
  }
  return l;
}

void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

// activeSelf is the button's own flag, so the answer does not depend on whether its parents are
// active.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeSelf(); }

}  // namespace

void GeneratorUpgrade::Start() { Init(); }

void GeneratorUpgrade::Init() {
  // Must come first, because placing the ticks needs maxLv.
  UpdateData();
  LevelTicks::Place(List_Line, Obj_Line.get(), ProgressFill ? ProgressFill->transform().parent() : nullptr, maxLv,
                    kBarLength);
}

void GeneratorUpgrade::UpdateData() {
  const Levels l = Read(ItemType);
  if (l.known) {
    nowLv = l.level;
    // Levels count from 0: a table of 5 rows gives maxLv 4. An empty table gives 0, so a row at
    // level 0 counts as complete.
    maxLv = l.prices.empty() ? 0 : static_cast<int>(l.prices.size()) - 1;
    // At level 1 of 4 this is entry 2. At the last level there is no next entry and nextMoney
    // keeps its old value, which is not charged because ButtonEvent_Upgrade returns first.
    if (nowLv >= 0 && nowLv < maxLv) nextMoney = l.prices[static_cast<std::size_t>(nowLv + 1)];
  }
  // Has to precede UpdateButton, which reads the visibility of Btn_Max.
  Show(Btn_Max, nowLv >= maxLv);
  UpdateButton();
  if (Label_Money) Label_Money->SetText(std::to_string(nextMoney));
  if (ProgressFill) ProgressFill->SetFillAmount(LevelTicks::Fill(nowLv, maxLv));
}

// The two buttons exclude each other. Without a Btn_Max the upgrade button stays visible.
void GeneratorUpgrade::UpdateButton() { Show(Btn_Upgrade, !Shown(Btn_Max)); }

void GeneratorUpgrade::ButtonEvent_Upgrade() {
  if (GameData::GetDiamond() < nextMoney) return;
  // A row at its last level has nothing to sell: nothing is paid.
  if (nowLv >= maxLv) return;
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  GameData::SetDiamond(-nextMoney, std::nullopt, true);
  // Payment and event come before DoUpgrade, whose UpdateData call replaces nextMoney with the
  // price of the following level.
  QuillfenHelper::Track("useDiamond", {nextMoney, 7, GameData::GetDiamond()});
  DoUpgrade();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void GeneratorUpgrade::DoUpgrade() {
  // DoUpgrade is also registered by name and can run without the click handler, so it checks the
  // limit itself. It takes no diamonds.
  if (nowLv >= maxLv) return;
  GeneratorManager* generators = GeneratorManager::Instance();
  if (!generators) return;
  switch (ItemType) {
    case Kind::Speed: ++generators->m_Data.SpeedLv; break;
    case Kind::Price: ++generators->m_Data.PriceLv; break;
    case Kind::Storage: ++generators->m_Data.StorageLv; break;
    case Kind::None: return;
  }
  generators->Save();
  UpdateData();
  if (UIGenerator* window = UIGenerator::Instance()) window->UpdateCoin();
  // UpdateData has already refreshed nowLv, so a step from level 2 to 3 is reported as 3.
  QuillfenHelper::Track("generators", {4, std::string(), static_cast<int>(ItemType), nowLv});
  Common::PlaySoundEffect("Common:levelup");
}
