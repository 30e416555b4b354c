// Stand-ins for platform add-ons: mesh bending bookkeeping, the 2D skeleton runtime (slots,
// attachments, atlas regions, remapped copies, rebuild event, sorting) and particle timing.
#include <gtest/gtest.h>

#include "engine/anim/Atlas.h"
#include "engine/anim/MeshBender.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Standins : public nztest::EngineFixture {};
}  // namespace

TEST_F(Standins, MeshBenderTracksEffectsModeAndWeight) {
  auto* piece = SceneObject::Create("Trash");
  auto* bender = piece->AddComponent<MeshBender>();
  bender->objWeight = 7;
  auto* vacuum = SceneObject::Create("Vacuum")->AddComponent<MeshBendEffect>();
  // A new bender starts stopped; adding effects does not start it, the mode is set separately.
  EXPECT_EQ(bender->updateMode(), BendUpdateMode::Stop);
  bender->AddEffect(vacuum);
  bender->AddEffect(vacuum);  // once only
  bender->SetUpdateMode(BendUpdateMode::Automatic);
  EXPECT_EQ(bender->effectCount(), 1);
  EXPECT_TRUE(bender->IsEffectActive(vacuum));
  // Adding a known effect with false does not add or remove it but switches it to inactive, so the
  // copy made next still has it.
  bender->AddEffect(vacuum, false);
  EXPECT_EQ(bender->activeEffectCount(), 0);
  SceneObject* copy = Instantiate(*piece);
  EXPECT_EQ(copy->GetComponent<MeshBender>()->objWeight, 7);
  EXPECT_TRUE(copy->GetComponent<MeshBender>()->HasEffect(vacuum));
  bender->RemoveEffect(vacuum);
  EXPECT_FALSE(bender->HasEffect(vacuum));
  Destroy(&vacuum->gameObject());
  Step();
  // The removal above concerned only the original bender. The copy's entry goes because the
  // effect's object was destroyed, without anyone calling RemoveEffect on it.
  EXPECT_EQ(copy->GetComponent<MeshBender>()->effectCount(), 0);  // gone with its object
}

TEST_F(Standins, MeshBenderStretchesTheDrawnModelTowardItsEffectWhileBending) {
  auto* piece = SceneObject::Create("Trash");
  auto* bender = piece->AddComponent<MeshBender>();
  auto* vacuum = SceneObject::Create("Vacuum")->AddComponent<MeshBendEffect>();
  // The effect lies on the positive x axis, so a point on x shows the stretch and a point on y
  // shows the narrowing.
  vacuum->transform().SetPosition({2, 0, 0});
  bender->AddEffect(vacuum);
  const Matrix4x4 model = piece->transform().localToWorldMatrix();
  // The renderer finds it as the object's deformer.
  MeshDeformer* deformer = piece->GetComponent<MeshDeformer>();
  ASSERT_EQ(deformer, bender);
  // The effect is already attached and active, but in Stop mode the model comes back unchanged.
  EXPECT_EQ(deformer->DeformModel(model).MultiplyPoint(Vector3(1, 0, 0)), Vector3(1, 0, 0)) << "at rest";
  bender->SetUpdateMode(BendUpdateMode::Automatic);
  const Matrix4x4 bent = deformer->DeformModel(model);
  EXPECT_GT(bent.MultiplyPoint(Vector3(1, 0, 0)).x, 1.0f) << "stretched along the pull";
  EXPECT_LT(bent.MultiplyPoint(Vector3(0, 1, 0)).y, 1.0f) << "narrowed across it";
  bender->AddEffect(vacuum, false);
  // The mode is still Automatic here, so it is the inactive effect alone that brings the model
  // back to rest.
  EXPECT_EQ(deformer->DeformModel(model).MultiplyPoint(Vector3(1, 0, 0)), Vector3(1, 0, 0)) << "inactive effect";
}

