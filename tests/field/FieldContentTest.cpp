// The play field's built content against the rules the code relies on: every template the field
// names resolves; each shipped level builds with unique trash names, pieces the vacuum can take
// and a room with a door, growing from about 150 to about 1,500 pieces; and the game scene's truck,
// road triggers, scenery and camera clip are laid out as the scene flow expects; the finish shower
// covers every room; each pickup shows its booster's icon.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/templates/LevelBuilder.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "field/AutoRotate.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/DoorUnit.h"
#include "field/PropsUnit.h"
#include "field/SceneManager.h"
#include "field/SceneTrigger.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "state/GameSetting.h"
#include "state/SkinSetting.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/VehicleSetting.h"
#include "tests/field/FieldFixture.h"

using engine::Resources;

namespace {
class FieldContent : public nztest::FieldFixture {};
}  // namespace

TEST_F(FieldContent, EveryTemplateTheFieldNamesResolves) {
  for (const auto& skin : SkinSetting::Instance()->Skins) EXPECT_TRUE(Resources::HasTemplate("Skin/" + skin->Key()));
  for (const auto& ref : VacuumSetting::Instance()->Configs) {
    VacuumConfig* model = ref.get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(Resources::HasTemplate(model->TemplatePath())) << model->Key();
    EXPECT_TRUE(Resources::HasTemplate(model->BagTemplatePath())) << model->Key();
    for (std::size_t lv = 0; lv < model->WindPowerLv.size(); ++lv)
      EXPECT_TRUE(Resources::HasTemplate("Vacuum/Wind/" + model->Key() + "_" + std::to_string(lv))) << lv;
  }
  for (const auto& v : VehicleSetting::Instance()->Vehicles)
    EXPECT_TRUE(Resources::HasTemplate("Vehicle/" + v->TemplateName)) << v->Key();
  for (const char* path : {"Vacuum/Wind/Infinity_wind", "LevelPrefab/TrashSell", "LevelPrefab/Props_BlackHole",
                           "UI/GamePlay", "UI/BonusRoom", "UI/Unit/MoneyAdd", "LevelPrefab/GuideArrow",
                           "LevelPrefab/GuideArrowTop", "Particles/chui", "Particles/shengji"})
    EXPECT_TRUE(Resources::HasTemplate(path)) << path;
  for (const auto& ref : LevelSetting::Instance()->Levels)
    for (const auto& row : ref->Props)
      EXPECT_TRUE(Resources::HasTemplate("LevelPrefab/" + row.props->Key())) << row.props->Key();
}

TEST_F(FieldContent, ShippedLevelsBuildAsTheFieldExpects) {
  const int trashLayer = engine::LayerMask::NameToLayer("Trash");
  int previous = 0;
  for (int i = 0; i < LevelSetting::LevelCount(); ++i) {
    LevelConfig* config = LevelSetting::GetLevelByIndex(i);
    auto layout = LevelBuilder::ReadLayout(config->SceneName());
    ASSERT_TRUE(layout) << config->SceneName();
    GameManager* level = LevelBuilder::Build(*layout);
    ASSERT_TRUE(level->RootTrash);
    const int pieces = level->RootTrash->childCount();
    EXPECT_EQ(pieces, LevelBuilder::TrashCount(*layout));
    EXPECT_GT(pieces, previous) << config->SceneName();
    if (i == 0) {
      EXPECT_NEAR(pieces, 150, 30);
    }
    previous = pieces;
    std::set<std::string> names;
    for (engine::Transform* child : level->RootTrash->children()) {
      engine::SceneObject& piece = child->gameObject();
      EXPECT_TRUE(names.insert(piece.name()).second) << "two pieces named " << piece.name();
      EXPECT_EQ(piece.layer(), trashLayer);
      EXPECT_TRUE(piece.CompareTag("Untagged"));
      EXPECT_NE(piece.GetComponent<engine::Rigidbody>(), nullptr);
      EXPECT_NE(piece.GetComponent<engine::Collider>(), nullptr);
      auto* bender = piece.GetComponent<engine::MeshBender>();
      ASSERT_NE(bender, nullptr);
      EXPECT_GE(bender->objWeight, 1);
      EXPECT_LE(bender->objWeight, 3);
    }
    EXPECT_FALSE(engine::FindObjectsOfType<DoorUnit>(true).empty()) << config->SceneName();
    engine::Destroy(&level->gameObject());
    Step();
  }
  EXPECT_NEAR(previous, 1500, 100);
}

