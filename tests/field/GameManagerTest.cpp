// The level in play: stars at 40, 70 and 98 per cent in single precision (several at once on a
// small level), pickup rows, the snapshot kept over a focus loss and restored into a fresh level
// (damaged values ignored), and boosters running out together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "state/LevelConfig.h"
#include "tests/field/FieldFixture.h"

using engine::Vector3;

namespace {

// The manager gets its trash root after it is added to the object, so counting the pieces and
// restoring a snapshot happen in the frame stepped after AddLevel, not before it.
class Level : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Snapshot");
    config_->Index = 0;
  }
  // "call:stars" for every call that raised stars, e.g. "2:2,3".
  static std::string Collect(GameManager* level, int calls) {
    std::string log, raised;
    level->OnGetStar.Add([&](int star) {
      if (!raised.empty()) raised.push_back(',');
      raised.append(std::to_string(star));
    });
    for (int i = 1; i <= calls; ++i) {
      raised.clear();
      level->AddTrashSuckNum();
      if (!raised.empty()) log += std::to_string(i) + ":" + raised + " ";
    }
    return log;
  }
  LevelConfig* config_ = nullptr;
};

}  // namespace

TEST_F(Level, StarsAtTheirSharesInSinglePrecision) {
  struct Case {
    int pieces;
    const char* stars;
  } cases[] = {
      {2, "1:1 2:2,3 "},         // one piece raises two stars, in order
      {3, "2:1 3:2,3 "},         //
      {10, "4:1 7:2 10:3 "},     // 7 of 10 is exactly 0.7f
      {50, "20:1 35:2 49:3 "},   // 49 of 50 is exactly 0.98f
      {0, ""},                   // no trash, no star
  };
  for (const Case& c : cases) {
    GameManager* level = AddLevel(c.pieces, config_);
    Step();
    // At least three calls are made, so the empty level is really asked to count a piece, and the
    // level of two gets one call past its total, which must raise nothing.
    EXPECT_EQ(Collect(level, std::max(c.pieces, 3)), c.stars) << c.pieces << " pieces";
    EXPECT_EQ(level->NowStar, c.pieces ? 3 : 0);
    if (!c.pieces) {
      // With no pieces the share would be 0/0, so it has to come out as zero and not as NaN.
      EXPECT_EQ(level->LevelRatio(), 0.0f);
    }
    engine::Destroy(&level->gameObject());
    Step();
  }
}

TEST_F(Level, PermanentPickupRowsAreSkippedButUsedUp) {
  // Both rows ask for 0.1 and each call on ten pieces adds 0.1, yet a call uses up one row: the
  // first takes the permanent booster's row without a pickup, the second spawns the sale, and the
  // third finds no row left.
  config_->Props = {{0.1f, {"Configs/Props/Props_Power"}}, {0.1f, {"Configs/Props/Props_Sale"}}};
  GameManager* level = AddLevel(10, config_);
  Step();
  auto sales = [] {
    int n = 0;
    for (auto* o : engine::SceneObject::FindGameObjectsWithTag("Untagged"))
      if (o->name().rfind("Props_Sale", 0) == 0) ++n;
    return n;
  };
  level->AddTrashSuckNum();
  EXPECT_EQ(level->PropsIndex, 1);
  EXPECT_EQ(sales(), 0);
  level->AddTrashSuckNum();
  EXPECT_EQ(level->PropsIndex, 2);
  EXPECT_EQ(sales(), 1);
  level->AddTrashSuckNum();
  EXPECT_EQ(sales(), 1);
}

