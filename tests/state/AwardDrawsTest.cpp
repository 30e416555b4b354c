// The weighted award draws (the ordering and the pool draw) over many seeded draws, and the
// screen-shape test for tall notched phones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "state/AwardConfig.h"
#include "state/TUtility.h"
#include "support/EngineFixture.h"

namespace {

// Repeats seeded draws and checks two kinds of property: exact rules that hold for each draw, and
// frequencies with wide margins. SetUp starts the engine and then fixes the seed, so the frequency
// checks see the same sequence on each run. Awards builds the input lists and keeps ownership,
// handing out raw pointers that the tests compare by identity.
class AwardDraws : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0);
    engine::Random::InitState(7);
  }
  // Awards with these weights, owned by the fixture.
  std::vector<AwardConfig*> Awards(std::initializer_list<int> weights) {
    std::vector<AwardConfig*> out;
    for (int w : weights) {
      // Each award has its own heap object, so pointers from an earlier call stay valid when
      // owned_ grows.
      owned_.push_back(std::make_unique<AwardConfig>());
      owned_.back()->Weight = w;
      out.push_back(owned_.back().get());
    }
    return out;
  }
  std::vector<std::unique_ptr<AwardConfig>> owned_;
};

}  // namespace

TEST_F(AwardDraws, TheOrderingHoldsEveryAwardOnceAndFavoursTheHeavy) {
  const std::vector<AwardConfig*> awards = Awards({0, 9, 1});
  int heavyFirst = 0;
  for (int i = 0; i < 1000; ++i) {
    const auto scores = TUtility::CaculatWeight(awards);
    ASSERT_EQ(scores.size(), 3u);
    std::vector<int> indices;
    for (auto [index, score] : scores) indices.push_back(index);
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    // The comparison is strict, so equal scores may stand in either order.
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end(), [](auto& a, auto& b) { return a.second > b.second; }));
    // A score is a draw below 1 + the weights' sum, times weight + 1.
    for (auto [index, score] : scores) {
      // With weight 9 a draw of 4 scores 40: 40 % 10 is 0 and 40 / 10 gives back 4, below 1 + 0 +
      // 9 + 1 = 11.
      const int weight = awards[static_cast<std::size_t>(index)]->Weight;
      EXPECT_EQ(score % (weight + 1), 0);
      EXPECT_LT(score / (weight + 1), 11);
    }
    heavyFirst += TUtility::GetAwardIndexByWeight(awards) == 1;
  }
  // A draw of 3 or more wins outright for weight 9: 3 * 10 = 30 beats the others' best, 10 * 2 =
  // 20 and 10 * 1 = 10.
  EXPECT_GT(heavyFirst, 700);

  // The helpers over the ordering: the first n, all of them, none for n <= 0.
  const auto two = TUtility::GetRandomAwardByWeight(awards, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  EXPECT_TRUE(TUtility::GetRandomAwardByWeight(awards, 0).empty());
  EXPECT_TRUE(TUtility::GetRandomAwardByWeight(awards, -1).empty());
  auto all = TUtility::GetSortAwardByWeight(awards);
  // The order is random, so both lists are sorted by address and compared as sets.
  std::sort(all.begin(), all.end());
  auto sorted = awards;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(all, sorted);
  EXPECT_NE(TUtility::GetAwardConfigByWeight(awards), nullptr);
  EXPECT_EQ(TUtility::GetAwardConfigByWeight({}), nullptr);
}

TEST_F(AwardDraws, ThePoolDrawFollowsTheWeightsAndSkipsTheIgnored) {
  const std::vector<AwardConfig*> awards = Awards({3, 1, 0});
  int first = 0;
  for (int i = 0; i < 2000; ++i) {
    AwardConfig* a = TUtility::GetRandomAwardByMulti(awards, nullptr);
    ASSERT_NE(a, awards[2]) << "a weightless award was drawn";
    first += a == awards[0];
  }
  // The expected share is 3 / (3 + 1) = 0.75; over 2000 draws the tolerance is about five standard
  // deviations.
  EXPECT_NEAR(first / 2000.0, 0.75, 0.05);
  const std::vector<AwardConfig*> ignore = {awards[0]};
  // With the first ignored and the third weightless, one candidate is left, so each draw is
  // certain.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, &ignore), awards[1]);
  // Nothing left to draw: no award, and no endless redraw.
  const std::vector<AwardConfig*> everything = {awards[0], awards[1]};
  EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, &everything), nullptr);
  EXPECT_EQ(TUtility::GetRandomAwardByMulti(Awards({0, 0}), nullptr), nullptr);
}

TEST_F(AwardDraws, TallNotchedScreensByTheirSidesRatio) {
  struct Case {
    int w, h;
    bool tall;
  } cases[] = {{1080, 2340, true}, {2340, 1080, true}, {1125, 2436, true}, {1080, 1920, false},
               {750, 1334, false}, {1440, 2880, true}, {1440, 2560, false}, {0, 0, false}};
  // Long side over short decides, whichever way the screen is held: 2340 / 1080 is about 2.17 and
  // tall, 2880 / 1440 is exactly 2 and tall, 1920 / 1080 is about 1.78 and not. A 0 x 0 screen has
  // to give false.
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(TUtility::IsIphoneXSeries(), c.tall) << c.w << "x" << c.h;
  }
  // Keeps the last case's 0 x 0 from staying behind as the screen size.
  engine::Screen::SetSize(720, 1280);
}