TEST_F(FieldContent, GameSceneLayout) {
  engine::Scenes::LoadScene("GameScene");
  Step(2);  // loaded at the end of the first frame, started in the next
  CarController* car = CarController::Instance();
  ASSERT_NE(car, nullptr);
  // The truck's local +x points to world -x: it drives toward the level.
  EXPECT_GT(engine::Vector3::Dot(car->transform().right(), engine::Vector3::left), 0.999f);
  for (auto f : {CarMachine::Upgrade, CarMachine::Sell, CarMachine::Level, CarMachine::Pet, CarMachine::Generator,
                 CarMachine::Character})
    EXPECT_NE(car->GetMachine(f), nullptr) << f;
  // Where the player or the pet stands while the machine's window is open.
  for (auto f : {CarMachine::Upgrade, CarMachine::Pet, CarMachine::Character})
    if (CarMachine* m = car->GetMachine(f)) {
      EXPECT_NE(m->Point(), nullptr) << f;
    }
  EXPECT_TRUE(car->PointSell);
  EXPECT_TRUE(car->PointUpgrade);
  EXPECT_TRUE(car->PointPlayer);
  EXPECT_TRUE(car->CarBox);
  int carColliders = 0;
  for (auto* c : car->GetComponentsInChildren<engine::Collider>(true))
    if (c->gameObject().CompareTag("Car") && !c->isTrigger()) ++carColliders;
  EXPECT_EQ(carColliders, 1);

  SceneManager* road = SceneManager::Instance();
  ASSERT_NE(road, nullptr);
  std::set<std::string> scenery;
  for (auto& s : road->RootSceneType) scenery.insert(s->name());
  EXPECT_EQ(scenery, std::set<std::string>({"City", "Desert", "Forest"}));
  float load = 0, stop = 0;
  for (auto* t : road->GetComponentsInChildren<SceneTrigger>(true)) {
    if (t->actionType == SceneManager::EAction::LoadNextLevel) load = t->transform().position().x;
    if (t->actionType == SceneManager::EAction::StopCarToPlay) stop = t->transform().position().x;
  }
  // The truck meets the loading trigger first, and the two lie closer than the gap plus any level.
  EXPECT_GT(load, stop);
  EXPECT_LT(load - stop, 80.0f);
  EXPECT_GT(car->transform().position().x, load);

  CameraController* rig = CameraController::Instance();
  ASSERT_TRUE(rig);
  ASSERT_TRUE(rig->CameraAni);
  engine::AnimationClip* start = rig->CameraAni->GetClip("Camera_Start");
  ASSERT_NE(start, nullptr);
  std::set<std::string> events;
  for (const auto& e : start->events()) events.insert(e.functionName);
  EXPECT_EQ(events, std::set<std::string>({"StartAnimationEvent", "StartAnimationOver"}));
  EXPECT_NE(rig->CameraAni->GetClip("Camera_Run"), nullptr);
}

TEST_F(FieldContent, TheFinishRainsTumblingConfettiOverEveryRoomAndPutsItAway) {
  for (int i = 0; i < LevelSetting::LevelCount(); ++i) {
    auto layout = LevelBuilder::ReadLayout(LevelSetting::GetLevelByIndex(i)->SceneName());
    ASSERT_TRUE(layout);
    GameManager* level = LevelBuilder::Build(*layout);
    engine::SceneObject* finish = level->FinishEffect.get();
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->activeSelf());
    std::vector<engine::Transform*> scraps;
    for (AutoRotate* spin : finish->GetComponentsInChildren<AutoRotate>(true)) {
      EXPECT_GT(spin->speed.magnitude(), 0.0f);
      scraps.push_back(&spin->transform());
    }
    ASSERT_FALSE(scraps.empty()) << LevelSetting::GetLevelByIndex(i)->SceneName();
    // Some of it falls in view in every room, whichever the player stands in.
    auto rooms = (*layout)["rooms"];
    if (layout->contains("bonus")) rooms.push_back((*layout)["bonus"]);
    for (const auto& room : rooms) {
      const float x = room.value("x", 0.0f), z = room.value("z", 0.0f), w = room.value("w", 10.0f), d = room.value("d", 10.0f);
      int above = 0;
      for (engine::Transform* s : scraps) {
        const engine::Vector3 p = s->position();
        above += p.x >= x && p.x <= x + w && p.z >= z && p.z <= z + d && p.y > 2.0f;
      }
      EXPECT_GE(above, 3) << LevelSetting::GetLevelByIndex(i)->SceneName() << " room at " << x << ", " << z;
    }
    if (i > 0) {
      engine::Destroy(&level->gameObject());
      Step();
      continue;
    }
    // Shown at the last star, it sinks through the floor within four seconds and is put away.
    finish->SetActive(true);
    Step(2);
    const float start = scraps.front()->position().y;
    Step(60);
    EXPECT_LT(scraps.front()->position().y, start - 0.5f);
    Step(4 * 60);
    for (engine::Transform* s : scraps) EXPECT_FALSE(s->gameObject().activeInHierarchy());
    engine::Destroy(&level->gameObject());
    Step();
  }
}

TEST_F(FieldContent, EachPickupShowsItsBoostersIconOnBothFacesAsItTurns) {
  for (const char* key : {"Props_BlackHole", "Props_Sale", "Props_Drone"}) {
    engine::SceneObject* pickup = engine::InstantiateTemplate(std::string("LevelPrefab/") + key);
    ASSERT_NE(pickup, nullptr) << key;
    auto* unit = pickup->GetComponent<PropsUnit>();
    ASSERT_TRUE(unit && unit->modelTrans) << key;
    engine::Sprite* icon = Resources::Load<engine::Sprite>(std::string("Texture/Props/") + key);
    ASSERT_NE(icon, nullptr) << key;
    std::vector<engine::SpriteRenderer*> faces;
    for (auto* r : unit->modelTrans->GetComponentsInChildren<engine::SpriteRenderer>())
      if (r->sprite() == icon) faces.push_back(r);
    ASSERT_EQ(faces.size(), 2u) << key;
    // One toward each side of the turning card, so the icon shows whichever way it faces.
    EXPECT_NEAR(engine::Vector3::Dot(faces[0]->transform().forward(), faces[1]->transform().forward()), -1.0f, 1e-4f) << key;
    for (auto* face : faces) {
      const engine::Bounds b = face->bounds();
      EXPECT_GT(b.size().x + b.size().z, 0.5f) << key;
      EXPECT_LT(b.size().y, 0.8f) << key;
    }
    engine::Destroy(pickup);
    Step();
  }
}
