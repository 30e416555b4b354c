// Suction: which pieces the trigger takes by tag and bonus-door state, pieces it must leave alone,
// what consuming a piece pays, the pull and the shake, the black-hole count with its grace time,
// the gold label's throttle, the wind spin of short tables, letting go of caught pieces, and the
// upgrades taking effect on the vacuum in hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/anim/MeshBendEffect.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animation.h"
#include "field/BagUnit.h"
#include "field/RoleUnit.h"
#include "field/TrashStackUnit.h"
#include "field/VacuumUnit.h"
#include "field/VideoDoorUnit.h"
#include "state/GameData.h"
#include "ui/UpgradeItem.h"
#include "state/VacuumConfig.h"
#include "tests/field/FieldFixture.h"

using engine::Collider;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Clean mode is switched on before the vacuum is fetched from the player. Levels and windows are
// left to the tests that need them. If the vacuum is missing, the fatal failure in SetUp keeps the
// test body from running on a null pointer.
class Suction : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    AddInput();
    Floor();
    player_ = AddPlayer();
    Step();
    player_->SetCleanMode(true);
    vacuum_ = player_->m_Vacuum.get();
    ASSERT_NE(vacuum_, nullptr);
  }

  static Collider& Col(SceneObject* o) { return *o->GetComponent<Collider>(); }
  // Compares collider addresses. A piece can be on the suck list and the wait list at the same
  // time, so the two are asked about separately.
  bool Sucked(SceneObject* o) const {
    return std::any_of(vacuum_->ListTrashSuck.begin(), vacuum_->ListTrashSuck.end(),
                       [&](auto& r) { return r.get() == o->GetComponent<Collider>(); });
  }
  bool Waiting(SceneObject* o) const {
    return std::any_of(vacuum_->ListTrashWait.begin(), vacuum_->ListTrashWait.end(),
                       [&](auto& r) { return r.get() == o->GetComponent<Collider>(); });
  }
  // Read from the centre point on each call, so the result follows the player and the vacuum when
  // they move.
  Vector3 Nozzle() const { return vacuum_->centerPoint->position(); }
  Vector3 Ahead() const { return vacuum_->centerPoint->forward(); }
  // Catching a piece changes its trigger flag, its gravity and its bend mode; a piece counts as
  // let go when all three are back. It must have a collider, a body and a bender, since none is
  // checked for null.
  static bool LooseBody(SceneObject* o) {
    return !Col(o).isTrigger() && o->GetComponent<engine::Rigidbody>()->useGravity() &&
           o->GetComponent<engine::MeshBender>()->updateMode() == engine::BendUpdateMode::Stop;
  }

  PlayerController* player_ = nullptr;
  VacuumUnit* vacuum_ = nullptr;
};

}  // namespace

TEST_F(Suction, RoutingByTagAndBonusDoor) {
  enum Door { NoDoor, Closed, Open };
  // Gold is the one tag here that depends on the door: without a door or with a closed one it
  // stays put. Untagged trash is taken even while the door is closed.
  struct Case {
    const char* tag;
    Door door;
    bool sucked;
  } cases[] = {
      {"Untagged", NoDoor, true}, {"TrashStack", NoDoor, true}, {"Gold", NoDoor, false},
      {"Gold", Closed, false},    {"Gold", Open, true},         {"Untagged", Closed, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SceneObject* gate = nullptr;
    if (c.door != NoDoor) {
      gate = SceneObject::Create("VideoDoor");
      auto* unit = gate->AddComponent<VideoDoorUnit>();
      if (c.door == Open) unit->DoOpen();
    }
    // Placed far from the nozzle, so that the direct handler calls below decide what happens to
    // it.
    SceneObject* piece = Piece("P" + std::to_string(n++), Vector3(50, 0.15f, 50), 1, c.tag);
    vacuum_->OnTriggerEnter(Col(piece));
    EXPECT_EQ(Sucked(piece), c.sucked) << c.tag << " door " << c.door;
    EXPECT_FALSE(Waiting(piece)) << c.tag;
    EXPECT_EQ(Col(piece).isTrigger(), c.sucked) << c.tag;
    if (c.sucked) {
      EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->useGravity());
      // Caught again while being sucked: it waits.
      vacuum_->OnTriggerEnter(Col(piece));
      EXPECT_TRUE(Waiting(piece)) << c.tag;
    }
    // The vacuum and the door state must not leak into the next row. Destroying takes effect with
    // the step, so a door left over from this row would otherwise still be found.
    vacuum_->ReleaseAllTrash();
    if (gate) engine::Destroy(gate);
    Step();
  }

  // Off the trash layer, or without a body: ignored.
  SceneObject* wall = Piece("Wall", Vector3(50, 0.15f, 50));
  wall->SetLayer(engine::LayerMask::NameToLayer("Wall"));
  vacuum_->OnTriggerEnter(Col(wall));
  SceneObject* loose = Piece("Loose", Vector3(52, 0.15f, 50));
  // The body is gone only after the step, so the contact has to come after it.
  engine::Destroy(loose->GetComponent<engine::Rigidbody>());
  Step();
  vacuum_->OnTriggerEnter(Col(loose));
  EXPECT_TRUE(vacuum_->ListTrashSuck.empty());
  EXPECT_TRUE(vacuum_->ListTrashWait.empty());
}

