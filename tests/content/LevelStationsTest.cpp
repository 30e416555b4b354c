// The shipped safes and drone stations: every later level holds them, wired as the play field
// expects, and the windows they open are built with their cells and buttons; what the player is
// meant to watch in them (the diamonds in an opened safe, the bricks coming into the drone's box)
// is not hidden behind their own parts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/templates/LevelBuilder.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/DroneUnit.h"
#include "field/GameManager.h"
#include "field/SafeUnit.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "state/GameSetting.h"
#include "state/PropsConfig.h"
#include "support/EngineFixture.h"
#include "ui/SafeNumItem.h"
#include "ui/UISafe.h"

namespace {

// Builds the shipped levels and the window templates on a running engine and checks the wiring of
// their parts, then casts rays to see whether those parts hide what the player should watch. Each
// test starts from a fixture with the engine up and content registered. The level tests read a
// layout, build it, inspect the components found under it, then destroy the level and step once.
// The two visibility tests pose the scene first and pass a point and a direction toward the camera
// to the ray helper, which names the cubes in the way.
class Stations : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    RegisterContent();
  }
  // A missing clip counts as a missing event, so the caller gets a failed expectation and not a
  // null dereference.
  static bool HasEvent(engine::Animation& a, const char* clip, const char* method) {
    engine::AnimationClip* c = a.GetClip(clip);
    if (!c) return false;
    for (const auto& e : c->events())
      if (e.functionName == method) return true;
    return false;
  }
  // The first shipped level that holds a drone station (and safes).
  GameManager* BuildLevelWithStations() {
    // Layouts are read before anything is built, so only the matching level is ever created. The
    // caller owns the result and must destroy it; null means no layout has both keys.
    for (int i = 0; i < LevelSetting::LevelCount(); ++i) {
      auto layout = LevelBuilder::ReadLayout(LevelSetting::GetLevelByIndex(i)->SceneName());
      if (layout && layout->contains("drone") && layout->contains("safes")) return LevelBuilder::Build(*layout);
    }
    return nullptr;
  }
  // The drawn box parts under `root` (other than `skip`) that a ray from `from` along `dir` passes
  // through, by name.
  static std::vector<std::string> Blocking(engine::SceneObject& root, const engine::Vector3& from,
                                           const engine::Vector3& dir, const std::vector<engine::SceneObject*>& skip) {
    // One name is added per cube hit, in the order the parts are visited and not by distance. An
    // empty list means a clear view.
    std::vector<std::string> hit;
    for (engine::MeshFilter* part : root.GetComponentsInChildren<engine::MeshFilter>()) {
      if (part->primitive != engine::PrimitiveType::Cube ||
          std::find(skip.begin(), skip.end(), &part->gameObject()) != skip.end())
        continue;
      // The ray is moved into the part's own space, where a cube of any size, place or turn spans
      // -0.5 to 0.5 on each axis.
      const engine::Vector3 o = part->transform().InverseTransformPoint(from);
      // Taking the difference of two transformed points keeps the part's scale in the direction.
      // It is left unnormalised, so a distance along the ray means the same before and after the
      // transform.
      const engine::Vector3 d = part->transform().InverseTransformPoint(from + dir) - o;
      // Starting at 0 drops cubes behind the origin: with o = 2 and d = 1 on one axis the span is
      // -2.5 to -1.5, which ends before 0.
      float lo = 0.0f, hi = 1e9f;
      bool through = true;
      for (int a = 0; a < 3 && through; ++a) {
        // A ray parallel to this pair of faces would divide by almost zero. It can only pass
        // through if it already starts between them.
        if (std::fabs(d[a]) < 1e-7f) {
          through = o[a] >= -0.5f && o[a] <= 0.5f;
          continue;
        }
        // Entry and exit for this axis. With o = 2 and d = -1 they come out as 2.5 and 1.5, so
        // they are swapped to run from near to far.
        float t0 = (-0.5f - o[a]) / d[a], t1 = (0.5f - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the cube only where the spans of all three axes overlap: 1.5 to 2.5 on
        // one and 3 to 4 on another leave 3 to 2.5, a miss.
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        through = lo <= hi;
      }
      if (through) hit.push_back(part->gameObject().name());
    }
    return hit;
  }
};

}  // namespace

