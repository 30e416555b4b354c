// The generator window's rows over small tables made here: which tier entries show their finish
// mark, highlight, buy button or lock for each owned tier; buying the next tier (exact balance,
// one diamond short, an entry that is not the next tier, the last tier); the upgrade rows' levels,
// prices, bars and ticks; and an upgrade paid, refused and at the last level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "native/KTSound2D.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/GeneratorSetting.h"
#include "support/EngineFixture.h"
#include "support/TrackedRecords.h"
#include "tests/state/ItemFixtures.h"
#include "ui/GeneratorCoin.h"
#include "ui/GeneratorUpgrade.h"
#include "ui/UIGenerator.h"
#include "ui/UIManager.h"

using Kind = GeneratorUpgrade::EUpgrade;

namespace {

// Every test starts from the same three tiers and small level tables, so the expected numbers can
// be worked out by hand. Tests write owned tiers, levels and counts straight into the manager's
// data and then call Open(), which builds a fresh window from that state.
class GeneratorRows : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 16.0, /*withData=*/true);
    RegisterContent();
    engine::Screen::SetSize(720, 1280);
    engine::SceneObject::Create("SoundManager")->AddComponent<KTSound2D>();
    // The table is filled before the manager, the window and the truck are made, so none of them
    // can meet it empty.
    auto& table = nztest::AddAsset<GeneratorSetting>(GeneratorSetting::kResourceName);
    // The names of the shipped tiers, so the truck finds their models.
    const int price[] = {3, 5, 8}, cost[] = {0, 20, 30};
    for (int i = 0; i < 3; ++i) {
      // Index counts from zero while the name counts from one: Index 1 is Generator02, with price
      // 5 and cost 20. The tests look for that name in the icon and in the purchase record.
      auto& tier = nztest::AddAsset<GeneratorConfig>("Test/Rows/Generator0" + std::to_string(i + 1));
      tier.Index = i;
      tier.Price = price[i];
      tier.Cost = cost[i];
    }
    table.Configs = {{"Test/Rows/Generator01"}, {"Test/Rows/Generator02"}, {"Test/Rows/Generator03"}};
    // Each row is the diamond cost of reaching that level, then the value it gives. Row 0 is the
    // starting level and costs nothing, so a table of three rows has a last level of 2.
    table.PriceLv = {{0, 1.0f}, {15, 1.5f}, {25, 2.0f}};
    table.SpeedLv = {{0, 10}, {20, 20}, {40, 30}};
    table.StorageLv = {{0, 100}, {30, 200}};
    generators_ = nztest::AddManager<GeneratorManager>();
    engine::InstantiateTemplate("UI/UIRoot");
    engine::SceneObject* car = engine::SceneObject::Create("Car");
    car->AddComponent<CarController>();
    engine::SceneObject* m = engine::SceneObject::Create("MachineGenerator", &car->transform());
    machine_ = m->AddComponent<CarMachine>();
    machine_->functionType = CarMachine::Generator;
    // The tier's coin model is expected to hang under this object after a purchase, so it has to
    // exist before the first frame runs.
    machine_->rootUnlock = engine::SceneObject::Create("Unlock", &m->transform());
    Step();
    CarController::Instance()->SetMove(false, false);
  }

  // Replaces any window from an earlier case, so state set before the call is what the new one
  // shows. Both tabs are visited and tab 0 is left selected. The returned pointer is valid until
  // the next call.
  UIGenerator* Open() {
    if (window_) engine::Destroy(&window_->gameObject());
    window_ = UIManager::Instance()->OpenWindow<UIGenerator>(EUIName::Generator);
    Step();
    // The rows fill on their first frame, once their tab shows.
    window_->SelectTab(1);
    Step();
    window_->SelectTab(0);
    return window_;
  }
  // Needs Open() first, as it searches the current window. Gives null when no row has that kind.
  GeneratorUpgrade* Row(Kind kind) const {
    for (auto& r : window_->UpgradeItem)
      if (r && r->ItemType == kind) return r.get();
    return nullptr;
  }
  // GameData::SetDiamond adds its argument to the balance, so the difference is passed: going from
  // 14 to 15 passes 1. This makes n the exact balance whatever an earlier case left.
  static void SetDiamonds(int n) { GameData::SetDiamond(n - GameData::GetDiamond()); }
  // Reads the button object's own active flag; an empty reference counts as not shown.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
  // Gives the id stored for a sound key, or -1 while there is none. Tests take it before and after
  // a press: a changed id means the sound was played again, an equal one that it was not.
  static int SoundId(const char* key) {
    auto it = Common::SoundIds().find(key);
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  // Collects the x positions of the visible ticks in list order; hidden lines are skipped, since a
  // row may hold more lines than it has levels.
  static std::vector<float> ActiveTicks(const GeneratorUpgrade& row) {
    std::vector<float> xs;
    for (auto& line : row.List_Line)
      if (line && line->gameObject().activeSelf()) xs.push_back(line->anchoredPosition().x);
    return xs;
  }

  GeneratorManager* generators_ = nullptr;
  CarMachine* machine_ = nullptr;
  // Null until the first Open(), which also destroys the previous window before storing the new
  // one.
  UIGenerator* window_ = nullptr;
};

}  // namespace