TEST_F(Suction, PiecesAlreadyBentOrWithoutBendingAreLeftAlone) {
  SceneObject* bent = Piece("Bent", Vector3(50, 0.15f, 50));
  // Automatic mode marks a piece whose bender is already in use. Taking it over would end with the
  // vacuum switching off a bend it did not start.
  bent->GetComponent<engine::MeshBender>()->SetUpdateMode(engine::BendUpdateMode::Automatic);
  SceneObject* plain = Piece("Plain", Vector3(52, 0.15f, 50), 1, "Untagged", nullptr, /*bender=*/false);
  for (SceneObject* p : {bent, plain}) {
    // A refused piece must be turned down before anything about it changes, so its trigger flag
    // and gravity are checked as well as the lists.
    vacuum_->OnTriggerEnter(Col(p));
    EXPECT_FALSE(Sucked(p)) << p->name();
    EXPECT_FALSE(Waiting(p)) << p->name();
    EXPECT_FALSE(Col(p).isTrigger()) << p->name();
    EXPECT_TRUE(p->GetComponent<engine::Rigidbody>()->useGravity()) << p->name();
  }
  EXPECT_FALSE(bent->GetComponent<engine::MeshBender>()->HasEffect(vacuum_->bendEffect.get()));
}

TEST_F(Suction, ConsumingAPiecePastTheNozzle) {
  GameManager* level = AddLevel(10);
  SceneObject* gate = SceneObject::Create("VideoDoor");
  gate->AddComponent<VideoDoorUnit>()->DoOpen();
  auto* stack = SceneObject::Create("Stack")->AddComponent<TrashStackUnit>();
  Step();
  // bag, counted, coins and stack are the gains expected from one piece. Plain trash fills the bag
  // and counts for the level, a stack piece fills the bag and reports to its stack, and gold pays
  // coins equal to its weight without entering the bag.
  struct Case {
    const char* tag;
    int weight;
    float bag;
    int counted;
    int coins;
    int stack;
  } cases[] = {{"Untagged", 3, 3, 1, 0, 0}, {"TrashStack", 2, 2, 0, 0, 1}, {"Gold", 2, 0, 0, 2, 0}};
  int n = 0;
  for (const Case& c : cases) {
    const float bag = player_->TotalSuckMass;
    // The totals carry on from row to row, so each row compares with what it found at its start.
    const int counted = level->TrashSuckNum, coins = GameData::GetCoin(), removed = stack->totalNum;
    // Starting 0.2 behind the nozzle puts the piece past the point where it is consumed. All
    // pieces hang under the stack, which shows that the tag and not the parent decides whether the
    // stack is told.
    SceneObject* piece = Piece("C" + std::to_string(n++), Nozzle() - Ahead() * 0.2f, c.weight, c.tag, &stack->transform());
    vacuum_->OnTriggerEnter(Col(piece));
    ASSERT_TRUE(Sucked(piece)) << c.tag;
    // Entering catches the piece; the first stay after it is what consumes it.
    vacuum_->OnTriggerStay(Col(piece));
    EXPECT_FALSE(piece->activeSelf()) << c.tag;
    EXPECT_FALSE(Sucked(piece)) << c.tag;
    // A consumed piece is switched off, not destroyed, and its physics and bending must be reset
    // as if it had been released.
    EXPECT_TRUE(LooseBody(piece)) << c.tag;
    EXPECT_EQ(player_->TotalSuckMass - bag, c.bag) << c.tag;
    EXPECT_EQ(level->TrashSuckNum - counted, c.counted) << c.tag;
    EXPECT_EQ(GameData::GetCoin() - coins, c.coins) << c.tag;
    EXPECT_EQ(stack->totalNum - removed, c.stack) << c.tag;
  }
}

