// The shipped safes and drone stations: every later level holds them, wired as the play field
// expects, and the windows they open are built with their cells and buttons.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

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
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/DroneUnit.h"
#include "field/GameManager.h"
#include "field/SafeUnit.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "state/PropsConfig.h"
#include "support/EngineFixture.h"
#include "ui/SafeNumItem.h"
#include "ui/UISafe.h"

namespace {

class Stations : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    RegisterContent();
  }
  static bool HasEvent(engine::Animation& a, const char* clip, const char* method) {
    engine::AnimationClip* c = a.GetClip(clip);
    if (!c) return false;
    for (const auto& e : c->events())
      if (e.functionName == method) return true;
    return false;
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
    ASSERT_TRUE(cell->m_Ani->clip());
    EXPECT_GT(cell->m_Ani->clip()->length, 0.0f);
  }
  EXPECT_TRUE(w->Btn_Click);
  EXPECT_TRUE(w->Btn_Close);
  EXPECT_NE(engine::InstantiateTemplate("UI/BonusRoom"), nullptr);
}
