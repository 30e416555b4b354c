// Skin dressing of a skeletal character: the worn skin's atlas dresses its slots and blanks the
// ones only the previous skin covered, a region without a slot is reported, a forced skin ignores
// the worn one, and a rebuilt skeleton is dressed again. The upright keeper.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Atlas.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Slot.h"
#include "engine/core/Transform.h"
#include "state/ForceUpDirect.h"
#include "state/SkeletonAutoAttach.h"
#include "state/SkinConfig.h"
#include "state/SkinManager.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::SceneObject;

namespace {

// Places the regions at x 10, 20, 30 and so on in a 256 by 256 picture, giving each its own place.
// The part of a name after the underscore is the slot it dresses: a_hat goes to hat.
void Regions(engine::Atlas& a, std::initializer_list<const char*> names) {
  int x = 0;
  for (const char* n : names) a.AddRegion(n, x += 10, 0, 10, 10, 256, 256);
}

// Builds a character with three slots and test atlases that cover different ones, then checks what
// each slot shows as the skin changes. TestA covers hat and shirt; TestB covers shirt and a wing
// slot that the skeleton does not have.
class Dressing : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    engine::Atlas::Register("Skin/cloth01_Atlas", [](engine::Atlas& a) { Regions(a, {"cloth01_hat", "cloth01_shirt", "clothes000"}); });
    // Each atlas also holds clothes000, the region shown by a slot that is blanked.
    engine::Atlas::Register("Skin/TestA_Atlas", [](engine::Atlas& a) { Regions(a, {"a_hat", "a_shirt", "clothes000"}); });
    engine::Atlas::Register("Skin/TestB_Atlas", [](engine::Atlas& a) { Regions(a, {"b_shirt", "b_wing", "clothes000"}); });
    skins_ = nztest::AddManager<SkinManager>();
    skins_->SetUseSkinNoSave("TestA");
    data_ = std::make_shared<engine::SkeletonData>();
    for (const char* slot : {"hat", "shirt", "arm"}) {
      const int i = data_->AddSlot(slot, "root", std::string(slot) + "_setup");
      // The setup attachment has a name but no region, so an undressed slot can be told from a
      // dressed one by what Shows returns.
      auto setup = std::make_shared<engine::RegionAttachment>(std::string(slot) + "_setup");
      setup->x = 3.0f;  // its placement, kept when dressed
      data_->SetAttachment(i, std::string(slot) + "_setup", setup);
    }
  }
  // The renderer gets its skeleton data before the dressing component is added. Dressing waits for
  // the first step, which leaves a test time to set forceSetSkin on the returned component.
  SkeletonAutoAttach* Character() {
    SceneObject* o = SceneObject::Create("Role");
    renderer_ = o->AddComponent<engine::SkeletonRenderer>();
    renderer_->SetSkeletonData(data_);
    return o->AddComponent<SkeletonAutoAttach>();
  }
  // The region a slot shows, or its attachment's name when that is not a region picture.
  std::string Shows(const char* slot) const {
    auto s = renderer_->skeleton()->FindSlot(slot);
    auto r = std::dynamic_pointer_cast<engine::RegionAttachment>(s->attachment());
    if (!r) return "none";
    return r->region ? r->region->name : r->name();
  }
  // Gives -1 when there is no region attachment, a value that cannot be mistaken for the placement
  // 3 set above.
  float PlacementX(const char* slot) const {
    auto r = std::dynamic_pointer_cast<engine::RegionAttachment>(renderer_->skeleton()->FindSlot(slot)->attachment());
    return r ? r->x : -1.0f;
  }

  SkinManager* skins_ = nullptr;
  // Inside this class the name means the skeleton's data and hides the base fixture's member of
  // the same name.
  std::shared_ptr<engine::SkeletonData> data_;
  engine::SkeletonRenderer* renderer_ = nullptr;
};

}  // namespace

TEST_F(Dressing, FollowsTheWornSkinAndBlanksSlotsTheNewSkinLeavesOut) {
  Character();
  // The first dressing needs a step. Later skin changes are seen at once, which is why no further
  // step follows them.
  Step();
  EXPECT_EQ(Shows("hat"), "a_hat");
  EXPECT_EQ(Shows("shirt"), "a_shirt");
  EXPECT_EQ(Shows("arm"), "arm_setup") << "not a slot skins dress";
  EXPECT_FLOAT_EQ(PlacementX("hat"), 3.0f) << "the attachment's placement is kept";

  // Set up before the change, because the wing region without a slot is reported while TestB is
  // being put on.
  nztest::ErrorLog errors;
  skins_->SetUseSkinNoSave("TestB");
  EXPECT_EQ(Shows("shirt"), "b_shirt");
  EXPECT_EQ(Shows("hat"), "clothes000") << "dressed before, not by this skin";
  EXPECT_TRUE(errors.Mentions("No Slot: b_wing===wing"));

  skins_->SetUseSkinNoSave("TestA");
  // The hat was blank under TestB, so this shows that blanking does not stop a slot from being
  // dressed again.
  EXPECT_EQ(Shows("hat"), "a_hat");
}

TEST_F(Dressing, ForcedSkinIgnoresTheWornOne) {
  // Nothing is filled in on this asset, so its name alone must lead to the TestB atlas.
  auto& forced = nztest::AddAsset<SkinConfig>("Test/TestB");
  SkeletonAutoAttach* attach = Character();
  // Must be set before the first step, or the character would first be dressed in the worn TestA.
  attach->forceSetSkin = &forced;
  Step();
  EXPECT_EQ(Shows("shirt"), "b_shirt");
  // The worn skin is TestA, whose shirt would show as a_shirt, so b_shirt proves that the forced
  // skin holds.
  skins_->SetUseSkinNoSave("TestA");
  EXPECT_EQ(Shows("shirt"), "b_shirt");
  EXPECT_EQ(Shows("hat"), "clothes000") << "a slot skins may dress that this one does not";
}

TEST_F(Dressing, RebuiltSkeletonIsDressedAgainAndAMissingAtlasChangesNothing) {
  SkeletonAutoAttach* attach = Character();
  Step();
  // Rebuilding puts the setup attachments back, so without a new dressing the hat would show
  // hat_setup. The check follows without a step.
  renderer_->Initialize(true);
  EXPECT_EQ(Shows("hat"), "a_hat");
  skins_->SetUseSkinNoSave("NoSuchSkin");
  // No atlas is registered for this skin, so the current atlas becomes empty while the slots keep
  // the pictures they had.
  EXPECT_FALSE(attach->currentAtlasAsset);
  EXPECT_EQ(Shows("hat"), "a_hat");
}

TEST_F(Dressing, UprightKeeperTurnsUpToTheWorldsUp) {
  SceneObject* o = SceneObject::Create("Upright");
  // Turned about all three axes, so the object's up is clearly off at the start. The check covers
  // the up direction only, not which way the object faces.
  o->transform().SetRotation(engine::Quaternion::Euler(35, 20, -50));
  o->AddComponent<ForceUpDirect>();
  Step();
  EXPECT_LT(engine::Vector3::Distance(o->transform().up(), engine::Vector3::up), 1e-4f);
}