TEST_F(Suction, NearPiecesArePulledAndFarOnesShake) {
  // The near piece lies 1.5 ahead of the nozzle and the far one 3.2 ahead and well to the side.
  // Both are caught, and distance alone decides which is pulled.
  SceneObject* near = Piece("Near", Nozzle() + Ahead() * 1.5f + Vector3(0, 0.5f, 0));
  SceneObject* far = Piece("Far", Nozzle() + Ahead() * 3.2f + Vector3(1.5f, 0.5f, 0));
  vacuum_->OnTriggerEnter(Col(near));
  vacuum_->OnTriggerEnter(Col(far));
  // No physics step runs before the next look at the far piece, so any movement comes straight
  // from the stay handler.
  const Vector3 farAt = far->transform().position();
  vacuum_->OnTriggerStay(Col(near));
  vacuum_->OnTriggerStay(Col(far));
  EXPECT_TRUE(near->activeSelf());
  // The shake moves the piece by at most the shake speed over one step, across the nozzle's axis.
  const Vector3 moved = far->transform().position() - farAt;
  EXPECT_LE(moved.magnitude(), 0.5f * engine::Time::deltaTime() + 1e-5f);
  EXPECT_NEAR(Vector3::Dot(moved, Ahead()), 0.0f, 1e-4f);
  // The pull is applied as a force, so the velocity shows up only after a physics step. With
  // gravity switched off for caught pieces nothing else bends its direction.
  engine::PhysicsSystem::Get().Simulate(0.02f);
  const Vector3 pull = near->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(Vector3::Dot(pull.normalized(), (Nozzle() - near->transform().position()).normalized()), 0.9f);
  // An acceleration of 100 over 0.02 s gives a speed of 2.
  EXPECT_NEAR(pull.magnitude(), 100.0f * 0.02f, 0.05f);
}

TEST_F(Suction, BlackHoleAfterFifteenSecondsWithShortPausesForgiven) {
  AddLevel(10);
  player_->SetInRoom(true);
  SceneObject* piece = Piece("Held", Vector3(50, 0.15f, 50));
  // One contact and then plain frames at 60 a second: suck(600) is ten seconds of holding the
  // piece.
  auto suck = [&](int frames) {
    vacuum_->OnTriggerEnter(Col(piece));
    Step(frames);
  };
  auto pause = [&](int frames) {
    vacuum_->OnTriggerExit(Col(piece));
    Step(frames);
  };
  struct Case {
    int gapFrames;
    bool spawnedAfterRest;
  } cases[] = {{174, true}, {186, false}};  // 2.9 s and 3.1 s
  // Ten seconds, a pause and 310 frames make about 15.2 s of suction. After 2.9 s of pause the
  // first ten seconds still count and the black hole appears. After 3.1 s the count has restarted
  // at 5.2 s, and another ten seconds are needed.
  for (const Case& c : cases) {
    vacuum_->lastPropsBlackHole = nullptr;
    // Set here so that the expected times do not depend on the vacuum's own setting or on the row
    // before.
    vacuum_->popPropsBlackHoleInterval = 15.0f;
    suck(600);
    pause(c.gapFrames);
    suck(310);
    EXPECT_EQ(static_cast<bool>(vacuum_->lastPropsBlackHole), c.spawnedAfterRest) << c.gapFrames;
    if (!c.spawnedAfterRest) {
      suck(600);
      EXPECT_TRUE(vacuum_->lastPropsBlackHole) << "a full 15 s after the reset";
    }
    // Four seconds are longer than the grace time, so the next row starts counting from zero.
    pause(240);
  }
}

