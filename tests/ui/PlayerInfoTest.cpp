// The currency bar: counts over one second of fixed steps whatever the frame time, coin icons fly
// for gains with a start position (one per 0.1 s, none in the last half second), restarts chain
// from the number shown, and a hidden bar shows the stored totals again.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "ui/CoinAnimation.h"
#include "ui/PlayerInfoCurrency.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {

class CurrencyBar : public UiFixture {
 protected:
  PlayerInfoItem* Bar() { return UIManager::CreatPlayerInfoItem(manager().m_RootWindow.get()); }
  static int Shown(const Ref<PlayerInfoCurrency>& c) { return std::stoi(c->Label_Num->text()); }
  // Steps frames until the count settles, noting the numbers shown and every flying icon.
  struct Run {
    std::vector<int> shown;
    std::set<std::uint64_t> flights;
    int framesToSettle = 0;
    int lastFlightFrame = 0;
  };
  Run Watch(const Ref<PlayerInfoCurrency>& c, int frames) {
    Run run;
    for (int f = 1; f <= frames; ++f) {
      Step(1);
      run.shown.push_back(Shown(c));
      if (!run.framesToSettle && !c->Co_AddAnime) run.framesToSettle = f;
      for (CoinAnimation* coin : FindObjectsOfType<CoinAnimation>()) {
        run.flights.insert(coin->InstanceId());
        run.lastFlightFrame = f;
      }
    }
    return run;
  }
};

struct CountRow {
  const char* name;
  int start, change;
  bool withPosition;
  double dt;
  int flights;
};

}  // namespace

TEST_F(CurrencyBar, CountsOverFixedStepsWithFlightsForGains) {
  const std::vector<CountRow> rows = {
      {"gain from a star", 100, 500, true, 1.0 / 16.0, 5},
      {"gain at 60 frames a second", 100, 500, true, 1.0 / 60.0, 5},
      {"gain without a start", 100, 500, false, 1.0 / 16.0, 0},
      {"payment", 600, -500, true, 1.0 / 16.0, 0},
  };
  for (const CountRow& r : rows) {
    SCOPED_TRACE(r.name);
    dt_ = r.dt;
    Fresh();
    GameData::SetCoin(r.start);
    PlayerInfoItem* bar = Bar();
    Step(1);
    Ref<PlayerInfoCurrency> coin = bar->Cur_Coin;
    ASSERT_EQ(Shown(coin), r.start);
    const std::optional<Vector3> from =
        r.withPosition ? std::optional<Vector3>(Vector3(0, -300, 0)) : std::nullopt;
    GameData::SetCoin(r.change, from);
    const int target = r.start + r.change;
    // The count starts in the same call: the first step already shows the start number.
    EXPECT_EQ(Shown(coin), r.start);
    Run run = Watch(coin, 70);
    // One second of 0.02 s fixed steps is about 50 frames at any frame rate.
    EXPECT_GE(run.framesToSettle, 50);
    EXPECT_LE(run.framesToSettle, 52);
    EXPECT_EQ(run.shown.back(), target);
    EXPECT_NEAR(run.shown[24], r.start + r.change / 2, 12);
    for (std::size_t i = 1; i < run.shown.size(); ++i) {
      if (r.change > 0) {
        EXPECT_GE(run.shown[i], run.shown[i - 1]);
      } else {
        EXPECT_LE(run.shown[i], run.shown[i - 1]);
      }
    }
    // One icon per 0.1 s while more than the flight time is left: about five, the float steps may
    // let a sixth start on the half-second mark.
    EXPECT_GE(static_cast<int>(run.flights.size()), r.flights);
    EXPECT_LE(static_cast<int>(run.flights.size()), r.flights ? r.flights + 1 : 0);
    // The last icon arrives about when the count ends.
    if (r.flights) {
      EXPECT_NEAR(run.lastFlightFrame, run.framesToSettle, 4);
    }
    EXPECT_TRUE(FindObjectsOfType<CoinAnimation>().empty());
  }
}

TEST_F(CurrencyBar, QuickChangesChainAndHiddenBarsCatchUp) {
  GameData::SetCoin(100);
  PlayerInfoItem* a = Bar();
  PlayerInfoItem* b = Bar();
  Step(1);
  GameData::SetCoin(1000);
  Step(15);  // 0.3 s of fixed steps
  const int midway = std::stoi(a->Cur_Coin->Label_Num->text());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 1100);
  EXPECT_EQ(b->Cur_Coin->Label_Num->text(), a->Cur_Coin->Label_Num->text());
  // The second gain counts on from the number on screen.
  GameData::SetCoin(1000);
  Step(1);
  EXPECT_GE(std::stoi(a->Cur_Coin->Label_Num->text()), midway);
  // A hidden bar misses the changes and shows the stored totals once shown again.
  b->gameObject().SetActive(false);
  GameData::SetDiamond(40);
  GameData::SetVideoTicket(3);
  Step(60);
  EXPECT_EQ(a->Cur_Coin->Label_Num->text(), "2100");
  EXPECT_EQ(a->Cur_Diamond->Label_Num->text(), "40");
  EXPECT_EQ(b->Cur_Diamond->Label_Num->text(), "0");
  b->gameObject().SetActive(true);
  EXPECT_EQ(b->Cur_Coin->Label_Num->text(), "2100");
  EXPECT_EQ(b->Cur_Diamond->Label_Num->text(), "40");
  EXPECT_EQ(b->Cur_VideoTicket->Label_Num->text(), "3");
  // A counter that is not active takes the number at once.
  a->Cur_Coin->gameObject().SetActive(false);
  GameData::SetCoin(-100);
  EXPECT_EQ(a->Cur_Coin->Label_Num->text(), "2000");
}

TEST_F(CurrencyBar, FlyingIconGoesWithItsWindow) {
  PlayerInfoItem* bar = Bar();
  Step(1);
  GameData::SetCoin(50, Vector3(0, -300, 0));
  Step(2);
  ASSERT_FALSE(FindObjectsOfType<CoinAnimation>().empty());
  Ref<CoinAnimation> icon(FindObjectsOfType<CoinAnimation>().front());
  // The icon flies towards the counter's icon within the bar's flight layer.
  EXPECT_EQ(icon->transform().parent(), bar->Root_CoinAnime.get());
  bar->gameObject().SetActive(false);
  Step(1);
  EXPECT_FALSE(icon);
  EXPECT_TRUE(FindObjectsOfType<CoinAnimation>(true).size() == 3u);  // the three inactive templates
}
