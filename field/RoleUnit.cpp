/*
 * Hangs the bag on the character model and shows how full it is. InitBag finds or creates the bag,
 * and UpdateBagRatio turns the player's TotalSuckMass and the stored bag size into a blend shape
 * weight, plus a row of balls for an advanced skin. Both keep the bag in m_Bag, which the scale
 * and twinkle calls then use.
 */
#include "field/RoleUnit.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "field/BagUnit.h"
#include "field/PlayerController.h"
#include "services/Common.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumSetting.h"

NZ_DEFINE_COMPONENT(RoleUnit) {
  t.Field("VacuumPoint", &RoleUnit::VacuumPoint)
      .Field("BagPoint", &RoleUnit::BagPoint)
      .Field("EffectSmoke", &RoleUnit::EffectSmoke)
      .Field("BagBalls", &RoleUnit::BagBalls)
      .Field("m_Bag", &RoleUnit::m_Bag)
      .Method("PlayStepSound", &RoleUnit::PlayStepSound);
}

void RoleUnit::InitBag(bool advanceSkin, const std::string& bagName) {
  // An advanced skin carries its bag inside the model, so it is only looked up and must not be
  // destroyed here.
  if (advanceSkin) {
    if (!m_Bag && BagPoint) m_Bag = BagPoint->gameObject().GetComponentInChildren<BagUnit>(true);
    return;
  }
  if (m_Bag) {
    engine::SceneObject& old = m_Bag->gameObject();
    // Cleared before the destroy so that m_Bag is empty if no new bag follows, as with an empty
    // name.
    m_Bag = nullptr;
    engine::Destroy(&old);
  }
  if (!BagPoint || bagName.empty()) return;
  engine::SceneObject* bag = engine::InstantiateTemplate("Bag/" + bagName, BagPoint.get());
  if (!bag) return;
  bag->transform().SetLocalPosition(engine::Vector3::zero);
  bag->transform().SetLocalRotation(engine::Quaternion::identity);
  m_Bag = bag->GetComponent<BagUnit>();
  UpdateBagRatio(false);
}

void RoleUnit::UpdateBagRatio(bool advanced) {
  if (!m_Bag && BagPoint) m_Bag = BagPoint->gameObject().GetComponentInChildren<BagUnit>(true);
  PlayerController* player = PlayerController::Instance();
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int bagSize = data ? data->BagSize() : 0;
  // Without a player or a positive bag size the bag shows as empty, which also avoids a division
  // by zero.
  const float fill = (player && bagSize > 0) ? player->TotalSuckMass / static_cast<float>(bagSize) : 0.0f;
  if (advanced) {
    // Whole balls show the full parts and the bag's shape shows the remainder. With 4 balls and a
    // fill of 0.6, two balls are on and the weight is (0.6 - 0.5) / 0.25 * 100 = 40. At exactly 1
    // all four are on and the weight is 0.
    const int n = static_cast<int>(BagBalls.size());
    const int whole = static_cast<int>(fill * static_cast<float>(n));
    for (int i = 0; i < n; ++i)
      if (BagBalls[static_cast<std::size_t>(i)]) BagBalls[static_cast<std::size_t>(i)]->SetActive(i < whole);
    if (m_Bag && n > 0) {
      const float part = 1.0f / static_cast<float>(n);
      m_Bag->SetBlendShapeWeight((fill - static_cast<float>(whole) / static_cast<float>(n)) / part * 100.0f);
    }
    return;
  }
  if (!m_Bag) return;
  // With 4 rows, level 1 and a fill of 0.5, the weight is 2 / 4 * 100 * 0.5 = 25.
  VacuumSetting* table = VacuumSetting::Instance();
  const int rows = table ? static_cast<int>(table->BagSizeLv.size()) : 0;
  const int level = data ? data->BagLv() : 0;
  // A larger bag level shows a larger bag at the same fill; a fill above 1 overdrives the shape.
  const float weight = rows > 0 ? (static_cast<float>(level) + 1.0f) / static_cast<float>(rows) * 100.0f * fill : 0.0f;
  m_Bag->SetBlendShapeWeight(weight);
}

void RoleUnit::PlayBagScale() {
  if (m_Bag && m_Bag->AnimeRoot) {
    // Stopped first so that a call during the animation starts it over.
    m_Bag->AnimeRoot->Stop();
    m_Bag->AnimeRoot->Play("UpgradeScale");
  }
}

void RoleUnit::StopBagTwinkle() {
  if (m_Bag) m_Bag->StopTwinkle();
}

engine::Vector3 RoleUnit::BagPosition() const { return BagPoint ? BagPoint->position() : transform().position(); }

void RoleUnit::PlayStepSound() {
  PlayerController* player = PlayerController::Instance();
  if (!player || player->InRoom()) return;
  Common::PlaySoundEffect("Common:walk" + std::to_string(engine::Random::Range(1, 5)));
}