TEST_F(Suction, GoldLabelsAtMostEveryFifthOfASecond) {
  UIManager* ui = AddWindows();
  AddLevel(1);
  SceneObject::Create("VideoDoor")->AddComponent<VideoDoorUnit>()->DoOpen();
  // Half a second passes first, so the first gold is not held back by the throttle.
  Step(30);
  auto consume = [&](int weight) {
    SceneObject* gold = Piece("Gold", Nozzle() - Ahead() * 0.2f, weight, "Gold");
    vacuum_->OnTriggerEnter(Col(gold));
    vacuum_->OnTriggerStay(Col(gold));
  };
  // Collects every text starting with "+", inactive ones included, in the order of the hierarchy.
  auto labels = [&] {
    std::vector<std::string> out;
    for (auto* t : ui->GetComponentsInChildren<engine::Text>(true))
      if (t->text().rfind("+", 0) == 0) out.push_back(t->text());
    return out;
  };
  consume(2);
  consume(3);  // within 0.2 s: only the running total grows
  EXPECT_EQ(labels(), std::vector<std::string>({"+2"}));
  Step(13);  // 0.217 s later
  consume(1);
  // The second label shows the running total, 2 + 3 + 1 = 6, so the 3 that came without a label is
  // not lost to the player's eye.
  EXPECT_EQ(labels(), std::vector<std::string>({"+2", "+6"}));
  EXPECT_EQ(GameManager::Instance()->suckGoldValue, 6);
}

// The spin runs from 30 on the first row to 360 on the last: 30 + 330 x level / (rows - 1). Level
// 2 of 5 rows gives 30 + 330 x 2 / 4 = 195. A table of one row has no span to divide by and must
// give 30.
TEST_F(Suction, WindSpinSpreadsOverTheRotateTable) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumConfig* model = data->Vacuum();
  ASSERT_NE(model, nullptr);
  struct Case {
    std::size_t rows;
    int level;
    float spin;
  } cases[] = {{5, 0, 30.0f}, {5, 4, 360.0f}, {5, 2, 195.0f}, {2, 1, 360.0f}, {1, 0, 30.0f}};
  for (const Case& c : cases) {
    // Resizing in place is enough, because the expected spin depends on the number of rows and the
    // level, not on what the rows hold.
    model->WindRotateLv.resize(c.rows);
    data->m_Data.Vacuum.WindRotateLv = c.level;
    vacuum_->UpdateWindRotate(false);
    EXPECT_FLOAT_EQ(vacuum_->rotateSpeed, c.spin) << c.rows << " rows, level " << c.level;
  }
}

