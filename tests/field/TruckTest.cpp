// The truck and the doors: what each machine does for the player's body (and nothing for other
// bodies), the station windows hiding the in-play screen until they close, the truck parking the
// player while it drives, the doorway's side rules, and the bonus-room door.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collision.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/DoorUnit.h"
#include "field/PetUnit.h"
#include "field/VideoDoorUnit.h"
#include "state/LevelConfig.h"
#include "tests/field/FieldFixture.h"
#include "state/GameData.h"
#include "ui/GuideManager.h"
#include "ui/UIBonusRoom.h"
#include "ui/UIGamePlay.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Puts the player and a truck with five machines on level 4, with the in-play screen open.
// Contacts are made by calling the trigger handlers directly with the player's collider, so each
// test decides exactly when a body enters or leaves.
class Truck : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // Station windows the machines open.
    for (const char* name : {"Upgrade", "Skin", "Pet", "Generator", "Level"})
      engine::Resources::RegisterTemplate(std::string("UI/") + name, [name] {
        // A bare window under the station's name is enough, since the tests look at its name and
        // close it. The name is captured by value because the factory runs long after the loop
        // variable is gone.
        SceneObject* w = SceneObject::Create(name);
        w->AddComponent<UIWindowBase>();
        return w;
      });
    ui_ = AddWindows();
    config_ = &nztest::AddAsset<LevelConfig>("Test/Level/Truck");
    AddLevel(4, config_);
    guide_ = nztest::AddManager<GuideManager>();
    input_ = AddInput();
    Floor();
    player_ = AddPlayer(Vector3(0, 0.05f, 5));
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    car_ = car->AddComponent<CarController>();
    car_->PointSell = &SceneObject::Create("PointSell", &car->transform())->transform();
    car_->PointPlayer = &SceneObject::Create("PointPlayer", &car->transform())->transform();
    // Set in world space after parenting, so the truck's half turn does not mirror it. It starts
    // where the player stands and, as a child of the truck, travels along when the truck drives.
    car_->PointPlayer->SetPosition(Vector3(0, 0.05f, 5));
    // No Generator machine is built here. The lookup test counts on that to get null, and the
    // unlock test adds its own.
    for (auto f : {CarMachine::Sell, CarMachine::Upgrade, CarMachine::Level, CarMachine::Pet, CarMachine::Character}) {
      SceneObject* m = SceneObject::Create("Machine" + std::to_string(int(f)), &car->transform());
      // The machines stand 3 units apart and far from the player at z 5, so the player's body does
      // not touch them by accident.
      m->transform().SetPosition(Vector3(40.0f + 3.0f * float(f), 0, 40));
      m->AddComponent<CarMachine>()->functionType = f;
      SceneObject::Create("Point", &m->transform());
    }
    Step();
    play_ = ui_->OpenWindow<UIGamePlay>(EUIName::GamePlay);
    Step();
  }
  engine::Collider& PlayerBody() { return *player_->GetComponent<engine::Collider>(); }
  // The count runs over the whole test, so callers take it before and after a contact and compare
  // the difference.
  std::size_t Sells() { return Tracked("sell").size(); }

  UIManager* ui_ = nullptr;
  LevelConfig* config_ = nullptr;
  GuideManager* guide_ = nullptr;
  InputManager* input_ = nullptr;
  PlayerController* player_ = nullptr;
  CarController* car_ = nullptr;
  UIGamePlay* play_ = nullptr;
};

}  // namespace

