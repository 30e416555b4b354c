#pragma once
// A headless engine with the game's content and the managers start-up adds, and small builders for
// the play-field pieces the tests need: the joystick, the player as the game scene builds it, trash
// pieces and a level manager over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "services/QuillfenHelper.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/TrackedRecords.h"
#include "tests/state/ItemFixtures.h"
#include "ui/UIManager.h"

namespace nztest {

class FieldFixture : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    engine::Screen::SetSize(720, 1280);
    AddManager<LevelDataManager>();
    AddManager<SkinManager>();
    AddManager<PlayerDataManager>();
    AddManager<PetManager>();
    AddManager<VehicleManager>();
  }

  InputManager* AddInput() { return engine::SceneObject::Create("InputManager")->AddComponent<InputManager>(); }

  UIManager* AddWindows() { return engine::InstantiateTemplate("UI/UIRoot")->GetComponent<UIManager>(); }

  // The player as the game scene builds it; its models come with its first frame.
  PlayerController* AddPlayer(const engine::Vector3& at = engine::Vector3(0, 0.05f, 0)) {
    engine::SceneObject* o = engine::SceneObject::Create("Player");
    o->SetTag("Player");
    o->SetLayer(engine::LayerMask::NameToLayer("Player"));
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter(engine::Vector3(0, 0.8f, 0));
    auto* root = engine::SceneObject::Create("PlayerRoot", &o->transform());
    auto* pet = engine::SceneObject::Create("PetPoint", &root->transform());
    auto* player = o->AddComponent<PlayerController>();
    player->m_Rigidbody = body;
    player->m_Root = &root->transform();
    player->m_PetPoint = &pet->transform();
    return player;
  }

  static engine::SceneObject* Floor() {
    engine::SceneObject* f = engine::SceneObject::Create("Floor");
    f->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    f->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    f->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));
    return f;
  }

  // A trash piece: a small box body on the layer "Trash" with its weight on the bending component.
  static engine::SceneObject* Piece(const std::string& name, const engine::Vector3& at, int weight = 1,
                                    const char* tag = "Untagged", engine::Transform* parent = nullptr,
                                    bool bender = true) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    o->SetLayer(engine::LayerMask::NameToLayer("Trash"));
    o->SetTag(tag);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
    o->AddComponent<engine::BoxCollider>();
    o->AddComponent<engine::Rigidbody>()->SetMass(0.5f * static_cast<float>(weight));
    if (bender) o->AddComponent<engine::MeshBender>()->objWeight = weight;
    return o;
  }

  // A level manager over `pieces` trash pieces lying in a row far from the origin.
  GameManager* AddLevel(int pieces, LevelConfig* config = nullptr) {
    if (config) GameManager::SetCurrentLevel(config);
    engine::SceneObject* level = engine::SceneObject::Create("Level");
    engine::SceneObject* trash = engine::SceneObject::Create("Trash", &level->transform());
    engine::SceneObject* roof = engine::SceneObject::Create("Roof", &level->transform());
    for (int i = 0; i < pieces; ++i)
      Piece("Trash_" + std::to_string(i), engine::Vector3(50.0f + static_cast<float>(i), 0.15f, 50.0f), 1, "Untagged",
            &trash->transform());
    auto* manager = level->AddComponent<GameManager>();
    manager->RootTrash = &trash->transform();
    manager->RootRoof = &roof->transform();
    return manager;
  }

  // The tracking records queued under a name, oldest first.
  static std::vector<QuillfenHelper::Record> Tracked(const std::string& name) { return TrackedRecords::Named(name); }
  template <class T>
  static T Param(const QuillfenHelper::Record& r, std::size_t i) {
    return TrackedRecords::Param<T>(r, i);
  }
};

}  // namespace nztest
