// Selling the bag: the step from the bag size (at least one unit), the limit, the price and the
// pet's and boost's factor in single precision, what a finished sale reports, and a sale stopped
// from outside or from inside its own step closing exactly once with everything it paid, the pet's
// direct sale, and the flight of a sold piece.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "field/TrashSellUnit.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/VacuumSetting.h"
#include "tests/field/FieldFixture.h"

namespace {

class Sale : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ui_ = AddWindows();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Sale");
    level_ = AddLevel(1, config_);
    AddInput();
    Floor();
    player_ = AddPlayer();
    point_ = engine::SceneObject::Create("PointSell");
    coinToken_ = GameData::OnCoinUpdate().Add([this](int total, std::optional<engine::Vector3>) {
      coins_.push_back(total - lastTotal_);
      lastTotal_ = total;
    });
    Step();
  }
  void TearDown() override {
    GameData::OnCoinUpdate().Remove(coinToken_);
    FieldFixture::TearDown();
  }
  void SetBagSize(int size) { VacuumSetting::Instance()->BagSizeLv.at(0).value = size; }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (auto* t : ui_->GetComponentsInChildren<engine::Text>(true))
      if (!t->gameObject().IsDestroyPending() && t->text().rfind("+", 0) == 0) out.push_back(t->text());
    return out;
  }
  static std::string Join(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s += std::to_string(x) + " ";
    return s;
  }

  UIManager* ui_ = nullptr;
  LevelConfig* config_ = nullptr;
  GameManager* level_ = nullptr;
  PlayerController* player_ = nullptr;
  engine::SceneObject* point_ = nullptr;
  std::vector<int> coins_;
  int lastTotal_ = 0;
  engine::EventToken coinToken_ = 0;
};

}  // namespace

TEST_F(Sale, CoinsStepByStep) {
  struct Case {
    const char* what;
    float bag;
    int bagSize, limit, price;
    bool boost;
    const char* removed;
    const char* coins;
  } cases[] = {
      {"7 units with a step of 5", 7, 100, INT_MAX, 1, false, "5 2 ", "5 2 "},
      {"a drone's limit of 3 with a step of 5", 7, 100, 3, 2, false, "3 ", "6 "},
      {"the boost's 1.2 x 15 pays 18, not 19", 5, 100, INT_MAX, 3, true, "5 ", "18 "},
      {"a step of 2.5 rounds to the even 2", 5, 50, INT_MAX, 1, false, "2 2 1 ", "2 2 1 "},
      {"a small bag still sells a unit a step", 3, 10, INT_MAX, 4, false, "1 1 1 ", "4 4 4 "},
  };
  for (const Case& c : cases) {
    SetBagSize(c.bagSize);
    config_->TrashSellPrice = c.price;
    level_->SellBuffTime = c.boost ? 300.0f : 0.0f;
    player_->TotalSuckMass = 0;
    player_->AddSuckMass(c.bag);
    coins_.clear();
    lastTotal_ = GameData::GetCoin();
    const std::size_t records = Tracked("sell").size();
    std::vector<int> removed;
    player_->DoTrashSell(&point_->transform(), c.limit, false, [&](float d) { removed.push_back(-int(d)); });
    Step(40);
    EXPECT_EQ(Join(removed), c.removed) << c.what;
    EXPECT_EQ(Join(coins_), c.coins) << c.what;
    EXPECT_FALSE(player_->Co_Selling.IsRunning()) << c.what;
    // The finished sale reports once: the "sell" event and the money label of its total.
    int total = 0;
    for (int x : coins_) total += x;
    auto sells = Tracked("sell");
    ASSERT_EQ(sells.size(), records + 1) << c.what;
    EXPECT_EQ(Param<int>(sells.back(), 0), 2);
    EXPECT_EQ(Param<int>(sells.back(), 2), c.boost ? 1 : 0);
    EXPECT_EQ(Param<int>(sells.back(), 3), total) << c.what;
    EXPECT_EQ(Labels().back(), "+" + std::to_string(total)) << c.what;
    EXPECT_EQ(player_->lastTrashSellCoin, 0);
  }
}

TEST_F(Sale, NothingToReport) {
  SetBagSize(100);
  // An empty bag starts nothing and only takes the automatic flag.
  player_->DoTrashSell(&point_->transform(), INT_MAX, true);
  Step(10);
  EXPECT_TRUE(player_->b_IsAutoSellTrash);
  EXPECT_FALSE(player_->Co_Selling.IsRunning());
  EXPECT_TRUE(coins_.empty());
  // A sale that paid nothing (no price) shows no label and sends no event.
  config_->TrashSellPrice = 0;
  player_->AddSuckMass(6);
  player_->DoTrashSell(&point_->transform(), INT_MAX, false);
  Step(20);
  EXPECT_EQ(player_->TotalSuckMass, 0.0f);
  EXPECT_TRUE(Labels().empty());
  EXPECT_TRUE(Tracked("sell").empty());
  // An automatic sale shows its label but sends no event.
  config_->TrashSellPrice = 2;
  player_->AddSuckMass(6);
  player_->DoTrashSell(&point_->transform(), INT_MAX, true);
  Step(20);
  EXPECT_EQ(Labels(), std::vector<std::string>({"+12"}));
  EXPECT_TRUE(Tracked("sell").empty());
}