TEST_F(Suction, CaughtPiecesAreLetGo) {
  // Each way of ending the suction must give the piece its gravity, solid collider and resting
  // bender back, whether the vacuum, the trigger or the piece itself caused it.
  struct Case {
    const char* what;
    std::function<void(SceneObject* piece)> end;
  } cases[] = {
      {"clean mode ends", [&](SceneObject*) { player_->SetCleanMode(false); }},
      {"the trigger root is switched off", [&](SceneObject*) { vacuum_->rootDetect->gameObject().SetActive(false); }},
      {"the piece leaves the trash layer", [&](SceneObject* p) { p->SetLayer(0); }},
      {"the vacuum is rebuilt", [&](SceneObject*) { player_->InitVacuum(false); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    // An earlier row may have ended clean mode or replaced the vacuum, so both are set up again
    // and the pointer is fetched anew.
    player_->SetCleanMode(true);
    vacuum_ = player_->m_Vacuum.get();
    SceneObject* held = Piece("H" + std::to_string(n), Vector3(50, 0.15f, 50));
    SceneObject* waiting = Piece("W" + std::to_string(n++), Vector3(52, 0.15f, 50));
    vacuum_->OnTriggerEnter(Col(held));
    // The second contact puts the same piece on the wait list too, so letting go has to clear both
    // lists.
    vacuum_->OnTriggerEnter(Col(held));
    ASSERT_TRUE(Sucked(held)) << c.what;
    ASSERT_TRUE(Waiting(held)) << c.what;
    vacuum_->OnTriggerEnter(Col(waiting));
    // Rebuilding may destroy this vacuum. The reference tells whether it is still there, and the
    // lists are read only in that case, since vacuum_ would otherwise point to a dead object.
    engine::Ref<VacuumUnit> old(vacuum_);
    c.end(held);
    Step(2);
    EXPECT_TRUE(LooseBody(held)) << c.what;
    if (old) {
      EXPECT_FALSE(Sucked(held)) << c.what;
      EXPECT_FALSE(Waiting(held)) << c.what;
    }
    // Checked apart from the bend mode: an effect left on the piece would still tie it to a vacuum
    // that has let go or is gone.
    EXPECT_TRUE(held->GetComponent<engine::MeshBender>()->m_Effects.empty()) << c.what;
  }
  // A piece swallowed elsewhere (set inactive) leaves the lists by the next frame.
  player_->SetCleanMode(true);
  vacuum_ = player_->m_Vacuum.get();
  SceneObject* gone = Piece("Gone", Vector3(54, 0.15f, 50));
  vacuum_->OnTriggerEnter(Col(gone));
  gone->SetActive(false);
  Step();
  EXPECT_TRUE(vacuum_->ListTrashSuck.empty());
  // The mass must drop with the list entry, or the vacuum would go on carrying a piece it no
  // longer holds.
  EXPECT_EQ(vacuum_->nowSuckMass, 0.0f);
}

TEST_F(Suction, AnUpgradeChangesTheLiveVacuumAtOnce) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  // How far ahead of the nozzle the wind reaches.
  auto swirl = [this] {
    // Fetched on every call because an upgrade replaces the wind object. Without a wind the reach
    // is 0, which the first assertion rejects.
    engine::SceneObject* wind = vacuum_->windObj.get();
    if (!wind) return 0.0f;
    float reach = 0.0f;
    for (engine::MeshFilter* part : wind->GetComponentsInChildren<engine::MeshFilter>())
      reach = std::max(reach, Vector3::Dot(part->transform().position() - wind->transform().position(),
                                           wind->transform().forward()));
    return reach;
  };
  auto popping = [this] { return vacuum_->rootAnim && vacuum_->rootAnim->isPlaying(); };
  const float wind = swirl();
  ASSERT_GT(wind, 0.0f);
  ASSERT_TRUE(UpgradeItem::Upgrade(UpgradeItem::EUpgrade::WindPower, 1));
  // The old wind is removed with this step; counting before it could still find two.
  Step();
  // The wind of the next level replaces the old one, and the vacuum pops.
  EXPECT_GT(swirl(), wind);
  int winds = 0;
  // Inactive objects are included, so an old wind that was merely hidden would also make the count
  // 2.
  for (engine::Transform* t : vacuum_->rootDetect->GetComponentsInChildren<engine::Transform>(true))
    winds += t->gameObject().name().rfind("Wind", 0) == 0;
  EXPECT_EQ(winds, 1);
  EXPECT_TRUE(popping());

  const float spin = vacuum_->rotateSpeed;
  // The pop from the wind upgrade may still be playing. Stopping it makes sure that the next one
  // was started by the spin upgrade.
  vacuum_->rootAnim->Stop();
  ASSERT_TRUE(UpgradeItem::Upgrade(UpgradeItem::EUpgrade::WindRotate, 1));
  // No frame has run since the upgrade, so the new speed must be set within the call.
  EXPECT_GT(vacuum_->rotateSpeed, spin);
  EXPECT_TRUE(popping());

  auto parts = [this] {
    int n = 0;
    for (auto& p : vacuum_->partsLv) n += p && p->activeSelf();
    return n;
  };
  const int shown = parts();
  ASSERT_TRUE(UpgradeItem::Upgrade(UpgradeItem::EUpgrade::Parts, 1));
  // One more part shows per upgrade until all are out; at the top the count stays at the size of
  // the list.
  EXPECT_EQ(parts(), std::min<int>(shown + 1, static_cast<int>(vacuum_->partsLv.size())));
  // The number shown is one above the saved number of parts, with the same upper limit.
  EXPECT_EQ(parts(), std::min<int>(data->VacuumPartsNum() + 1, static_cast<int>(vacuum_->partsLv.size())));

  // The bag pops on the role's back; the speed takes effect on the player.
  ASSERT_TRUE(UpgradeItem::Upgrade(UpgradeItem::EUpgrade::Bag, 1));
  BagUnit* bag = player_->m_Role->m_Bag.get();
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->AnimeRoot->IsPlaying("UpgradeScale"));
  const float speed = player_->maxSpeed;
  ASSERT_TRUE(UpgradeItem::Upgrade(UpgradeItem::EUpgrade::PlayerSpeed, 1));
  EXPECT_GT(player_->maxSpeed, speed);
  // The player's top speed is the upgraded speed plus what the pets add, so an upgrade must not
  // drop the pets' share.
  EXPECT_FLOAT_EQ(player_->maxSpeed, data->PlayerSpeed() + PetManager::Instance()->PetPlayerSpeed());
}

