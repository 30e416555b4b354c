// The tutorial's step machine: which report shows or finishes which step, in order and once each,
// the markers a shown step puts up (showcase and tip, ground arrow, floating arrow, the hand in the
// upgrade window), the upgrade step shown again after its window closed without a purchase, the
// stored counter across launches, and no tutorial once it is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "native/KTApplication.h"
#include "state/GameData.h"
#include "tests/field/FieldFixture.h"
#include "ui/GuideManager.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIUpgrade.h"
#include "ui/UpgradeItem.h"

using engine::Prefs;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Step_ = GuideManager::EStep;

namespace {

class Tutorial : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ui_ = AddWindows();
    input_ = AddInput();
    Floor();
    player_ = AddPlayer(Vector3(0, 0.05f, 6));
    SceneObject* car = SceneObject::Create("Car");
    car_ = car->AddComponent<CarController>();
    car_->PointPlayer = &SceneObject::Create("PointPlayer", &car->transform())->transform();
    for (auto f : {CarMachine::Sell, CarMachine::Upgrade, CarMachine::Level}) {
      SceneObject* m = SceneObject::Create("Machine" + std::to_string(int(f)), &car->transform());
      m->transform().SetPosition(Vector3(-3.0f * float(f), 0, 2));
      m->AddComponent<CarMachine>()->functionType = f;
    }
    SceneObject* rig = SceneObject::Create("CameraRig");
    camera_ = rig->AddComponent<CameraController>();
    guide_ = nztest::AddManager<GuideManager>();
    Step();
    car_->SetMove(false, false);
    input_->SetBlockInput(false);
  }

  Transform* Machine(CarMachine::EFunction f) const { return &car_->GetMachine(f)->transform(); }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  std::string Tip() const {
    auto* tip = ui_->FindOpenWindow(EUIName::FloatingTips);
    auto* w = dynamic_cast<UIFloatingTips*>(tip);
    return w && w->Label_Info ? w->Label_Info->text() : std::string();
  }
  static int Stored() { return Prefs::GetInt(GuideManager::kStepKey, 0); }

  UIManager* ui_ = nullptr;
  InputManager* input_ = nullptr;
  PlayerController* player_ = nullptr;
  CarController* car_ = nullptr;
  CameraController* camera_ = nullptr;
  GuideManager* guide_ = nullptr;
};

}  // namespace