TEST_F(Stations, LaterLevelsHoldWiredSafesAndDrones) {
  for (int i = 0; i < LevelSetting::LevelCount(); ++i) {
    LevelConfig* config = LevelSetting::GetLevelByIndex(i);
    auto layout = LevelBuilder::ReadLayout(config->SceneName());
    ASSERT_TRUE(layout);
    GameManager* level = LevelBuilder::Build(*layout);
    auto safes = level->GetComponentsInChildren<SafeUnit>(true);
    auto drones = level->GetComponentsInChildren<DroneUnit>(true);
    // The first level keeps to the rooms and the truck.
    EXPECT_EQ(safes.empty(), i == 0) << config->SceneName();
    EXPECT_EQ(drones.size(), i == 0 ? 0u : 1u) << config->SceneName();
    // The pointers are asserted, not just expected, where later lines read through them.
    for (SafeUnit* s : safes) {
      ASSERT_TRUE(s->config) << config->SceneName();
      EXPECT_EQ(s->config->Key(), "Props_Safe");
      ASSERT_TRUE(s->cursorCenter);
      EXPECT_FALSE(s->diamondObj.empty());
      ASSERT_TRUE(s->boxCollider);
      EXPECT_TRUE(s->boxCollider->isTrigger());
      EXPECT_GT(s->diamond, 0);
      ASSERT_TRUE(s->m_Animation);
      EXPECT_TRUE(HasEvent(*s->m_Animation, "Safe_Open", "OpenSafeDoorSound"));
      ASSERT_NE(s->m_Animation->GetClip("Safe_Close"), nullptr);
      EXPECT_GT(s->m_Animation->GetClip("Safe_Close")->length, 0.0f);
    }
    for (DroneUnit* d : drones) {
      EXPECT_TRUE(d->DroneTrans);
      EXPECT_TRUE(d->BoxAnimator);
      EXPECT_TRUE(d->PointSell);
      EXPECT_FALSE(d->BrickList.empty());
      ASSERT_TRUE(d->RootAni);
      EXPECT_TRUE(HasEvent(*d->RootAni, "Drone_Start", "SetBoxDroneChild"));
      EXPECT_TRUE(HasEvent(*d->RootAni, "Drone_Reset", "SetBoxRootChild"));
      // Outside the rooms, in front of their doors.
      EXPECT_LT(d->transform().position().z, 9.0f - 1.5f);
    }
    // The level is destroyed and a frame run before the next one is built, so levels are checked
    // one at a time.
    engine::Destroy(&level->gameObject());
    Step();
  }
}

TEST_F(Stations, DialWindowTemplate) {
  engine::SceneObject* o = engine::InstantiateTemplate("UI/Safe");
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<UISafe>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->NumItems.size(), 4u);
  for (auto& cell : w->NumItems) {
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->Label_Num);
    EXPECT_TRUE(cell->Im_Select);
    EXPECT_TRUE(cell->Im_Finish);
    EXPECT_TRUE(cell->m_Ani);
    // The clip is asserted first because its length is read next; a length of zero fails too.
    ASSERT_TRUE(cell->m_Ani->clip());
    EXPECT_GT(cell->m_Ani->clip()->length, 0.0f);
  }
  EXPECT_TRUE(w->Btn_Click);
  EXPECT_TRUE(w->Btn_Close);
  EXPECT_NE(engine::InstantiateTemplate("UI/BonusRoom"), nullptr);
}

TEST_F(Stations, TheDroneBoxShowsEachBrickAsItIsLoaded) {
  GameManager* level = BuildLevelWithStations();
  ASSERT_NE(level, nullptr);
  auto drones = level->GetComponentsInChildren<DroneUnit>(true);
  ASSERT_EQ(drones.size(), 1u);
  DroneUnit* drone = drones.front();
  ASSERT_FALSE(drone->BrickList.empty());
  // Toward the play camera, which looks down at its follow angle.
  const engine::Vector3 toCamera = -(engine::Quaternion::Euler(GameSetting::CameraFollowAngle()) * engine::Vector3::forward);
  // All bricks start hidden and are then switched on one by one without being hidden again, so
  // each is tested against those loaded before it.
  for (auto& brick : drone->BrickList) brick->SetActive(false);
  for (auto& ref : drone->BrickList) {
    engine::SceneObject* brick = ref.get();
    brick->SetActive(true);
    // The middle of the brick's top face, lifted slightly so that the ray starts outside the
    // brick.
    const engine::Vector3 top = brick->transform().TransformPoint(engine::Vector3(0, 0.5f, 0)) + engine::Vector3::up * 1e-3f;
    EXPECT_EQ(Blocking(drone->gameObject(), top, toCamera, {brick}), std::vector<std::string>()) << brick->name();
  }
  engine::Destroy(&level->gameObject());
  Step();
}

TEST_F(Stations, AnOpenedSafeShowsItsDiamondsToTheCamera) {
  GameManager* level = BuildLevelWithStations();
  ASSERT_NE(level, nullptr);
  auto safes = level->GetComponentsInChildren<SafeUnit>(true);
  ASSERT_FALSE(safes.empty());
  for (SafeUnit* safe : safes) {
    ASSERT_FALSE(safe->diamondObj.empty());
    // The diamonds are passed as the skip list, so one lying in front of another does not count as
    // hiding it.
    std::vector<engine::SceneObject*> gems;
    for (auto& d : safe->diamondObj) gems.push_back(d.get());
    // Shown, the safe faces the camera: toward the camera is the safe's forward.
    const engine::Vector3 toCamera = safe->transform().forward();
    // Sampling at the clip's full length puts the safe straight into its final open pose, without
    // stepping frames.
    ASSERT_TRUE(safe->m_Animation->Sample("Safe_Open", safe->m_Animation->GetClip("Safe_Open")->length));
    for (engine::SceneObject* gem : gems)
      EXPECT_EQ(Blocking(safe->gameObject(), gem->transform().position(), toCamera, gems), std::vector<std::string>())
          << safe->gameObject().name() << " " << gem->name();
    // Closed, its door hides them.
    ASSERT_TRUE(safe->m_Animation->Sample("Safe_Close", safe->m_Animation->GetClip("Safe_Close")->length));
    // The list must match exactly: a second part in the way fails just as a missing door does.
    for (engine::SceneObject* gem : gems)
      EXPECT_EQ(Blocking(safe->gameObject(), gem->transform().position(), toCamera, gems), std::vector<std::string>{"Door"})
          << safe->gameObject().name() << " " << gem->name();
  }
  engine::Destroy(&level->gameObject());
  Step();
}