// The rows share one player, guide and window stack. Each row therefore sets the bag and the guide
// step anew, and ends by stopping its sale and closing its window.
TEST_F(Truck, MachineContacts) {
  struct Case {
    CarMachine::EFunction function;
    float bag;
    bool player;
    GuideManager::EStep guide;
    // guideDone means the guide moves on by exactly one step. The third row has the same bag and
    // guide step as the second but a trash body, and expects no effect at all.
    bool selling, sellTracked, guideDone;
    // Name of the window on top after the contact; empty when nothing lies above the in-play
    // screen.
    const char* window;
  } cases[] = {
      {CarMachine::Sell, 0, true, GuideManager::MoveToSell, false, false, true, ""},
      {CarMachine::Sell, 5, true, GuideManager::MoveToSell, true, true, true, ""},
      {CarMachine::Sell, 5, false, GuideManager::MoveToSell, false, false, false, ""},
      {CarMachine::Upgrade, 5, true, GuideManager::MoveToUpgrade, false, false, true, "Upgrade"},
      {CarMachine::Level, 0, true, GuideManager::MoveToMap, false, false, true, "Level"},
      {CarMachine::Pet, 0, true, GuideManager::MoveToSell, false, false, false, "FloatingTips"},  // locked
      {CarMachine::Character, 0, true, GuideManager::MoveToSell, false, false, false, "Skin"},
  };
  SceneObject* trash = Piece("Trash", Vector3(60, 0.15f, 60));
  for (const Case& c : cases) {
    CarMachine* machine = car_->GetMachine(c.function);
    ASSERT_NE(machine, nullptr);
    player_->TotalSuckMass = c.bag;
    guide_->guideStep = c.guide;
    const std::size_t sells = Sells();
    machine->OnTriggerEnter(c.player ? PlayerBody() : *trash->GetComponent<engine::Collider>());
    EXPECT_EQ(player_->Co_Selling.IsRunning(), c.selling) << c.function;
    EXPECT_EQ(Sells() - sells, c.sellTracked ? 1u : 0u) << c.function;
    // The event sent on contact carries 1 as its first value, while the one for a finished sale
    // carries 2, so the two can be told apart under the same name.
    if (c.sellTracked) {
      EXPECT_EQ(Param<int>(Tracked("sell").back(), 0), 1);
    }
    EXPECT_EQ(guide_->guideStep, c.guide + (c.guideDone ? 1 : 0)) << c.function;
    // The in-play screen stays in the list, so the last entry counts as newly opened only if it
    // differs from play_.
    UIWindowBase* top = ui_->List_Window.empty() ? nullptr : ui_->List_Window.back().get();
    const std::string opened = top && top != play_ ? top->gameObject().name() : "";
    EXPECT_EQ(opened, c.window) << c.function;
    if (c.function == CarMachine::Sell && c.selling) {
      // Leaving the machine mid-sale ends the sale at once.
      machine->OnTriggerExit(PlayerBody());
      EXPECT_FALSE(player_->Co_Selling.IsRunning());
    }
    // Without closing and stepping, this window would still be on top in the next row and be taken
    // for that row's result.
    if (top && top != play_) {
      top->Close();
      Step();
    }
    // Checked after closing in every row, so a machine that changed the player's mode must have
    // given it back, and the others must not have touched it.
    EXPECT_FALSE(player_->b_IsUpgrade) << c.function;
    EXPECT_TRUE(player_->b_IsUpdateRootTransform) << c.function;
  }
}

TEST_F(Truck, StationWindowsHideTheInPlayScreenUntilTheyClose) {
  EXPECT_FALSE(input_->b_IsBlockInput);
  car_->GetMachine(CarMachine::Character)->OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(play_->gameObject().activeSelf());
  EXPECT_TRUE(input_->b_IsBlockInput);
  EXPECT_FALSE(player_->b_IsUpdateRootTransform);
  // The hand-back happens inside Close() itself: nothing steps between this call and the three
  // checks after it.
  ui_->GetOpenWindow<UIWindowBase>(EUIName::Skin)->Close();
  EXPECT_TRUE(player_->b_IsUpdateRootTransform);
  EXPECT_TRUE(play_->gameObject().activeSelf());
  EXPECT_FALSE(input_->b_IsBlockInput);
}

