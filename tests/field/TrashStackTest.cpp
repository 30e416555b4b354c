// Trash stacks: the finishing piece pays once (diamonds, tracking, the reel with the same amount),
// releases its models and hides the stack; the diamonds vanish one after another over half a
// second, a lone diamond at once. The shaking piece stays put until it is given a target.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "field/TrashStackUnit.h"
#include "field/TrashUnit.h"
#include "state/GameData.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIDiamondDouble.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Builds its stacks by hand on level 5. The windows are added because the finishing piece opens
// the reel through the UIManager.
class Stacks : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    AddWindows();
    level_ = AddLevel(5);
    Step();
  }
  // The root stands at (2, 0, 3) and the gems sit at local (i, 1, 0), so each gem has world z 3 as
  // long as its world placement survives detaching. The single "Mat" stands for the trash models.
  // Tests adjust diamondNum or finishNum on the returned stack before their next Step().
  TrashStackUnit* MakeStack(int diamonds) {
    SceneObject* root = SceneObject::Create("Stack");
    root->transform().SetPosition(Vector3(2, 0, 3));
    auto* stack = root->AddComponent<TrashStackUnit>();
    for (int i = 0; i < diamonds; ++i) {
      SceneObject* gem = SceneObject::Create("Diamond" + std::to_string(i), &root->transform());
      gem->transform().SetLocalPosition(Vector3(static_cast<float>(i), 1, 0));
      stack->diamondObj.emplace_back(gem);
    }
    SceneObject* mat = SceneObject::Create("Mat", &root->transform());
    stack->trashes.emplace_back(mat);
    return stack;
  }
  // Counts by activeSelf, so a hidden parent does not make a gem count as gone; the gem itself has
  // to be switched off.
  static int Shown(const TrashStackUnit& s) {
    int n = 0;
    for (const auto& d : s.diamondObj) n += d->activeSelf() ? 1 : 0;
    return n;
  }
  GameManager* level_ = nullptr;
};

}  // namespace

TEST_F(Stacks, TheFinishingPiecePaysOnceAndOpensTheReel) {
  TrashStackUnit* stack = MakeStack(3);
  stack->diamondNum = 4;
  Step();
  const int before = GameData::GetDiamond();
  // The test leaves finishNum at its default, which is ten here: nine reports pay nothing and the
  // tenth pays.
  for (int i = 0; i < 9; ++i) stack->RemoveTrash();
  EXPECT_FALSE(stack->b_IsGet);
  EXPECT_EQ(GameData::GetDiamond(), before);
  stack->RemoveTrash();
  EXPECT_TRUE(stack->b_IsGet);
  EXPECT_EQ(GameData::GetDiamond(), before + 4);
  EXPECT_FALSE(stack->gameObject().activeSelf());
  // Hiding the stack would hide its children with it, so the gems and the mat must have been moved
  // to the scene root first. World z stays 3, the root's own z, instead of falling back to the
  // local 0.
  for (const auto& d : stack->diamondObj) {
    EXPECT_EQ(d->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(d->transform().position().z, 3.0f) << "world placement kept";
  }
  EXPECT_EQ(stack->trashes[0]->transform().parent(), nullptr);
  auto tracked = Tracked("getDiamond");
  ASSERT_EQ(tracked.size(), 1u);
  // The event carries the amount paid first and the balance after the payment third. The amount is
  // diamondNum, 4, and not the three gem models.
  EXPECT_EQ(Param<int>(tracked[0], 0), 4);
  EXPECT_EQ(Param<int>(tracked[0], 1), 8);
  EXPECT_EQ(Param<int>(tracked[0], 2), before + 4);
  auto* reel = UIManager::Instance()->GetOpenWindow<UIDiamondDouble>(EUIName::DiamondDouble);
  ASSERT_NE(reel, nullptr);
  EXPECT_EQ(reel->startDiamond, 4);
  EXPECT_EQ(reel->nowSource, UIDiamondDouble::ESource::TrashStack);

  stack->RemoveTrash();  // an eleventh report changes nothing visible
  Step();
  EXPECT_EQ(stack->totalNum, 11);
  EXPECT_EQ(GameData::GetDiamond(), before + 4);
  EXPECT_EQ(Tracked("getDiamond").size(), 1u);
}

TEST_F(Stacks, DiamondsVanishOneAfterAnotherOverHalfASecond) {
  TrashStackUnit* stack = MakeStack(3);
  stack->finishNum = 1;
  Step();
  stack->RemoveTrash();
  // Hosted by the level manager, the show goes on with the stack hidden.
  std::vector<int> shown{Shown(*stack)};
  // Forty frames at 60 a second are about 0.67 s, enough for the half second of the show plus some
  // slack.
  for (int i = 0; i < 40; ++i) {
    Step();
    shown.push_back(Shown(*stack));
  }
  EXPECT_EQ(shown.front(), 3 - 1) << "the first diamond goes in the first frame";
  EXPECT_EQ(shown.back(), 0);
  // Read backwards the counts must rise or stay level, so read forwards they never go up. Together
  // with the 1 looked for next, this gives 2, 1, 0 and rules out a jump from 2 to 0.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "one after another, none comes back";
  EXPECT_NE(std::find(shown.begin(), shown.end(), 1), shown.end()) << "the middle one goes on its own";

  TrashStackUnit* lone = MakeStack(1);
  lone->finishNum = 1;
  Step();
  lone->RemoveTrash();
  EXPECT_EQ(Shown(*lone), 0);
}

TEST_F(Stacks, ShakingPieceIsIdleUntilGivenATargetThenHomesIn) {
  SceneObject* o = SceneObject::Create("Piece");
  auto* unit = o->AddComponent<TrashUnit>();
  SceneObject* target = SceneObject::Create("Target");
  target->transform().SetPosition(Vector3(0, 0, 10));
  Step(30);
  // Thirty frames without a target must leave the piece exactly at the origin, hence the
  // comparison without a tolerance.
  EXPECT_EQ(o->transform().position(), Vector3::zero);
  unit->shakeSpeed = 0.0f;  // no jitter, so the homing shows alone
  unit->moveSpeed = 2.0f;
  unit->ShakeToTarget(&target->transform());
  // One second at 2 units a second covers 2 of the 10 units to the target.
  Step(60);
  EXPECT_NEAR(o->transform().position().z, 2.0f, 0.05f);
  EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-4f);
}