TEST_F(Standins, SkeletonSlotsAttachmentsAndRemappedRegions) {
  Atlas::Register("Skin/test_Atlas", [](Atlas& a) {
    a.AddRegion("skin_hat", 0, 0, 32, 16, 128, 128);
    a.AddRegion("clothes000", 32, 0, 8, 8, 128, 128);
  });
  auto* atlas = Resources::Load<Atlas>("Skin/test_Atlas");
  ASSERT_NE(atlas, nullptr);
  auto hat = atlas->FindRegion("skin_hat");
  ASSERT_NE(hat, nullptr);
  // The right edge is at pixel 32 of a 128 pixel wide page: 32 / 128 = 0.25.
  EXPECT_FLOAT_EQ(hat->u2, 0.25f);
  EXPECT_EQ(atlas->FindRegion("none"), nullptr);

  auto data = std::make_shared<SkeletonData>();
  // Sizes in pixels are multiplied by this scale: the 32 wide hat becomes 16 and the 8 wide
  // clothes region becomes 4.
  data->scale = 0.5f;
  int hatSlot = data->AddSlot("hat", "head", "hat");
  data->AddSlot("shirt");
  auto base = RegionAttachment::FromRegion(hat, data->scale);
  base->x = 3;
  base->rotation = 15;
  data->SetAttachment(hatSlot, "hat", base);

  auto* obj = SceneObject::Create("Hero");
  auto* renderer = obj->AddComponent<SkeletonRenderer>();
  int rebuilds = 0;
  renderer->OnRebuild().Add([&](SkeletonRenderer& r) {
    ++rebuilds;
    EXPECT_TRUE(r.valid());
  });
  renderer->SetSkeletonData(data);
  EXPECT_EQ(rebuilds, 1);
  Skeleton* sk = renderer->skeleton();
  ASSERT_NE(sk, nullptr);
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), base);
  EXPECT_EQ(sk->FindSlot("shirt")->attachment(), nullptr);
  // The two refusals differ: here the slot exists but has no such attachment, while in the next
  // line the slot itself is unknown.
  EXPECT_FALSE(sk->SetAttachment("shirt", "nothing"));
  EXPECT_FALSE(sk->SetAttachment("cape", "hat"));

  // The clone keeps the placement of the original, x = 3 and rotation 15, but takes its region and
  // its size from the new region.
  auto blank = std::static_pointer_cast<RegionAttachment>(sk->FindSlot("hat")->attachment())
                   ->GetRemappedClone(atlas->FindRegion("clothes000"), true, data->scale);
  sk->FindSlot("hat")->SetAttachment(blank);
  EXPECT_EQ(blank->name(), "skin_hat");  // named after the region it was made from
  EXPECT_FLOAT_EQ(blank->x, 3.0f);
  EXPECT_FLOAT_EQ(blank->rotation, 15.0f);
  EXPECT_FLOAT_EQ(blank->width, 4.0f);
  EXPECT_FLOAT_EQ(base->width, 16.0f);  // the original is untouched
  EXPECT_EQ(blank->region->name, "clothes000");

  renderer->Initialize(true);  // a rebuild starts from the setup pose again
  EXPECT_EQ(rebuilds, 2);
  // The skeleton is asked for again after the rebuild instead of going through the earlier
  // pointer.
  EXPECT_EQ(renderer->skeleton()->FindSlot("hat")->attachment(), base);
  renderer->SetSortingOrder(55);
  // The test adds no MeshRenderer of its own, so the order has to reach the one that came with the
  // skeleton renderer.
  EXPECT_EQ(obj->GetComponent<MeshRenderer>()->sortingOrder(), 55);
}

TEST_F(Standins, ParticleSystemsRunForTheirDurationOnScaledTime) {
  // Frames of a quarter second add up exactly in binary floating point, so the times below can be
  // worked out by counting steps.
  StartEngine(0.25);
  auto* root = SceneObject::Create("Fx");
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.loop = false;
  auto* child = SceneObject::Create("Sparks", &root->transform())->AddComponent<ParticleSystem>();
  child->main.loop = true;
  child->main.duration = 0.5f;
  EXPECT_TRUE(ps->isPlaying());  // plays when enabled
  // Stopping the parent system reaches the child as well, and playing it again restarts both from
  // zero.
  ps->Stop();
  EXPECT_FALSE(child->isPlaying());
  ps->Play();
  Step(3);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.75f);
  Time::SetTimeScale(0.0f);
  // Frames go by but scaled time stands still, so the system neither advances nor ends.
  Step(4);
  EXPECT_FLOAT_EQ(ps->time(), 0.75f);
  Time::SetTimeScale(1.0f);
  // Two more frames bring the total to 1.25 s, past the 1 s duration, and a system that does not
  // loop then stops by itself.
  Step(2);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(child->isPlaying());  // loops: 1.25 s into a 0.5 s cycle
  EXPECT_FLOAT_EQ(child->time(), 0.25f);
  ps->Pause(false);
  child->Pause(false);
  EXPECT_TRUE(child->isPaused());
  // Paused and playing exclude each other; Play takes the system out of the pause.
  EXPECT_FALSE(child->isPlaying());
  child->Play(false);
  EXPECT_TRUE(child->isPlaying());
}