TEST_F(Sale, StoppedSalesCloseOnceWithWhatTheyPaid) {
  SetBagSize(20);  // a unit a step
  config_->TrashSellPrice = 2;
  struct Case {
    const char* what;
    bool fromInsideTheStep;
  } cases[] = {{"the player leaves the machine", false}, {"the drone fills up in the step's callback", true}};
  for (const Case& c : cases) {
    player_->TotalSuckMass = 0;
    player_->AddSuckMass(10);
    coins_.clear();
    lastTotal_ = GameData::GetCoin();
    const std::size_t records = Tracked("sell").size();
    int removed = 0;
    player_->DoTrashSell(&point_->transform(), INT_MAX, false, [&](float d) {
      removed += -int(d);
      if (c.fromInsideTheStep && removed == 3) player_->StopTrahSell();
    });
    Step(7);
    if (!c.fromInsideTheStep) { player_->StopTrahSell(); }
    player_->StopTrahSell();  // a second stop finds nothing to close
    Step(10);
    EXPECT_FALSE(player_->Co_Selling.IsRunning()) << c.what;
    EXPECT_EQ(player_->TotalSuckMass, static_cast<float>(10 - removed)) << c.what;
    int paid = 0;
    for (int x : coins_) paid += x;
    EXPECT_EQ(paid, removed * 2) << c.what;
    auto sells = Tracked("sell");
    ASSERT_EQ(sells.size(), records + 1) << c.what;
    EXPECT_EQ(Param<int>(sells.back(), 3), paid) << c.what;
    EXPECT_EQ(player_->lastTrashSellCoin, 0) << c.what;
    if (c.fromInsideTheStep) { EXPECT_EQ(removed, 3); }
  }
}

TEST_F(Sale, ThePetsDirectSaleSellsAtOnceWithoutAFlightOrReport) {
  config_->TrashSellPrice = 3;
  level_->SellBuffTime = 300.0f;
  std::vector<bool> fromBag;
  const engine::EventToken token = GameData::OnCoinUpdate().Add(
      [&](int, std::optional<engine::Vector3> from) { fromBag.push_back(from.has_value()); });
  player_->AddSuckMass(7.5f);
  coins_.clear();
  lastTotal_ = GameData::GetCoin();
  const std::size_t sells = Tracked("sell").size();
  player_->TrahSellNum(5);
  // 1.2 x (5 x 3) in single precision pays 18 at once, and the label says so.
  EXPECT_EQ(Join(coins_), "18 ");
  EXPECT_FLOAT_EQ(player_->TotalSuckMass, 2.5f);
  EXPECT_EQ(Labels().back(), "+18");
  // What is left is less than asked for: 2.5 units go, 2 whole units are paid.
  player_->TrahSellNum(5);
  EXPECT_EQ(Join(coins_), "18 8 ");
  EXPECT_FLOAT_EQ(player_->TotalSuckMass, 0.0f);
  // An empty bag sells nothing.
  player_->TrahSellNum(5);
  EXPECT_EQ(Join(coins_), "18 8 ");
  EXPECT_EQ(fromBag, (std::vector<bool>{false, false}));
  Step(10);
  EXPECT_EQ(Tracked("sell").size(), sells);
  EXPECT_FALSE(player_->Co_Selling.IsRunning());
  EXPECT_EQ(engine::SceneObject::Find("TrashSell(Clone)"), nullptr);
  GameData::OnCoinUpdate().Remove(token);
}

TEST_F(Sale, AFlyingPieceArcsOverToWhereTheBuyerWasAndGoes) {
  engine::SceneObject* piece = engine::SceneObject::Create("Flying");
  auto* unit = piece->AddComponent<TrashSellUnit>();
  unit->speed = 2.0f;
  engine::SceneObject* buyer = engine::SceneObject::Create("Buyer");
  buyer->transform().SetPosition(engine::Vector3(4, 0, 0));
  unit->Init(&buyer->transform());
  EXPECT_FLOAT_EQ(unit->journeyTime, 2.0f);
  // The buyer moving later does not bend the flight.
  buyer->transform().SetPosition(engine::Vector3(0, 0, 9));
  Step(60);
  const engine::Vector3 half = piece->transform().position();
  EXPECT_NEAR(half.x, 2.0f, 0.1f);
  EXPECT_GT(half.y, 1.5f);
  EXPECT_NEAR(half.z, 0.0f, 1e-4f);
  engine::Ref<engine::SceneObject> gone(piece);
  Step(59);
  ASSERT_TRUE(gone);
  EXPECT_NEAR((piece->transform().position() - engine::Vector3(4, 0, 0)).magnitude(), 0.0f, 0.15f);
  Step(3);
  EXPECT_FALSE(gone);

  // No distance or no speed: it lands at once instead of flying forever.
  engine::SceneObject* still = engine::SceneObject::Create("Still");
  auto* stillUnit = still->AddComponent<TrashSellUnit>();
  stillUnit->speed = 0.0f;
  stillUnit->Init(&buyer->transform());
  engine::Ref<engine::SceneObject> stillRef(still);
  Step(2);
  EXPECT_FALSE(stillRef);
}