TEST_F(Tutorial, StepsShowAndFinishInOrderOnceEach) {
  // A report for another step than the stored one changes nothing; a shown step is shown once.
  struct Case {
    const char* name;
    bool finish;
    Step_ step;
    int stored, shown;
    int arrowAt;  // the machine the ground arrow points at, or -1
    bool flies;   // the camera flies to that machine on this report
  } cases[] = {
      {"upgrade shown too early", false, Step_::MoveToUpgrade, 0, -1, -1, false},
      {"sell shown", false, Step_::MoveToSell, 0, 0, CarMachine::Sell, true},
      {"sell shown again", false, Step_::MoveToSell, 0, 0, CarMachine::Sell, false},
      {"upgrade finished too early", true, Step_::MoveToUpgrade, 0, 0, CarMachine::Sell, false},
      {"sell finished", true, Step_::MoveToSell, 1, 0, -1, false},
      {"purchase shown too early", false, Step_::DoUpgrade, 1, 0, -1, false},
      {"upgrade shown", false, Step_::MoveToUpgrade, 1, 1, CarMachine::Upgrade, true},
      {"upgrade finished", true, Step_::MoveToUpgrade, 2, 1, -1, false},
      {"purchase shown without its window", false, Step_::DoUpgrade, 2, 1, -1, false},
      {"purchase finished", true, Step_::DoUpgrade, 3, 1, -1, false},
      {"map shown", false, Step_::MoveToMap, 3, 3, CarMachine::Level, true},
      {"map finished", true, Step_::MoveToMap, 4, 3, -1, false},
      {"sell after the end", false, Step_::MoveToSell, 4, 3, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_->unlockTarget = nullptr;
    if (c.finish)
      GuideManager::CheckFinish(c.step);
    else
      GuideManager::CheckStep(c.step);
    EXPECT_EQ(guide_->guideStep, c.stored);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(guide_->nowStep, c.shown);
    // A machine step flies the camera there with the joystick blocked.
    EXPECT_EQ(camera_->unlockTarget.get(), c.flies ? Machine(static_cast<CarMachine::EFunction>(c.arrowAt)) : nullptr);
    EXPECT_EQ(input_->b_IsBlockInput, c.flies);
    Transform* arrowTarget = c.arrowAt < 0 ? nullptr : Machine(static_cast<CarMachine::EFunction>(c.arrowAt));
    EXPECT_EQ(guide_->arrowTarget.get(), arrowTarget);
    ASSERT_TRUE(guide_->machineArrow || c.shown < 0);
    if (guide_->machineArrow) {
      EXPECT_EQ(guide_->machineArrow->gameObject().activeSelf(), arrowTarget != nullptr);
      if (arrowTarget) {
        EXPECT_EQ(guide_->machineArrow->position(), arrowTarget->position() + Vector3(0, 3, 0));
      }
    }
    StepSeconds(4.0f);
    EXPECT_FALSE(input_->b_IsBlockInput);
  }
}

TEST_F(Tutorial, ShowcasesEndWithTheirTipsAndTheGroundArrowPointsFromThePlayer) {
  struct Case {
    Step_ step;
    const char* tip;
  } cases[] = {{Step_::MoveToSell, "Your bag is full! Take it to the sell machine on the truck."},
               {Step_::MoveToUpgrade, ""},
               {Step_::MoveToMap, "Level cleared! Open the map at the truck to go on."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    guide_->guideStep = c.step;
    guide_->nowStep = -1;
    GuideManager::CheckStep(c.step);
    EXPECT_TRUE(input_->b_IsBlockInput);
    StepSeconds(1.0f);
    EXPECT_EQ(Tip(), "");
    StepSeconds(2.0f);  // 2.5 s and the flight
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_FALSE(input_->b_IsBlockInput);
    // The ground arrow stands at the player, turned toward the machine.
    Transform* arrow = guide_->guideArrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_EQ(arrow->position(), player_->transform().position());
    const Vector3 toward = (guide_->arrowTarget->position() - player_->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(arrow->forward(), toward), 0.999f);
    StepSeconds(2.0f);
  }
  GuideManager::CheckFinish(Step_::MoveToMap);
  Step();
  EXPECT_FALSE(guide_->guideArrow->gameObject().activeSelf());
}

TEST_F(Tutorial, TheHandPointsAtTheFirstPriceAndComesBackIfTheWindowClosedWithoutAPurchase) {
  guide_->guideStep = Step_::DoUpgrade;
  GameData::SetCoin(1000);
  auto open = [&] {
    UIUpgrade* w = ui_->OpenWindow<UIUpgrade>(EUIName::Upgrade);
    Step();
    return w;
  };
  UIUpgrade* w = open();
  ASSERT_TRUE(guide_->guideHand);
  EXPECT_EQ(guide_->nowStep, Step_::DoUpgrade);
  EXPECT_EQ(guide_->guideHand->transform().parent(), &w->transform());
  EXPECT_TRUE(guide_->guideHand->activeSelf());
  EXPECT_EQ(guide_->guideHand->transform().position(), w->VacuumItem.front()->Label_Money->transform().position());
  // Closed without a purchase: the hand goes with the window, and the step shows again next time.
  w->Close();
  Step(30);
  EXPECT_FALSE(guide_->guideHand);
  EXPECT_EQ(guide_->nowStep, -1);
  w = open();
  ASSERT_TRUE(guide_->guideHand);
  engine::Ref<SceneObject> hand = guide_->guideHand;
  // A purchase finishes the step and takes the hand away.
  w->VacuumItem.front()->ButtonEvent_Coin();
  Step();
  EXPECT_FALSE(hand);
  EXPECT_EQ(guide_->guideStep, Step_::MoveToMap);
  EXPECT_EQ(Stored(), Step_::MoveToMap);
}

TEST_F(Tutorial, TheStoredCounterCarriesAcrossLaunchesAndAnEndedTutorialIsNotAdded) {
  SceneObject::Create("_BZLibraryEngine_")->AddComponent<KTApplication>();
  struct Case {
    int stored;
    bool added;
  } cases[] = {{0, true}, {2, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetInt(GuideManager::kStepKey, c.stored);
    StopEngine();
    StartEngine(1.0 / 60.0, /*withData=*/true);
    SceneObject::Create("_BZLibraryEngine_")->AddComponent<KTApplication>();
    GuideManager::InitGuide();
    GuideManager* g = GuideManager::Instance();
    ASSERT_EQ(g != nullptr, c.added);
    if (g) {
      EXPECT_EQ(g->guideStep, c.stored);
      EXPECT_EQ(g->nowStep, -1);
    }
    // Without a tutorial, reports do nothing.
    GuideManager::CheckFinish(static_cast<Step_>(c.stored));
    EXPECT_EQ(Prefs::GetInt(GuideManager::kStepKey, 0), c.added ? c.stored + 1 : 4);
  }
}
