// The scene flow between levels in the real game scene and scene loader: the truck brings the
// first level in, and leaving a level for the next unloads it before the next one loads, sends the
// level-end event only for a level with a star, shifts truck and road back together (the road at
// the origin, the truck as far from it as before), and swaps once per pass even when the shifted
// truck is reported entering the road's trigger again. A level scene that cannot be loaded gives
// way to the first level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/templates/LevelBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider.h"
#include "field/CarController.h"
#include "field/SceneManager.h"
#include "field/SceneTrigger.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "support/TrackedRecords.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIGamePlay.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

class SceneFlow : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    engine::Screen::SetSize(720, 1280);
    auto level = [](const char* path, int index, ELevelSceneType type, const char* scene) {
      auto& c = nztest::AddAsset<LevelConfig>(path);
      c.Index = index;
      c.SceneType = type;
      c.ForceSceneName = scene;
      return &c;
    };
    a_ = level("Test/Flow/FlowA", 0, ELevelSceneType::City, "");
    b_ = level("Test/Flow/FlowB", 1, ELevelSceneType::Forest, "");
    broken_ = level("Test/Flow/Broken", 2, ELevelSceneType::City, "NoSuchScene");
    nztest::AddAsset<LevelSetting>(LevelSetting::kResourceName).Levels = {
        {"Test/Flow/FlowA"}, {"Test/Flow/FlowB"}, {"Test/Flow/Broken"}};
    LevelSetting::Init();
    for (const char* name : {"FlowA", "FlowB"})
      LevelBuilder::RegisterLevelScene(name, nlohmann::json::parse(R"({
        "width": 20, "seed": 3,
        "rooms": [{"x": -6, "z": 9, "w": 12, "d": 10, "doorX": 0, "trash": 5, "weights": [1]}]
      })"));
    // The managers live on the application object across the load of the game scene.
    nztest::AddManager<LevelDataManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<SkinManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<PlayerDataManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<PetManager>()->gameObject().DontDestroyOnLoad();
    nztest::AddManager<VehicleManager>()->gameObject().DontDestroyOnLoad();
    engine::InstantiateTemplate("UI/UIRoot");
    // The level scenes' loads and unloads, in order.
    auto note = [this](const char* what, const std::string& name) {
      if (name.rfind("Flow", 0) == 0) scenes_.push_back(what + name);
    };
    loaded_ = engine::Scenes::sceneLoaded().Add([note](engine::Scene& s, engine::LoadSceneMode) { note("load ", s.name()); });
    unloaded_ = engine::Scenes::sceneUnloaded().Add([note](engine::Scene& s) { note("unload ", s.name()); });
    engine::Scenes::LoadScene("GameScene");
  }
  void TearDown() override {
    engine::Scenes::sceneLoaded().Remove(loaded_);
    engine::Scenes::sceneUnloaded().Remove(unloaded_);
    EngineFixture::TearDown();
  }

  static CarController* Car() { return CarController::Instance(); }
  static SceneManager* Flow() { return SceneManager::Instance(); }
  static float RoadX() { return Flow()->transform().position().x; }

  // Steps until the truck stands in front of a level and play is handed over; false after 30 s.
  bool UntilPlay() {
    for (int frame = 0; frame < 1800; ++frame) {
      Step();
      if (Car() && !Car()->IsMove && UIGamePlay::Instance() && GameManager::Instance()) return true;
    }
    return false;
  }

  // Leaves the level in play for `next` as the level map does, and steps through the swap,
  // noting the truck's distance to the road when the swap starts and when it ends.
  struct Swap {
    float offsetBefore = 0, offsetAfter = 0;
    bool seen = false;
  };
  static void Depart(LevelConfig* next) {
    Car()->SetMove(true, true);
    Flow()->PreLoadNextLevel(next, QuillfenHelper::LevelSelectNoRV);
  }
  Swap Leave(LevelConfig* next, bool reportReentry = false) {
    Depart(next);
    return Drive(reportReentry);
  }
  Swap Drive(bool reportReentry = false) {
    Swap swap;
    bool running = false;
    for (int frame = 0; frame < 1800; ++frame) {
      Step();
      if (Flow()->IsSwapping() && !running) {
        running = true;
        swap.offsetBefore = Car()->transform().position().x - RoadX();
      }
      if (running && !Flow()->IsSwapping()) {
        running = false;
        swap.seen = true;
        swap.offsetAfter = Car()->transform().position().x - RoadX();
        if (reportReentry) ReportReentry();
      }
      if (swap.seen && !Car()->IsMove && UIGamePlay::Instance() && GameManager::Instance()) break;
    }
    return swap;
  }

  // What a physics engine might report for colliders teleported together: the truck leaving the
  // load trigger and entering it again.
  static void ReportReentry() {
    auto* truck = SceneObject::Find("Car/CarCollider");
    ASSERT_NE(truck, nullptr);
    auto* hit = truck->GetComponent<engine::Collider>();
    for (SceneTrigger* trigger : Flow()->GetComponentsInChildren<SceneTrigger>())
      if (trigger->actionType == SceneManager::EAction::LoadNextLevel) {
        trigger->OnTriggerExit(*hit);
        trigger->OnTriggerEnter(*hit);
      }
  }

  int Loads(const std::string& scene) const {
    int n = 0;
    for (const auto& s : scenes_) n += s == "load " + scene;
    return n;
  }

  LevelConfig* a_ = nullptr;
  LevelConfig* b_ = nullptr;
  LevelConfig* broken_ = nullptr;
  std::vector<std::string> scenes_;
  engine::EventToken loaded_ = 0, unloaded_ = 0;
};

}  // namespace

