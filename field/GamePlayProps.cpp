/*
 * Builds the booster buttons once in Start and afterwards only slides the panel. Dic_Button, keyed
 * by booster key, is filled there and lets ShowProps reveal a button later. Active just sets a
 * flag, which Update turns into movement.
 */
#include "field/GamePlayProps.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "field/GameManager.h"
#include "field/GamePlayPropsButton.h"
#include "state/PropsSetting.h"

NZ_DEFINE_COMPONENT(GamePlayProps) {
  t.Field("Obj_Button", &GamePlayProps::Obj_Button)
      .Field("RootRect", &GamePlayProps::RootRect)
      .Field("b_IsOpen", &GamePlayProps::b_IsOpen)
      .Method("ShowProps", &GamePlayProps::ShowProps)
      .Method("Active", &GamePlayProps::Active);
}

bool GamePlayProps::HasButton(const std::string& key) {
  return key != "Props_BlackHole" && key != "Props_Sale" && !GameManager::IsPermanentBooster(key);
}

// Keys without a button are ignored, so callers need not check HasButton first.
void GamePlayProps::ShowProps(const std::string& key) {
  auto it = Dic_Button.find(key);
  if (it == Dic_Button.end()) return;
  if (GamePlayPropsButton* button = it->second.get()) button->gameObject().SetActive(true);
}

void GamePlayProps::Start() {
  if (RootRect) defaultPos = RootRect->anchoredPosition();
  PropsSetting* setting = PropsSetting::Instance();
  engine::SceneObject* source = Obj_Button.get();
  if (!setting || !source) return;
  engine::Transform* parent = RootRect ? static_cast<engine::Transform*>(RootRect.get()) : &transform();
  for (auto& booster : setting->Boosters) {
    PropsConfig* config = booster.get();
    if (!config || !HasButton(config->Key())) continue;
    engine::SceneObject* copy = engine::Instantiate(*source, parent);
    if (!copy) continue;
    // Has to come before Init, which sets the final visibility from the stored flag.
    copy->SetActive(true);
    auto* button = copy->GetComponent<GamePlayPropsButton>();
    if (!button) continue;
    button->Init(config);
    Dic_Button[config->Key()] = button;
  }
}

// Each frame covers deltaTime * 10 of the remaining way, so the slide slows towards its end. At
// 0.02 s that is a fifth: opening from 200 goes to 160, then 128.
void GamePlayProps::Update() {
  const float target = b_IsOpen ? 0.0f : 200.0f;
  defaultPos.x = engine::Mathf::Lerp(defaultPos.x, target, engine::Time::deltaTime() * 10.0f);
  if (RootRect) RootRect->SetAnchoredPosition(defaultPos);
}
