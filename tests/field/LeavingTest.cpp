// Leaving the game saves the bag and the level's snapshot, which counts the bag's pieces as
// collected. A kill at any moment of that save (every write of the store cut in turn) leaves a
// store from which the next launch gets each piece back once: in the level or in the bag, never
// in both, and never in neither.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PrefsStore.h"
#include "state/LevelConfig.h"
#include "state/LevelPlayData.h"
#include "support/WriteCuts.h"
#include "tests/field/FieldFixture.h"

namespace {

class Leaving : public nztest::FieldFixture {
 protected:
  // A level of `pieces` trash objects. The snapshot of a large one is a long text, which the
  // store writes into its row piece by piece.
  GameManager* AddPlainLevel(int pieces) {
    engine::SceneObject* level = engine::SceneObject::Create("Level");
    engine::SceneObject* trash = engine::SceneObject::Create("Trash", &level->transform());
    for (int i = 0; i < pieces; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("Trash_" + std::to_string(i), &trash->transform());
      o->transform().SetPosition(engine::Vector3(50.0f + static_cast<float>(i) * 0.37f, 0.15f, 50.0f));
    }
    auto* manager = level->AddComponent<GameManager>();
    manager->RootTrash = &trash->transform();
    return manager;
  }

  nztest::WriteCuts cuts_;  // before the fixture opens the store
};

}  // namespace

TEST_F(Leaving, AKillDuringTheLeavingSaveGivesEveryPieceBackOnce) {
  // A short snapshot and a long one; the bag saved before the snapshot (a kill between them would
  // give the pieces back twice) and after it (a kill would lose them).
  struct Case {
    int pieces;
    bool playerFirst;
  } cases[] = {{60, true}, {1200, false}, {1200, true}};
  for (const Case& c : cases) {
    const int pieces = c.pieces;
    SCOPED_TRACE(std::to_string(pieces) + " pieces, " + (c.playerFirst ? "the player" : "the level") + " made first");
    if (&c != &cases[0]) {
      // A game leaves once: the next size is a fresh game in a fresh folder.
      FieldFixture::TearDown();
      data_.reset();
      FieldFixture::SetUp();
    }
    auto& config = nztest::AddAsset<LevelConfig>("Test/Level/Leaving");
    config.Index = 0;
    GameManager::SetCurrentLevel(&config);
    PlayerController* player = c.playerFirst ? AddPlayer() : nullptr;
    GameManager* level = AddPlainLevel(pieces);
    if (!player) player = AddPlayer();
    Step();
    // A third of the level is in the bag.
    const int inBag = pieces / 3;
    for (int i = 0; i < inBag; ++i) {
      level->RootTrash->GetChild(i)->gameObject().SetActive(false);
      level->AddTrashSuckNum();
    }
    player->AddSuckMass(static_cast<float>(inBag), nullptr);

    ASSERT_TRUE(cuts_.Record(dataDir() + "/prefs.db", [this] { engine().LeaveApplication(); }));
    bool sawLeft = false;
    cuts_.ForEachKill([&](engine::PrefsStore& next) {
      const float bag = next.GetFloat("BagMass", 0.0f);
      int inLevel = pieces;  // no snapshot: the level comes back whole
      const std::string text = next.GetString("LevelMaxPlayData");
      LevelPlayData snapshot;
      if (!text.empty()) {
        ASSERT_TRUE(snapshot.Deserialize(text));
        inLevel = static_cast<int>(snapshot.List_Objects.size());
      }
      EXPECT_EQ(static_cast<float>(inLevel) + bag, static_cast<float>(pieces))
          << "in the level " << inLevel << ", in the bag " << bag;
      sawLeft = sawLeft || (bag == static_cast<float>(inBag) && inLevel == pieces - inBag);
    });
    EXPECT_TRUE(sawLeft) << "the last cut holds the level as it was left";
  }
}