// With tier o owned, entry t is highlighted when t == o, finished when t <= o, for sale when t ==
// o + 1 and locked beyond that. Owning tier 0 therefore locks only entry 2, and owning tier 2
// leaves nothing to buy.
TEST_F(GeneratorRows, TierEntriesByTheOwnedTier) {
  struct Entry {
    bool select, finish, buy, lock;
  };
  struct Case {
    int owned;
    Entry entries[3];
  } cases[] = {
      {0, {{true, true, false, false}, {false, false, true, false}, {false, false, false, true}}},
      {1, {{false, true, false, false}, {true, true, false, false}, {false, false, true, false}}},
      {2, {{false, true, false, false}, {false, true, false, false}, {true, true, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    generators_->m_Data.Index = c.owned;
    Open();
    ASSERT_EQ(window_->List_Item.size(), 3u);
    // The template itself stays hidden; each copy shows itself.
    EXPECT_FALSE(window_->Obj_Coin->gameObject().activeSelf());
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      GeneratorCoin* entry = window_->List_Item[static_cast<std::size_t>(t)].get();
      ASSERT_NE(entry, nullptr);
      EXPECT_TRUE(entry->gameObject().activeSelf());
      // The highlight is switched through the image component, while the finish mark and the
      // buttons are switched as whole objects, so they are read differently.
      EXPECT_EQ(entry->Im_Select->enabled(), c.entries[t].select);
      EXPECT_EQ(entry->Im_Finish->gameObject().activeSelf(), c.entries[t].finish);
      EXPECT_EQ(Shown(entry->Btn_Buy), c.entries[t].buy);
      EXPECT_EQ(Shown(entry->Btn_Lock), c.entries[t].lock);
    }
  }
  // The last case owned tier 2, so this entry's buy button is hidden by now, yet its cost and
  // price texts are still filled in.
  GeneratorCoin* second = window_->List_Item[1].get();
  EXPECT_EQ(second->Label_Buy->text(), "20");
  EXPECT_EQ(second->Label_Info->text(), "5 coins per unit");
  EXPECT_EQ(second->Im_Icon->sprite()->name(), "Generator02");
}

TEST_F(GeneratorRows, BuyingTheNextTier) {
  struct Case {
    const char* name;
    int owned, pressed, diamonds;
    bool moved, sounds;
  } cases[] = {
      {"balance equals the cost", 0, 1, 20, true, true},
      {"one diamond short", 0, 1, 19, false, false},
      // Neither is the next tier: nothing is paid, the press only sounds.
      {"an owned tier", 1, 0, 100, false, true},
      {"the last tier owned", 2, 2, 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    generators_->m_Data.Index = c.owned;
    generators_->m_Data.Count = 7;
    SetDiamonds(c.diamonds);
    Open();
    // Records pile up over the cases, so the count is taken just before the press and compared
    // with the count after it.
    const std::size_t tiers = nztest::TrackedRecords::Named("generators").size();
    const int button = SoundId("Common:button");
    // The handler is called directly, which also reaches entries whose buy button is hidden, such
    // as the owned tier.
    window_->List_Item[static_cast<std::size_t>(c.pressed)]->ButtonEvent_Buy();
    EXPECT_EQ(SoundId("Common:button") != button, c.sounds);
    if (!c.moved) {
      EXPECT_EQ(generators_->GeneratorIndex(), c.owned);
      EXPECT_EQ(GameData::GetDiamond(), c.diamonds);
      EXPECT_EQ(nztest::TrackedRecords::Named("generators").size(), tiers);
      continue;
    }
    // Only the first case gets here, so the values are fixed: tier 0 becomes 1 and 20 - 20 leaves
    // no diamonds.
    EXPECT_EQ(generators_->GeneratorIndex(), 1);
    EXPECT_EQ(GameData::GetDiamond(), 0);
    EXPECT_NE(engine::Prefs::GetString("GeneratorData", "").find("\"Index\":1"), std::string::npos);
    // The entries around the new tier, the window's icon and sale value, and the truck's model.
    EXPECT_FALSE(window_->List_Item[0]->Im_Select->enabled());
    EXPECT_TRUE(window_->List_Item[1]->Im_Select->enabled());
    EXPECT_TRUE(Shown(window_->List_Item[2]->Btn_Buy));
    EXPECT_EQ(window_->Im_NowCoinIcon->sprite()->name(), "Generator02");
    // 7 units × price 5 of the new tier × multiplier 1.0; before the purchase it would be 7 × 3 =
    // 21.
    EXPECT_EQ(window_->sellMoney, 35);
    ASSERT_TRUE(machine_->generatorCoin);
    EXPECT_EQ(machine_->generatorCoin->transform().parent(), &machine_->rootUnlock->transform());
    const auto bought = nztest::TrackedRecords::Named("generators").back();
    EXPECT_EQ(std::get<int>(bought.param[0]), 3);
    EXPECT_EQ(std::get<std::string>(bought.param[1]), "Generator02");
    const auto paid = nztest::TrackedRecords::Named("useDiamond").back();
    EXPECT_EQ(std::get<int>(paid.param[0]), 20);
    EXPECT_EQ(std::get<int>(paid.param[1]), 6);
    EXPECT_EQ(std::get<int>(paid.param[2]), 0);
  }
}

TEST_F(GeneratorRows, UpgradeRowsShowTheNextPriceAndTheLevelBar) {
  generators_->m_Data.SpeedLv = 1;
  generators_->m_Data.PriceLv = 0;
  generators_->m_Data.StorageLv = 1;
  Open();
  // The price comes from the row after the current level: Speed at level 1 reads the third row,
  // 40. The bar is now / max, and the ticks split a width of 553 evenly, so two levels put them at
  // 276.5 and 553, and one level only at 553.
  struct Case {
    Kind kind;
    int now, max;
    const char* price;
    bool atMax;
    float fill;
    std::vector<float> ticks;
  } cases[] = {
      {Kind::Speed, 1, 2, "40", false, 0.5f, {276.5f, 553.0f}},
      {Kind::Price, 0, 2, "15", false, 0.0f, {276.5f, 553.0f}},
      // At the last level the price of no further level is ever read.
      {Kind::Storage, 1, 1, "0", true, 1.0f, {553.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    GeneratorUpgrade* row = Row(c.kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nowLv, c.now);
    EXPECT_EQ(row->maxLv, c.max);
    EXPECT_EQ(row->Label_Money->text(), c.price);
    EXPECT_EQ(Shown(row->Btn_Max), c.atMax);
    EXPECT_EQ(Shown(row->Btn_Upgrade), !c.atMax);
    EXPECT_FLOAT_EQ(row->ProgressFill->fillAmount(), c.fill);
    EXPECT_EQ(ActiveTicks(*row), c.ticks);
  }
  // The upgrade button does not depend on the balance.
  SetDiamonds(0);
  // Recomputes the buttons with no diamonds left; Speed's next level costs 40 and its button must
  // still show. The balance is checked on the press instead.
  window_->UpdateUpgradeButton();
  EXPECT_TRUE(Shown(Row(Kind::Speed)->Btn_Upgrade));
}

TEST_F(GeneratorRows, AnUpgradeIsPaidWithDiamondsAndShowsAtOnce) {
  generators_->m_Data.Count = 7;
  Open();
  GeneratorUpgrade* row = Row(Kind::Price);
  ASSERT_EQ(window_->sellMoney, 21);

  SetDiamonds(14);
  // Taken once for both presses: the refused one must leave this id as it is, so it still serves
  // as the baseline for the paid one.
  int button = SoundId("Common:button");
  row->ButtonEvent_Upgrade();
  EXPECT_EQ(generators_->PriceLv(), 0);
  EXPECT_EQ(GameData::GetDiamond(), 14);
  EXPECT_EQ(SoundId("Common:button"), button);

  SetDiamonds(15);
  const int levelup = SoundId("Common:levelup");
  row->ButtonEvent_Upgrade();
  EXPECT_EQ(generators_->PriceLv(), 1);
  EXPECT_EQ(GameData::GetDiamond(), 0);
  EXPECT_NE(SoundId("Common:button"), button);
  EXPECT_NE(SoundId("Common:levelup"), levelup);
  EXPECT_NE(engine::Prefs::GetString("GeneratorData", "").find("\"PriceLv\":1"), std::string::npos);
  EXPECT_EQ(row->nowLv, 1);
  EXPECT_EQ(row->Label_Money->text(), "25");
  // The new multiplier shows in the store at once: 7 × 3 × 1.5 rounded up.
  EXPECT_EQ(window_->sellMoney, 32);
  EXPECT_EQ(window_->Label_StoreNum->text(), "Coins 32");
  const auto r = nztest::TrackedRecords::Named("generators").back();
  // Stops the test here if the record is shorter, before the parameters up to index 3 are read.
  ASSERT_EQ(r.param.size(), 4u);
  EXPECT_EQ(std::get<int>(r.param[0]), 4);
  EXPECT_EQ(std::get<std::string>(r.param[1]), "");
  EXPECT_EQ(std::get<int>(r.param[2]), 2);
  EXPECT_EQ(std::get<int>(r.param[3]), 1);
  const auto paid = nztest::TrackedRecords::Named("useDiamond").back();
  EXPECT_EQ(std::get<int>(paid.param[0]), 15);
  EXPECT_EQ(std::get<int>(paid.param[1]), 7);

  // At the last level nothing more is sold, whatever the balance.
  generators_->m_Data.PriceLv = 2;
  // The level was written straight into the data, so the row has to read it again before it knows
  // it is at the last one.
  row->UpdateData();
  SetDiamonds(1000);
  row->ButtonEvent_Upgrade();
  // The step behind the button is called as well, so both ways in must refuse. The balance of 1000
  // would cover every price in the table, which leaves the level as the only reason to refuse.
  row->DoUpgrade();
  EXPECT_EQ(generators_->PriceLv(), 2);
  EXPECT_EQ(GameData::GetDiamond(), 1000);
}
