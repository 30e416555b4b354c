#pragma once
// The window fixture with what the machine windows reach for: the truck with its pet, generator
// and character machines (each with its child "Point"), the camera rig, the ads manager hearing
// the plugin's video answers, and helpers for diamonds, sounds and tracking records.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "native/KTApplication.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "support/TrackedRecords.h"
#include "tests/state/ItemFixtures.h"
#include "ui/UiFixture.h"

namespace nztest {

class MachineWindowFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::SceneObject::Create("App")->AddComponent<KTApplication>();
    AdsManager::Init();
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
    camera_ = rig->AddComponent<CameraController>();
    engine::SceneObject* car = engine::SceneObject::Create("Car");
    car_ = car->AddComponent<CarController>();
    for (auto f : {CarMachine::Pet, CarMachine::Generator, CarMachine::Character}) {
      engine::SceneObject* m = engine::SceneObject::Create("Machine" + std::to_string(int(f)), &car->transform());
      m->transform().SetPosition(engine::Vector3(3.0f * float(f), 0, 2));
      m->AddComponent<CarMachine>()->functionType = f;
      engine::SceneObject* point = engine::SceneObject::Create("Point", &m->transform());
      point->transform().SetPosition(engine::Vector3(3.0f * float(f), 0.05f, 2.5f));
    }
    Step();
    // The truck stays parked.
    car_->SetMove(false, false);
  }

  // The plugin has a video to show, and its answers when the video ends.
  void VideoReady() { fake_->Answer(52, "1"); }
  void EndVideo(bool rewarded) {
    if (rewarded) FakeNativePlugin::Reply(0, "NetA", 53);
    FakeNativePlugin::Reply(0, "NetA", 55);
    Step(1);
  }

  static void SetDiamonds(int n) { GameData::SetDiamond(n - GameData::GetDiamond()); }
  static void SetCoins(int n) { GameData::SetCoin(n - GameData::GetCoin()); }
  static int SoundId(const std::string& key) {
    auto it = Common::SoundIds().find(key);
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
  // The records queued under a name, oldest first.
  static std::vector<QuillfenHelper::Record> Tracked(const std::string& name) { return TrackedRecords::Named(name); }
  template <class T>
  static T Param(const QuillfenHelper::Record& r, std::size_t i) {
    return TrackedRecords::Param<T>(r, i);
  }
  CarMachine* Machine(CarMachine::EFunction f) const { return car_->GetMachine(f); }

  CameraController* camera_ = nullptr;
  CarController* car_ = nullptr;
};

}  // namespace nztest
