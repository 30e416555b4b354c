// Scene-facing helpers: the camera-offset tuning tools, short-lived particle copies and the
// pointer-over-interface test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "state/GameSetting.h"
#include "state/TUtility.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Builds small scenes by hand for helpers that look up the camera and the player themselves.
class SceneTools : public nztest::EngineFixture {
 protected:
  // The helpers are not handed a camera, so the one made here has to be found in the scene. Its
  // position is used in the expected offsets.
  Camera* MakeCamera(Vector3 position) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    return o->AddComponent<Camera>();
  }
};
}  // namespace

TEST_F(SceneTools, CameraOffsetsAreTakenFromThePlayer) {
  GameSetting setting;
  EXPECT_FALSE(setting.SetCameraFollowDir());  // no camera, no player: nothing stored
  EXPECT_EQ(setting.m_CameraFollowDir, Vector3(0, 0, 0));

  MakeCamera({1, 12, -8});
  SceneObject* player = SceneObject::Create("Player");
  // The object is already named Player, so this failure shows that the tag counts and not the
  // name.
  EXPECT_FALSE(setting.SetCameraUpgradeDir());  // not tagged yet
  player->SetTag("Player");
  player->transform().SetPosition({1, 2, 3});
  EXPECT_TRUE(setting.SetCameraFollowDir());
  // The offset is camera minus player: (1, 12, -8) - (1, 2, 3) = (0, 10, -11). The next check
  // shows that the upgrade offset is left alone.
  EXPECT_EQ(setting.m_CameraFollowDir, Vector3(0, 10, -11));
  EXPECT_EQ(setting.m_CameraUpgradeDir, Vector3(0, 0, 0));
  player->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(setting.SetCameraUpgradeDir());
  // With the player at the origin the offset equals the camera's position, while the follow offset
  // keeps its earlier value.
  EXPECT_EQ(setting.m_CameraUpgradeDir, Vector3(1, 12, -8));
  EXPECT_EQ(setting.m_CameraFollowDir, Vector3(0, 10, -11));
}

TEST_F(SceneTools, ParticleCopiesGoAfterTheirDuration) {
  Resources::RegisterTemplate("Particles/Puff", [] {
    SceneObject* o = SceneObject::Create("Puff");
    o->AddComponent<ParticleSystem>()->main.duration = 0.5f;
    return o;
  });
  Resources::RegisterTemplate("Particles/Empty", [] { return SceneObject::Create("Empty"); });
  SceneObject* parent = SceneObject::Create("Parent");

  ParticleSystem* puff = TUtility::CreatParticle("Puff", &parent->transform());
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->transform().parent(), &parent->transform());
  // The reference turns empty once the object is destroyed. The plain pointer puff would not show
  // that and must not be used after the copy is gone.
  Ref<SceneObject> copy = &puff->gameObject();
  // This template exists but has no ParticleSystem, so the result is null, as it is for a template
  // that was never registered.
  EXPECT_EQ(TUtility::CreatParticle("Empty", &parent->transform()), nullptr);
  EXPECT_EQ(TUtility::CreatParticle("Missing", &parent->transform()), nullptr);
  Step(1);
  // The unusable copy is counted out after one step, which leaves Puff as the only child.
  EXPECT_EQ(parent->transform().childCount(), 1);  // the copy without an effect is gone at once
  // With steps of 1/60 second, 21 steps make 0.35 seconds, inside the duration of 0.5. The next 20
  // make 41 steps, about 0.68 seconds, past it.
  Step(20);
  EXPECT_TRUE(copy.get());
  Step(20);
  EXPECT_FALSE(copy.get());
}

TEST_F(SceneTools, PointerOverInterfaceNeedsAHeldButtonAndAHitOnTheUiLayer) {
  // On a 200 by 100 screen the centre is (100, 50), where the camera looks straight at the panel.
  // The point (2, 2) is in a corner and misses it.
  Screen::SetSize(200, 100);
  MakeCamera({0, 0, -10});
  SceneObject* panel = SceneObject::Create("Panel");
  panel->AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
  panel->SetLayer(LayerMask::NameToLayer("UI"));
  auto input = Input::UseScripted();

  EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));  // not held
  input->Press({100, 50});
  // Each change of input is followed by a step so that it reaches the engine. The layer changes
  // below are seen without one.
  Step(1);
  EXPECT_TRUE(TUtility::CheckMouseOnPointUI(0));
  input->MoveTo({2, 2});  // off the panel
  Step(1);
  EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));
  input->MoveTo({100, 50});
  Step(1);
  // The pointer is held over the panel again, so only the layer can turn the answer to false.
  panel->SetLayer(0);
  EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));  // a hit on another layer
  panel->SetLayer(LayerMask::NameToLayer("UI"));
  EXPECT_TRUE(TUtility::CheckMouseOnPointUI(0));
  input->Release();
  Step(1);
  // The panel is back on the UI layer and under the pointer, so the released button alone makes
  // this false.
  EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));
}
