// The application object: one per run with one sound manager, persistent, the reply target, and
// its frame-time budget.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Gives each test an engine at 60 frames per second and leaves creating KTApplication to the test,
// since that step is what is being examined.
class ApplicationObject : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 60.0, true); }
};
}  // namespace

TEST_F(ApplicationObject, SecondObjectIsRefusedAndDestroyed) {
  SceneObject::Create("A")->AddComponent<KTApplication>();
  KTApplication* first = KTApplication::AppInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "_BZLibraryEngine_");
  EXPECT_TRUE(first->gameObject().IsKeptAcrossLoads());
  // A value changed between the two creations: if the refused object ran the set-up of the first,
  // this rate would be overwritten.
  engine().SetTargetFrameRate(30);
  SceneObject* b = SceneObject::Create("B");
  b->AddComponent<KTApplication>();
  // Turns false once the object is destroyed, so its end can be checked without touching the raw
  // pointer b.
  Ref<SceneObject> second(b);
  // The transform and the KTApplication only: the refused object gets no sound manager. It can
  // still be read here because destruction waits for the frame.
  EXPECT_EQ(b->componentCount(), 2);
  EXPECT_EQ(engine().targetFrameRate(), 30);
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(KTApplication::AppInstance(), first);
  EXPECT_EQ(FindObjectsOfType<KTSound2D>().size(), 1u);
  EXPECT_EQ(KTSound2D::Instance(), first->GetComponent<KTSound2D>());
}

TEST_F(ApplicationObject, BusyAfterSixteenMillisecondsOfTheFrame) {
  SceneObject::Create("A")->AddComponent<KTApplication>();
  Step(1);
  KTApplication* app = KTApplication::AppInstance();
  EXPECT_FALSE(app->Busy());
  clock().AdvanceRealtime(0.010);
  EXPECT_FALSE(app->Busy());
  // 10 ms is within the budget and 20 ms is beyond it. The next Step starts the count again.
  clock().AdvanceRealtime(0.010);
  EXPECT_TRUE(app->Busy());
  Step(1);
  EXPECT_FALSE(app->Busy());
}

TEST_F(ApplicationObject, SoundSwitchesPersistAndMuteSetsTheListener) {
  SceneObject::Create("A")->AddComponent<KTApplication>();
  bool heard = false;
  KTSound2D::OnMuteCallback().Add([&](bool m) { heard = m; });
  KTSound2D::SetMute(true);
  EXPECT_TRUE(heard);
  EXPECT_EQ(KTSound2D::ListenerVolume(), 0.0f);
  // Background sound is left alone, so the later checks show that the switches are stored
  // separately.
  KTSound2D::SetMuteSoundEffect(true);
  StartEngine(1.0 / 60.0, true);  // the next launch
  SceneObject::Create("A")->AddComponent<KTApplication>();
  EXPECT_TRUE(KTSound2D::Mute());
  EXPECT_TRUE(KTSound2D::MuteSoundEffect());
  EXPECT_FALSE(KTSound2D::MuteBackground());
  EXPECT_EQ(KTSound2D::ListenerVolume(), 0.0f);  // a muted launch starts silent
}