TEST_F(Truck, CharacterModePosesTheRootAtThePointAndGivesItBack) {
  engine::Transform* point = car_->GetMachine(CarMachine::Character)->Point();
  // Position, turn and scale all differ from the player's own, so none of the checks below can
  // pass by chance. A quarter turn about y points forward along world +x, which is why the root's
  // forward is compared with Vector3::right.
  point->SetPosition(Vector3(20, 1, 30));
  point->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  point->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
  SceneObject* pet = SceneObject::Create("Pet");
  player_->m_Pet = pet->AddComponent<PetUnit>();
  engine::Transform& root = *player_->m_Root;
  car_->GetMachine(CarMachine::Character)->OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(player_->b_IsUpdateRootTransform);
  // The pet is switched off with the player's root away at the station and must come back when the
  // window closes.
  EXPECT_FALSE(pet->activeSelf());
  // The root keeps the pose while the body stays where it was.
  Step(30);
  // Half a second of frames has passed, in which the root would have been moved back to the body
  // if its update were still running.
  EXPECT_NEAR((root.position() - Vector3(20, 1, 30)).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(root.forward(), Vector3::right), 1.0f, 1e-4f);
  EXPECT_NEAR(root.localScale().x, 1.5f, 1e-6f);

  ui_->GetOpenWindow<UIWindowBase>(EUIName::Skin)->Close();
  EXPECT_TRUE(player_->b_IsUpdateRootTransform);
  EXPECT_TRUE(pet->activeSelf());
  // Closing must restore position, facing and scale at once, because no frame runs before these
  // checks.
  EXPECT_NEAR((root.position() - player_->transform().position()).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(root.forward(), player_->transform().forward()), 1.0f, 1e-4f);
  EXPECT_EQ(root.localScale(), Vector3::one);
}