TEST_F(SceneFlow, LevelSwapsUnloadFirstShiftBackTogetherAndHappenOncePerPass) {
  // A fresh installation starts with the first level and stores it as the level entered last.
  ASSERT_TRUE(UntilPlay());
  EXPECT_EQ(GameManager::CurrentLevel(), a_);
  EXPECT_EQ(GameData::GetLevelLastPlay(), 0);
  EXPECT_EQ(SceneManager::LevelsEntered(), 1);
  EXPECT_EQ(scenes_, std::vector<std::string>{"load FlowA"});
  EXPECT_EQ(nztest::TrackedRecords::Count("sceneEnd"), 0);
  EXPECT_FLOAT_EQ(RoadX(), 0.0f);
  EXPECT_NEAR(Car()->transform().position().x, 0.0f, 0.2f);  // stopped at its trigger

  // Leaving a star level of the city for the forest: the road waits behind the level with the
  // city's scenery and the cut toward the next one.
  LevelDataManager::Instance()->SetLevelStar(0, 1);
  scenes_.clear();
  Depart(b_);
  EXPECT_FLOAT_EQ(RoadX(), -80.0f - GameManager::Instance()->SceneWidth);
  EXPECT_TRUE(Flow()->transform().Find("City")->gameObject().activeSelf());
  EXPECT_FALSE(Flow()->transform().Find("Forest")->gameObject().activeSelf());
  EXPECT_TRUE(Flow()->RootCut->activeSelf());
  EXPECT_EQ(GameData::GetLevelLastPlay(), 1);
  const Swap toB = Drive(/*reportReentry=*/true);
  ASSERT_TRUE(toB.seen);
  EXPECT_EQ(scenes_, (std::vector<std::string>{"unload FlowA", "load FlowB"}));
  EXPECT_EQ(nztest::TrackedRecords::Count("sceneEnd"), 1);
  EXPECT_FLOAT_EQ(RoadX(), 0.0f);
  EXPECT_NEAR(toB.offsetAfter, toB.offsetBefore, 1e-3f);
  EXPECT_EQ(GameManager::CurrentLevel(), b_);
  EXPECT_EQ(SceneManager::LevelsEntered(), 2);
  // Nothing more loads while the truck stands in front of the new level.
  Step(300);
  EXPECT_EQ(Loads("FlowB"), 1);
  EXPECT_EQ(SceneManager::LevelsEntered(), 2);

  // Leaving a level without a star sends no level-end event.
  scenes_.clear();
  const Swap toA = Leave(a_);
  ASSERT_TRUE(toA.seen);
  EXPECT_EQ(scenes_, (std::vector<std::string>{"unload FlowB", "load FlowA"}));
  EXPECT_EQ(nztest::TrackedRecords::Count("sceneEnd"), 1);
  EXPECT_EQ(SceneManager::LevelsEntered(), 3);
  EXPECT_NEAR(toA.offsetAfter, toA.offsetBefore, 1e-3f);
}

TEST_F(SceneFlow, AMissingLevelSceneGivesWayToTheFirstLevel) {
  ASSERT_TRUE(UntilPlay());
  scenes_.clear();
  nztest::ErrorLog errors;
  const Swap swap = Leave(broken_);
  ASSERT_TRUE(swap.seen);
  EXPECT_TRUE(errors.Mentions("NoSuchScene"));
  EXPECT_EQ(scenes_, (std::vector<std::string>{"unload FlowA", "load FlowA"}));
  EXPECT_EQ(GameManager::CurrentLevel(), a_);
  EXPECT_EQ(GameData::GetLevelLastPlay(), 0);
  // The truck did not wait in front of nothing: play was handed over at the first level.
  EXPECT_FALSE(Car()->IsMove);
  EXPECT_NE(UIGamePlay::Instance(), nullptr);
  EXPECT_FLOAT_EQ(RoadX(), 0.0f);
}

TEST_F(SceneFlow, TheTestToolsReloadReportsNoEndForTheLevelItLeft) {
  ASSERT_TRUE(UntilPlay());
  // A level with a star would be reported as ended if the player left it by the road.
  LevelDataManager::Instance()->SetLevelStar(0, 1);
  scenes_.clear();
  SceneManager::LoadLevelDebug(b_);
  ASSERT_TRUE(UntilPlay());
  EXPECT_EQ(nztest::TrackedRecords::Count("sceneEnd"), 0);
  // The switch is off: the reloaded game scene starts at the level entered last.
  EXPECT_EQ(GameManager::CurrentLevel(), a_);
  EXPECT_EQ(Loads("FlowA"), 1);
}
