// The truck's pet, generator and character machines in the game scene with the shipped content:
// each opens its real window, the pet stands at the pet machine's show point while the pet window
// is open and follows the player again after it, and nothing logs an error on the way.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/PetUnit.h"
#include "state/GameData.h"
#include "state/GeneratorManager.h"
#include "tests/field/FieldFixture.h"
#include "ui/SkinItem.h"
#include "ui/UIGenerator.h"
#include "ui/UIPet.h"
#include "ui/UISkin.h"

namespace {

class MachineWindows : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    generators_ = nztest::AddManager<GeneratorManager>();
    // Far enough for pets and the generator, their introductions seen.
    GameData::SetLevelIndex(6);
    PetManager::SetIsGuide(true);
    GeneratorManager::SetIsGuide(true);
    ui_ = AddWindows();
    // The managers live on the application object in the game: they outlive the scene load.
    for (engine::Component* m : std::initializer_list<engine::Component*>{
             LevelDataManager::Instance(), SkinManager::Instance(), PlayerDataManager::Instance(),
             PetManager::Instance(), VehicleManager::Instance(), generators_})
      m->gameObject().DontDestroyOnLoad();
    engine::Scenes::LoadScene("GameScene");
    Step(2);
    car_ = CarController::Instance();
    player_ = PlayerController::Instance();
  }
  void Enter(CarMachine::EFunction f) {
    car_->GetMachine(f)->OnTriggerEnter(*player_->GetComponent<engine::Collider>());
    Step(2);
  }

  GeneratorManager* generators_ = nullptr;
  UIManager* ui_ = nullptr;
  CarController* car_ = nullptr;
  PlayerController* player_ = nullptr;
};

}  // namespace

TEST_F(MachineWindows, EachMachineOpensItsWindow) {
  ASSERT_NE(car_, nullptr);
  ASSERT_NE(player_, nullptr);
  nztest::ErrorLog errors;

  Enter(CarMachine::Pet);
  auto* pet = ui_->GetOpenWindow<UIPet>(EUIName::Pet);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(PetManager::Instance()->UseKey(), "Pet1");
  ASSERT_TRUE(player_->m_Pet);
  EXPECT_EQ(player_->m_Pet->followPoint.get(), car_->GetMachine(CarMachine::Pet)->Point());
  Step(30);
  pet->ButtonEvent_Close();
  Step(30);
  ASSERT_TRUE(player_->m_Pet);
  EXPECT_EQ(player_->m_Pet->followPoint.get(), player_->m_PetPoint.get());
  EXPECT_EQ(ui_->GetOpenWindow<UIPet>(EUIName::Pet), nullptr);

  Enter(CarMachine::Generator);
  auto* generator = ui_->GetOpenWindow<UIGenerator>(EUIName::Generator);
  ASSERT_NE(generator, nullptr);
  EXPECT_TRUE(generators_->IsOpen());
  EXPECT_EQ(generator->List_Item.size(), 3u);
  generator->ButtonEvent_Close();
  Step(30);

  Enter(CarMachine::Character);
  auto* wardrobe = ui_->GetOpenWindow<UISkin>(EUIName::Skin);
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_FALSE(player_->b_IsUpdateRootTransform);
  EXPECT_EQ(wardrobe->TabScroll[0]->content()->GetComponentsInChildren<SkinItem>(true).size(), 4u);
  EXPECT_EQ(wardrobe->TabScroll[1]->content()->GetComponentsInChildren<SkinItem>(true).size(), 3u);
  wardrobe->ButtonEvent_Close();
  Step(30);
  EXPECT_TRUE(player_->b_IsUpdateRootTransform);
  EXPECT_EQ(ui_->GetOpenWindow<UISkin>(EUIName::Skin), nullptr);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}
