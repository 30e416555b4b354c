/*
 * Runs a pickup from its entry flight to its removal. Start launches the EntryMotion coroutine,
 * and the trigger callbacks open or close the offer and stop or start the removal timer.
 * OnGetProps and WaitDestroy both end by destroying the object, so the work common to both
 * endings, saving the booster's flag and showing its button, sits in OnDestroy.
 */
#include "field/PropsUnit.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/GamePlayProps.h"
#include "field/PlayerController.h"
#include "services/Common.h"

using engine::Vector3;

NZ_DEFINE_COMPONENT(PropsUnit) {
  t.Field("config", &PropsUnit::config)
      .Field("modelTrans", &PropsUnit::modelTrans)
      .Field("rotateSpeed", &PropsUnit::rotateSpeed)
      .Field("startOffset", &PropsUnit::startOffset)
      .Field("destroyTime", &PropsUnit::destroyTime)
      .Method("OnGetProps", &PropsUnit::OnGetProps)
      .Method("WaitDestroy", &PropsUnit::WaitDestroy);
}

const Vector3 PropsUnit::CenterOffset{0.0f, 0.1f, 0.0f};

std::string PropsUnit::Key() const { return config ? config->Key() : std::string(); }

void PropsUnit::Start() {
  StartRoutine(EntryMotion());
  Common::PlaySoundEffect("Common:item");
}

engine::Routine PropsUnit::EntryMotion() {
  PlayerController* player = PlayerController::Instance();
  if (!player) co_return;
  engine::Ref<engine::Transform> target(&player->transform());
  const Vector3 start = target->position() + target->forward() * startOffset;
  transform().SetPosition(start);
  transform().SetLocalScale(Vector3::zero);
  const float startTime = engine::Time::time();
  entering_ = true;
  // The flight lasts one second, and the target is read again each frame so the arc ends on a
  // moving player. If the player object goes away, the loop ends and the pickup stays where it is.
  while (engine::Transform* body = target.get()) {
    const float t = engine::Time::time() - startTime;
    const Vector3 end = body->position();
    // The lowered centre keeps the two arms of the Slerp from being exact opposites, which would
    // leave the arc without a defined direction. From x = 4 to x = 0 the arms are (2, 0.1) and
    // (-2, 0.1), so the path bends upwards.
    const Vector3 centre = (start + end) * 0.5f - CenterOffset;
    // Full size is reached at half a second, midway through the flight.
    const float s = engine::Mathf::Lerp(0.0f, 1.0f, t * 2.0f);
    transform().SetLocalScale(Vector3(s, s, s));
    transform().SetPosition(Vector3::Slerp(start - centre, end - centre, t) + centre);
    if (t >= 1.0f) break;
    co_await engine::NextFrame();
  }
  entering_ = false;
}

void PropsUnit::Update() {
  if (modelTrans)
    modelTrans->Rotate(Vector3::up, engine::Time::deltaTime() * static_cast<float>(rotateSpeed), engine::Space::Self);
}

bool PropsUnit::IsPlayer(engine::Collider& other) {
  // The tag is read from the body's object, so a collider on a child of the player counts too.
  engine::Rigidbody* rb = other.attachedRigidbody();
  return rb && rb->gameObject().CompareTag("Player");
}

void PropsUnit::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || !config) return;
  engine::Ref<PropsUnit> self(this);
  FieldWindows::Current().OpenPropsOffer(config.get(), [self] {
    if (PropsUnit* unit = self.get()) unit->OnGetProps();
  });
  // Standing on the pickup holds it; leaving starts the full destroyTime again.
  CancelInvoke("WaitDestroy");
}

void PropsUnit::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other) || !config) return;
  FieldWindows::Current().ClosePropsOffer(config.get());
  Invoke("WaitDestroy", destroyTime);
}

// An empty key grants nothing, yet the pickup is still destroyed.
void PropsUnit::OnGetProps() {
  const std::string key = Key();
  if (key == "Props_BlackHole") {
    if (engine::SceneObject* source = engine::Resources::LoadTemplate("LevelPrefab/BlackHole"))
      engine::Instantiate(*source, transform().position(), source->transform().rotation());
  } else if (key == "Props_Sale") {
    if (GameManager* level = GameManager::Instance()) level->AddSellBuff(300);
  } else if (!key.empty()) {
    if (GameManager* level = GameManager::Instance()) level->AddBooster(key, 30.0f);
  }
  engine::Destroy(&gameObject());
}

void PropsUnit::WaitDestroy() { engine::Destroy(&gameObject()); }

void PropsUnit::OnDestroy() {
  const std::string key = Key();
  if (key.empty()) return;
  // The flag is written to disk once per booster, while ShowProps runs on every removal.
  if (engine::Prefs::GetInt(key, 0) != 1) {
    engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
  }
  if (GamePlayProps* props = FieldWindows::Current().OpenGamePlayPropsPanel()) props->ShowProps(key);
}