// Arming the camera takes three things: the machine's level has been reached, that same level is
// in play, and its showcase has not been saved as shown. The look of the machine, locked or
// unlocked, depends on the reached level alone.
TEST_F(Truck, TheUnlockShowcaseIsArmedOnceOnArrivalAtTheUnlockLevel) {
  auto* rig = SceneObject::Create("CameraRig")->AddComponent<CameraController>();
  CarMachine* pets = car_->GetMachine(CarMachine::Pet);
  CarMachine* generators = SceneObject::Create("GeneratorMachine", &car_->transform())->AddComponent<CarMachine>();
  generators->functionType = CarMachine::Generator;
  for (CarMachine* m : {pets, generators}) {
    m->rootLock = SceneObject::Create("Lock", &m->transform());
    m->rootUnlock = SceneObject::Create("Unlock", &m->transform());
  }
  // The check goes over this list, so both machines need their lock and unlock roots before it
  // runs.
  car_->MachineUnlock = {pets, generators};
  Step();
  // The order of the rows matters: each "again" row relies on the flag saved by the row before it.
  // Pets unlock at 4 and generators at 5, so reached 4 with level 3 in play shows the pet machine
  // unlocked but arms nothing.
  struct Case {
    const char* name;
    CarMachine::EFunction function;
    int reached, current;  // highest level reached, level in play
    bool unlocked, armed;
  } cases[] = {
      {"pets not reached", CarMachine::Pet, 3, 4, false, false},
      {"pets, another level", CarMachine::Pet, 4, 3, true, false},
      {"pets at their level", CarMachine::Pet, 4, 4, true, true},
      {"pets again", CarMachine::Pet, 4, 4, true, false},
      {"generators not reached", CarMachine::Generator, 4, 5, false, false},
      {"generators at their level", CarMachine::Generator, 5, 5, true, true},
      {"generators again", CarMachine::Generator, 9, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::SetLevelIndex(c.reached);
    // Changes the level in play by editing its config in place; no new level is loaded.
    config_->Index = c.current;
    // Cleared in each row so that a target found afterwards can only come from this row's check.
    rig->unlockTarget = nullptr;
    rig->onShowUnlockStart = nullptr;
    CarMachine* m = c.function == CarMachine::Pet ? pets : generators;
    car_->CheckMachineUnlock();
    EXPECT_EQ(m->rootUnlock->activeSelf(), c.unlocked);
    EXPECT_EQ(m->rootLock->activeSelf(), !c.unlocked);
    EXPECT_EQ(rig->unlockTarget.get() == &m->transform(), c.armed);
    if (!c.armed) continue;
    // Shown once for good: saved at once, and the showcase opens with the machine's tip.
    EXPECT_TRUE(c.function == CarMachine::Pet ? PetManager::IsGuide() : engine::Prefs::HasKey("_GeneratorGuide_"));
    ASSERT_TRUE(rig->onShowUnlockStart);
    // Called by hand in place of the camera, to see that the callback opens the tip.
    rig->onShowUnlockStart();
    EXPECT_NE(ui_->FindOpenWindow(EUIName::FloatingTips), nullptr);
  }
  // Before any level is loaded only the look changes.
  engine::Prefs::DeleteKey("_PetGuide_");
  GameManager::SetCurrentLevel(nullptr);
  rig->unlockTarget = nullptr;
  car_->CheckMachineUnlock();
  EXPECT_EQ(rig->unlockTarget.get(), nullptr);
  EXPECT_FALSE(PetManager::IsGuide());
}

TEST_F(Truck, DrivingParksThePlayerAndStoppingChangesNothingElse) {
  auto* box = SceneObject::Create("CarBox");
  box->SetActive(false);
  car_->CarBox = box;
  const float x = car_->transform().position().x;
  car_->SetMove(true, true);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_TRUE(player_->m_Rigidbody->isKinematic());
  // The player is lifted far out of the scene and made kinematic, so it cannot fall back down
  // while the truck is under way.
  EXPECT_GT(player_->transform().position().y, 900.0f);
  EXPECT_TRUE(input_->b_IsBlockInput);
  // Sixty frames make one second, so the distance covered equals MoveSpeed.
  Step(60);
  // Local +x is world -x.
  EXPECT_NEAR(car_->transform().position().x, x - car_->MoveSpeed, 0.01f);
  car_->SetMove(false, false);
  Step();
  // Stopping leaves the box shown and the player parked. Bringing the player back is a separate
  // step, done by SetActive(true).
  EXPECT_TRUE(box->activeSelf());
  EXPECT_TRUE(player_->m_Rigidbody->isKinematic());
  player_->SetActive(true);
  // The point has moved with the truck, so the player must land at its present place and not at
  // the old spawn point.
  EXPECT_NEAR((player_->transform().position() - car_->PointPlayer->position()).magnitude(), 0.0f, 1e-4f);
  EXPECT_FALSE(player_->m_Rigidbody->isKinematic());
}

TEST_F(Truck, TheLaterMachineOfAFunctionIsTheOneFound) {
  SceneObject* second = SceneObject::Create("SecondSell", &car_->transform());
  second->AddComponent<CarMachine>()->functionType = CarMachine::Sell;
  // This machine keeps its default function, and the lookup for None below must still give null.
  SceneObject::Create("NoStation", &car_->transform())->AddComponent<CarMachine>();
  // Run again by hand so that the machines added after SetUp are collected too.
  car_->Start();
  EXPECT_EQ(car_->GetMachine(CarMachine::Sell), second->GetComponent<CarMachine>());
  EXPECT_EQ(car_->GetMachine(CarMachine::None), nullptr);
  EXPECT_EQ(car_->GetMachine(CarMachine::Generator), nullptr);
}

TEST_F(Truck, DoorwaySides) {
  SceneObject* o = SceneObject::Create("Door");
  o->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing out of a room at +z
  auto* door = o->AddComponent<DoorUnit>();
  door->m_Collider = o->AddComponent<engine::BoxCollider>();
  door->m_Collider->SetIsTrigger(true);
  door->m_Collider->SetCenter(Vector3(0, 1, 0));
  // The box is 1.6 deep and reaches 0.8 to each side of the door, so bodies placed at z -0.6 and
  // 0.6 are inside it on opposite sides.
  door->m_Collider->SetSize(Vector3(3, 2, 1.6f));
  Step();
  enum Event { Enter, Exit };
  struct Case {
    Event event;
    float z;
    bool open, inRoom;
    // Running totals over all rows so far, not the change in one row. Going in adds a "clean"
    // event; coming out adds an event and one clean time.
    int cleanEvents, cleanTimes;
  } cases[] = {
      {Enter, -0.6f, true, false, 0, 0},  // walking up from outside opens it
      {Exit, 0.6f, true, true, 1, 0},     // left on the inner side: in the room, door stays open
      {Enter, 0.6f, true, false, 2, 1},   // from inside: the player leaves the room
      {Exit, -0.6f, false, false, 2, 1},  // left outside: the door closes
      {Enter, 0.0f, true, false, 2, 1},   // level with the centre counts as outside
      {Exit, -0.6f, false, false, 2, 1},  // and turning back: no room events
  };
  for (const Case& c : cases) {
    // The side is judged from where the body is at the moment of the event, so it is moved first
    // and the handler called with no frame in between.
    player_->m_Rigidbody->SetPosition(Vector3(0, 0.05f, c.z));
    if (c.event == Enter)
      door->OnTriggerEnter(PlayerBody());
    else
      door->OnTriggerExit(PlayerBody());
    EXPECT_EQ(door->b_IsOpen, c.open) << c.event << " at " << c.z;
    EXPECT_EQ(player_->InRoom(), c.inRoom) << c.event << " at " << c.z;
    EXPECT_EQ(player_->b_IsClean, c.inRoom);
    EXPECT_EQ(Tracked("clean").size(), static_cast<std::size_t>(c.cleanEvents)) << c.event << " at " << c.z;
    EXPECT_EQ(LevelDataManager::Instance()->GetLevelCleanTimes(0), c.cleanTimes);
  }
  // The first value tells the two events apart: 1 for going into the room, 2 for leaving it.
  EXPECT_EQ(Param<int>(Tracked("clean")[0], 0), 1);
  EXPECT_EQ(Param<int>(Tracked("clean")[1], 0), 2);
  // Other bodies pass the doorway unnoticed.
  SceneObject* trash = Piece("Trash", Vector3(0, 0.15f, 0.6f));
  // The same exit on the inner side by the player would put the player in the room, as the second
  // row shows.
  door->OnTriggerExit(*trash->GetComponent<engine::Collider>());
  EXPECT_FALSE(player_->InRoom());
}

TEST_F(Truck, BonusRoomDoorOpensFreeOnceThenAfterTheVideo) {
  auto gate = [&] {
    SceneObject* o = SceneObject::Create("VideoDoor");
    auto* unit = o->AddComponent<VideoDoorUnit>();
    unit->m_Collider = o->AddComponent<engine::BoxCollider>();
    return unit;
  };
  engine::Collision bump;
  // A contact built by hand from the player's collider and body, used for both doors.
  bump.Reset(&PlayerBody(), player_->m_Rigidbody.get(), Vector3::zero);
  VideoDoorUnit* first = gate();
  Step();
  first->OnCollisionEnter(bump);
  EXPECT_TRUE(first->IsOpen());
  EXPECT_FALSE(first->m_Collider->enabled());
  // The free opening is recorded in the prefs and not on the door, so it is used up for every
  // later door as well.
  EXPECT_EQ(engine::Prefs::GetInt("_FirstVideoDoor_", 0), 1);
  EXPECT_EQ(ui_->GetOpenWindow<UIBonusRoom>(EUIName::BonusRoom), nullptr);

  VideoDoorUnit* later = gate();
  Step();
  later->OnCollisionEnter(bump);
  EXPECT_FALSE(later->IsOpen());
  UIBonusRoom* window = ui_->GetOpenWindow<UIBonusRoom>(EUIName::BonusRoom);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(play_->gameObject().activeSelf());
  // The window's event is raised directly, without playing a video. The door opens on this event,
  // while the in-play screen waits for Close().
  window->OnOpenEvent();
  EXPECT_TRUE(later->IsOpen());
  window->Close();
  EXPECT_TRUE(play_->gameObject().activeSelf());
}
