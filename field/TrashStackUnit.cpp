/*
 * Counts reported pieces and, at the threshold, gives the reward a single time. RemoveTrash works
 * out the flight origin, frees the models from the stack, hides the stack and hands the rest to
 * DiamondRoutine. That routine is static and gets its own copies, so it needs nothing from the
 * stack once started.
 */
#include "field/TrashStackUnit.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"

NZ_DEFINE_COMPONENT(TrashStackUnit) {
  t.Field("trashes", &TrashStackUnit::trashes)
      .Field("diamondObj", &TrashStackUnit::diamondObj)
      .Field("diamondNum", &TrashStackUnit::diamondNum)
      .Field("finishNum", &TrashStackUnit::finishNum)
      .Method("RemoveTrash", &TrashStackUnit::RemoveTrash);
}

void TrashStackUnit::RemoveTrash() {
  ++totalNum;
  // b_IsGet keeps pieces swallowed after the threshold from paying again; they only raise the
  // count.
  if (totalNum < finishNum || b_IsGet) return;
  b_IsGet = true;
  const std::optional<engine::Vector3> from = FlightOrigin();
  // Detached with their world pose kept, because deactivating the stack would hide its children
  // too, both the diamonds about to vanish in turn and the pieces left over.
  for (const auto* list : {&diamondObj, &trashes})
    for (const auto& ref : *list)
      if (engine::SceneObject* o = ref.get()) o->transform().SetParent(nullptr, true);
  gameObject().SetActive(false);
  if (GameManager* level = GameManager::Instance()) {
    level->StartRoutine(DiamondRoutine(diamondObj, diamondNum, from));
  } else {
    // Nothing to run the show on: the diamonds are still paid.
    PayDiamonds(diamondNum, from);
    for (const auto& ref : diamondObj)
      if (engine::SceneObject* o = ref.get()) o->SetActive(false);
  }
  FieldWindows::Current().OpenDiamondDouble(diamondNum, FieldWindows::EDiamondSource::TrashStack);
}

std::optional<engine::Vector3> TrashStackUnit::FlightOrigin() const {
  engine::Camera* uiCamera = FieldWindows::Current().InterfaceCamera();
  engine::Camera* main = engine::Camera::main();
  if (!main || !uiCamera) return std::nullopt;
  // Goes from world to screen through the main camera and back to world through the interface
  // camera, so the point lies under the stack as the player sees it.
  return uiCamera->ScreenToWorldPoint(main->WorldToScreenPoint(transform().position()));
}

void TrashStackUnit::PayDiamonds(int diamondNum, std::optional<engine::Vector3> from) {
  GameData::SetDiamond(diamondNum, from, true);
  // Reported after the payment, so the balance sent is the one read after it.
  QuillfenHelper::Track("getDiamond", {diamondNum, kDiamondSource, GameData::GetDiamond()});
}

void TrashStackUnit::HideDiamond(const std::vector<engine::Ref<engine::SceneObject>>& diamonds, float elapsed) {
  if (diamonds.empty()) return;
  const float last = static_cast<float>(diamonds.size() - 1);
  // Spreads the indices over half a second: with 3 diamonds, 0.1 s gives index 0, 0.25 s gives 1
  // and 0.5 s gives 2.
  const auto index = static_cast<std::size_t>(engine::Mathf::Lerp(0.0f, last, elapsed * 2.0f));
  if (engine::SceneObject* o = diamonds[std::min(index, diamonds.size() - 1)].get()) o->SetActive(false);
}

engine::Routine TrashStackUnit::DiamondRoutine(std::vector<engine::Ref<engine::SceneObject>> diamonds, int diamondNum,
                                               std::optional<engine::Vector3> from) {
  PayDiamonds(diamondNum, from);
  float elapsed = 0.0f;
  // The time is tested after hiding, so the last pass runs with elapsed at 0.5 or more and reaches
  // the last diamond.
  do {
    elapsed += engine::Time::smoothDeltaTime();
    HideDiamond(diamonds, elapsed);
    co_await engine::NextFrame();
  } while (elapsed < 0.5f);
}