TEST_F(Level, SnapshotSurvivesAFocusLossAndRestoresIntoAFreshLevel) {
  Floor();
  GameManager* level = AddLevel(50, config_);
  Step();
  engine::Transform* trash = level->RootTrash.get();
  trash->GetChild(1)->SetPosition(Vector3(3, 0.15f, 4));
  trash->GetChild(1)->SetEulerAngles(Vector3(0, 90, 0));
  // Pieces 10 to 49 are hidden and counted as collected; 40 of 50 is 0.8, which holds two stars
  // and falls short of 0.98.
  for (int i = 10; i < 50; ++i) {
    trash->GetChild(i)->gameObject().SetActive(false);
    level->AddTrashSuckNum();
  }
  // Losing focus writes the snapshot, so it must come before the level is destroyed.
  engine().SetApplicationFocus(false);
  Step();
  engine().SetApplicationFocus(true);
  engine::Destroy(&level->gameObject());
  Step();

  int raised = 0;
  GameManager* fresh = AddLevel(50, config_);
  fresh->OnGetStar.Add([&](int) { ++raised; });
  Step();
  EXPECT_EQ(fresh->TrashMaxNum, 50);
  EXPECT_EQ(fresh->TrashSuckNum, 40);
  EXPECT_EQ(fresh->NowStar, 2);  // 0.8: no events for stars already held
  EXPECT_EQ(raised, 0);
  engine::Transform* restored = fresh->RootTrash.get();
  EXPECT_NEAR((restored->GetChild(1)->position() - Vector3(3, 0.15f, 4)).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(restored->GetChild(1)->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(restored->GetChild(9)->gameObject().activeSelf());
  EXPECT_FALSE(restored->GetChild(10)->gameObject().activeSelf());
  // A restored play is no new play.
  EXPECT_EQ(LevelDataManager::Instance()->GetLevelPlayTimes(0), 1);
}

TEST_F(Level, DamagedSnapshotValuesAreIgnored) {
  // 1e39 is beyond the largest float, about 3.4e38, so it turns infinite in single precision. One
  // piece has it in its position, the other in an angle.
  engine::Prefs::SetString(
      "LevelMaxPlayData",
      R"({"RootName":"Trash","LevelKey":0,"List_Objects":[)"
      R"({"name":"Trash_0","position":{"x":1e39,"y":0.15,"z":2},"eulerAngles":{"x":0,"y":45,"z":0}},)"
      R"({"name":"Trash_1","position":{"x":7,"y":0.15,"z":8},"eulerAngles":{"x":0,"y":-1e39,"z":0}}]})");
  GameManager* level = AddLevel(3, config_);
  const Vector3 authored = level->RootTrash->GetChild(0)->position();
  Step();
  engine::Transform* trash = level->RootTrash.get();
  for (int i = 0; i < 2; ++i) {
    const Vector3 p = trash->GetChild(i)->position();
    EXPECT_TRUE(std::isfinite(p.x)) << i;
    EXPECT_TRUE(std::isfinite(p.y)) << i;
    EXPECT_TRUE(std::isfinite(p.z)) << i;
    EXPECT_TRUE(trash->GetChild(i)->gameObject().activeSelf()) << i;
  }
  // Each value is judged apart: the first piece keeps its built position but takes the saved 45
  // degrees, and the second takes its saved position although its angle is damaged.
  EXPECT_EQ(trash->GetChild(0)->position(), authored);
  EXPECT_NEAR(trash->GetChild(0)->eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(trash->GetChild(1)->position(), Vector3(7, 0.15f, 8));
  // A piece missing from the saved list comes back as collected, which is why the count is 1.
  EXPECT_FALSE(trash->GetChild(2)->gameObject().activeSelf());
  EXPECT_EQ(level->TrashSuckNum, 1);
}

TEST_F(Level, BoostersEndingInTheSameFrame) {
  GameManager* level = AddLevel(1, config_);
  Step();
  std::string log;
  level->OnBoosterSetState.Add([&](std::string key, std::optional<GameManager::BoosterProps> b) {
    log.append(key).append(":");
    log.append(b ? std::to_string(static_cast<int>(std::lround(b->time))) : std::string("end")).append(" ");
  });
  level->AddBooster("Props_Safe", 1.0f);
  level->AddBooster("Props_BlackHole", 1.0f);
  level->AddBooster("Props_Drone", 1.0f);
  level->AddBooster("Props_Sale", 1.0f);
  level->AddBooster("Props_Sale", 1.0f);  // extends the running one
  EXPECT_EQ(log, "Props_Safe:1 Props_BlackHole:1 Props_Drone:1 Props_Sale:1 Props_Sale:2 ");
  log.clear();
  // 61 frames are about 1.017 s: enough to end the boosters of 1 s, while the sale, extended to 2
  // s, has about 0.98 s left.
  Step(61);
  // Both timed boosters ran out together; the permanent one ends without an event.
  EXPECT_EQ(log, "Props_Safe:end Props_BlackHole:end ");
  ASSERT_EQ(level->List_Booster.size(), 1u);
  log.clear();
  level->AddAllBoosterTime("Props_Sale", 30.0f);
  // 0.98 + 30 rounds to 31, and the single entry shows that the named booster is extended once.
  EXPECT_EQ(log, "Props_Sale:31 ");
  EXPECT_EQ(level->List_Booster.size(), 1u);
  log.clear();
  engine::Destroy(&level->gameObject());
  Step();
  EXPECT_EQ(log, "Props_Sale:end ");
}