TEST_F(Suction, TheWindSpinsRoundTheSuctionAxisClearOfTheFloor) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumConfig* model = data->Vacuum();
  ASSERT_NE(model, nullptr);
  const int last = static_cast<int>(model->WindPowerLv.size()) - 1;
  ASSERT_GT(last, 0);
  // The unit box of a drawn part, by its primitive (half extents).
  auto extents = [](engine::PrimitiveType type) {
    return type == engine::PrimitiveType::Cylinder || type == engine::PrimitiveType::Capsule ? Vector3(0.5f, 1.0f, 0.5f)
                                                                                          : Vector3(0.5f, 0.5f, 0.5f);
  };
  // First, middle and last level; with a table of two the first is simply measured twice.
  for (int level : {0, last / 2, last}) {
    data->m_Data.Vacuum.WindPowerLv = level;
    vacuum_->UpdateWindPower(false);
    ASSERT_TRUE(vacuum_->windObj) << level;
    // Set after the wind is rebuilt, so that every level turns at the same known rate whatever the
    // saved spin level gives.
    vacuum_->rotateSpeed = 360.0f;
    const engine::Transform& axis = vacuum_->windObj->transform();
    // Origin and axis are taken once before the turning starts. They serve as the fixed line that
    // all later corners are measured against.
    const Vector3 origin = axis.position();
    const Vector3 along = axis.forward();
    float lowest = 1e9f, widest = 0.0f, swept = 0.0f;
    std::vector<Vector3> start;
    for (int frame = 0; frame <= 30; ++frame) {  // half a turn at 360 degrees a second
      std::size_t corner = 0;
      for (engine::MeshFilter* part : vacuum_->windObj->GetComponentsInChildren<engine::MeshFilter>()) {
        const Vector3 e = extents(part->primitive);
        // The three bits of i choose the sign on each axis: i = 5 is binary 101 and gives +x, -y,
        // +z. Eight values cover all corners of the box.
        for (int i = 0; i < 8; ++i) {
          const Vector3 p = part->transform().TransformPoint(
              Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z));
          lowest = std::min(lowest, p.y);
          const Vector3 off = p - origin;
          // Taking away the part that runs along the axis leaves the distance from it, so a wind
          // that is long but slim still passes.
          widest = std::max(widest, (off - along * Vector3::Dot(off, along)).magnitude());
          // Corners are numbered across all parts in the order they are visited, so each is
          // compared with its own place in frame 0. This needs the parts to stay the same and in
          // the same order for all frames.
          if (frame == 0) start.push_back(p);
          else swept = std::max(swept, Vector3::Distance(p, start[corner]));
          ++corner;
        }
      }
      // With no parts to measure, lowest and widest would keep their starting values and pass
      // their checks without proving anything.
      ASSERT_GT(corner, 0u) << level;
      // Stepping after measuring keeps frame 0 unturned; the last measurement comes after 30
      // steps, at 180 degrees.
      Step();
    }
    EXPECT_GT(lowest, 0.0f) << "wind level " << level << " dips into the floor";
    EXPECT_LT(widest, 0.35f) << "wind level " << level;
    EXPECT_GT(swept, 0.1f) << "wind level " << level << " shows no spin";
  }
}
