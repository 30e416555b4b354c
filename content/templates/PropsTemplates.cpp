#include "content/templates/PropsTemplates.h"

#include <algorithm>
#include <string>

#include "content/templates/ContentShapes.h"
#include "content/templates/UIBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/MeshBendEffect.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "field/BlackHoleUnit.h"
#include "field/GamePlayProps.h"
#include "field/GamePlayPropsButton.h"
#include "field/PropsUnit.h"
#include "state/PropsSetting.h"
#include "ui/UIGamePlay.h"
#include "ui/UIProps.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace uibuild;

namespace {

// A pickup: a trigger the player walks onto, with a spinning model on top.
SceneObject* BuildPickup(const std::string& key, const Color& color) {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create(key);
  auto* unit = root->AddComponent<PropsUnit>();
  if (PropsSetting* setting = PropsSetting::Instance()) unit->config = setting->GetPropsData(key);
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.8f);
  trigger->SetCenter(Vector3(0, 0.5f, 0));
  SceneObject* model = SceneObject::Create("Model", &root->transform());
  model->transform().SetLocalPosition(Vector3(0, 0.6f, 0));
  // A card in the booster's colour showing its icon on both faces, so that the player can tell
  // the pickups apart as they turn.
  shapes.Shape(engine::PrimitiveType::Cube, "Card", &model->transform(), Vector3::zero, Vector3(0.8f, 0.8f, 0.04f), color);
  if (engine::Sprite* icon = engine::Resources::Load<engine::Sprite>("Texture/Props/" + key)) {
    const float side = std::max(icon->rect().width, icon->rect().height) / icon->pixelsPerUnit();
    for (int face = 0; face < 2; ++face) {
      SceneObject* picture = SceneObject::Create(face == 0 ? "IconFront" : "IconBack", &model->transform());
      // A sprite shows toward its local -z: one face each way, just off the card.
      picture->transform().SetLocalPosition(Vector3(0, 0, face == 0 ? -0.025f : 0.025f));
      picture->transform().SetLocalRotation(engine::Quaternion::Euler(0, face == 0 ? 0.0f : 180.0f, 0));
      const float fit = side > 0.0f ? 0.7f / side : 1.0f;
      picture->transform().SetLocalScale(Vector3(fit, fit, 1.0f));
      picture->AddComponent<engine::SpriteRenderer>()->SetSprite(icon);
    }
  }
  shapes.Shape(engine::PrimitiveType::Cylinder, "Base", &root->transform(), Vector3(0, 0.02f, 0),
               Vector3(0.9f, 0.02f, 0.9f), Color(color.r, color.g, color.b, 0.5f));
  unit->modelTrans = &model->transform();
  unit->rotateSpeed = 90;
  return root;
}

constexpr float kHoleDisc = 2.4f;
constexpr float kHoleCore = 0.6f;

SceneObject* BuildBlackHole() {
  ContentShapes shapes;
  SceneObject* root = SceneObject::Create("BlackHole");
  // Its own layer: caught pieces move here, out of reach of the vacuum and of this trigger.
  root->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  auto* hole = root->AddComponent<BlackHoleUnit>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(2.0f);
  hole->sphereCollider = sphere;
  hole->bendEffect = root->AddComponent<engine::MeshBendEffect>();
  shapes.Shape(engine::PrimitiveType::Cylinder, "Disc", &root->transform(), Vector3(0, 0.03f, 0),
               Vector3(kHoleDisc, 0.03f, kHoleDisc), Color(0.08f, 0.02f, 0.15f, 0.9f));
  shapes.Shape(engine::PrimitiveType::Sphere, "Core", &root->transform(), Vector3(0, 0.4f, 0),
               Vector3(kHoleCore, kHoleCore, kHoleCore), Color(0.25f, 0.05f, 0.45f, 1.0f));
  // Its look opens, holds while it catches and closes over its resting time; only the visible
  // parts scale, so the catching zone keeps its size.
  auto* look = root->AddComponent<engine::Animation>();
  look->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/BlackHole"));
  return root;
}

void RegisterBlackHoleClip() {
  engine::AnimationClip::Register("Clips/BlackHole", [](engine::AnimationClip& c) {
    // Open in 0.3 s, hold to the end of catching at 4.4 s, gone just before the object at 6 s.
    auto size = [](float full) {
      return engine::AnimationCurve::Polyline({{0.0f, 0.0f}, {0.3f, full}, {4.4f, full}, {5.9f, 0.0f}});
    };
    for (const char* axis : {"localScale.x", "localScale.z"}) c.SetCurve("Disc", "Transform", axis, size(kHoleDisc));
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
      c.SetCurve("Core", "Transform", axis, size(kHoleCore));
  });
}

engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, const std::string& key,
                              Vector2 pos, SceneObject& self, const std::string& method) {
  engine::Button* b = Button(name, parent, "Texture/UI/Btn_Green", pos, Vector2(220, 90));
  if (!key.empty()) LocalText("Label", &b->transform(), key, 30, Vector2(0, 0), Vector2(200, 80));
  BindVoid(b, &self, "UIProps", method);
  return b;
}

SceneObject* BuildPropsWindow() {
  auto* w = WindowRoot<UIProps>("Props");
  w->m_IsAlpha0AtStart = true;
  SceneObject& self = w->gameObject();
  engine::Transform* root = &w->transform();
  // Pinned to the bottom edge; it rises from below the screen.
  engine::RectTransform* dock = Rect("Dock", root, Vector2(0, 0), Vector2(720, 360));
  dock->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  dock->SetPivot(Vector2(0.5f, 0.0f));
  dock->SetAnchoredPosition(Vector2(0, 20));
  engine::RectTransform* panel = Rect("RootRect", dock, Vector2(0, 0), Vector2(680, 340));
  panel->SetAnchoredPosition(w->closePos);
  // Opaque, so the in-play screen's hints do not show through the offer.
  AddImage(panel->gameObject(), "Texture/UI/Panel_Props", Color(1.0f, 0.97f, 0.9f, 1.0f));
  w->RootRect = panel;
  w->Im_Icon = Picture("Im_Icon", panel, "Texture/Props/Props_BlackHole", Vector2(-240, 40), Vector2(140, 140));
  // Ink on the light card.
  w->Label_Title = Ink(Label("Label_Title", panel, "", 36, Vector2(60, 110), Vector2(420, 60)));
  w->Label_Info = Ink(Label("Label_Info", panel, "", 24, Vector2(60, 40), Vector2(420, 80)));
  w->Btn_FreeUse = CaptionButton("Btn_FreeUse", panel, "6711", Vector2(0, -100), self, "ButtonEvent_FreeUse");
  // Hidden until an item offer shows it: the safe's offer leaves it as it is and shows its own
  // open button in the same place.
  w->Btn_FreeUse->gameObject().SetActive(false);
  w->Btn_Open = CaptionButton("Btn_Open", panel, "6712", Vector2(0, -100), self, "ButtonEvent_Open");
  w->Btn_Diamond = CaptionButton("Btn_Diamond", panel, "", Vector2(-130, -100), self, "ButtonEvent_Diamond");
  Picture("Icon_Diamond", &w->Btn_Diamond->transform(), "Texture/UI/Icon_Diamond", Vector2(-60, 0), Vector2(48, 48));
  w->Label_Diamond = Label("Label_Diamond", &w->Btn_Diamond->transform(), "0", 30, Vector2(30, 0), Vector2(120, 80));
  w->Btn_Video = CaptionButton("Btn_Video", panel, "6713", Vector2(130, -100), self, "ButtonEvent_Video");
  ClearOfIcon(w->Btn_Video.get(),
              Picture("Icon_Video", &w->Btn_Video->transform(), "Texture/UI/Icon_Video", Vector2(-85, 0), Vector2(40, 40)));
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(300, 130), Vector2(70, 70));
  BindVoid(close, &self, "UIProps", "ButtonEvent_Close");
  return &self;
}

GamePlayPropsButton* BuildPanelButton(engine::Transform* parent) {
  engine::Button* b = Button("PropsButton", parent, "Texture/UI/Btn_Props", Vector2(0, 0), Vector2(100, 100));
  auto* item = b->gameObject().AddComponent<GamePlayPropsButton>();
  BindVoid(b, &b->gameObject(), "GamePlayPropsButton", "ButtonEvent_Click");
  item->Btn = b;
  item->Im_Icon = Picture("Im_Icon", &b->transform(), "Texture/Props/Props_Power", Vector2(0, 5), Vector2(80, 80));
  item->Im_Video = Picture("Im_Video", &b->transform(), "Texture/UI/Icon_Video", Vector2(32, -32), Vector2(36, 36));
  engine::RectTransform* timer = Rect("Timer", &b->transform(), Vector2(0, -40), Vector2(100, 30));
  AddImage(timer->gameObject(), "Generated/Solid", Color(0, 0, 0, 0.55f))->SetRaycastTarget(false);
  item->Label_Time = Label("Label_Time", timer, "00:00", 22, Vector2(0, 0), Vector2(100, 30));
  timer->gameObject().SetActive(false);
  return item;
}

}  // namespace

void BuildGamePlayPropsPanel(UIGamePlay* window, engine::Transform* root) {
  // Docked at the right edge: x 0 shows it, x 200 pushes it off the screen.
  engine::RectTransform* props = Rect("Props", root, Vector2(200, 0), Vector2(120, 420));
  props->SetAnchors(Vector2(1.0f, 0.5f), Vector2(1.0f, 0.5f));
  props->SetPivot(Vector2(1.0f, 0.5f));
  props->SetAnchoredPosition(Vector2(200, 0));
  auto* layout = props->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10.0f);
  auto* panel = props->gameObject().AddComponent<GamePlayProps>();
  panel->RootRect = props;
  GamePlayPropsButton* button = BuildPanelButton(root);
  button->gameObject().SetActive(false);
  panel->Obj_Button = &button->gameObject();
  window->Props = panel;
}

void RegisterPropsTemplates() {
  const struct {
    const char* key;
    Color color;
  } pickups[] = {
      {"Props_BlackHole", {0.35f, 0.1f, 0.6f, 1}},
      {"Props_Sale", {0.2f, 0.8f, 0.3f, 1}},
      {"Props_Drone", {0.3f, 0.6f, 0.95f, 1}},
  };
  for (const auto& p : pickups) {
    const std::string key = p.key;
    const Color color = p.color;
    engine::Resources::RegisterTemplate("LevelPrefab/" + key, [key, color] { return BuildPickup(key, color); });
  }
  RegisterBlackHoleClip();
  engine::Resources::RegisterTemplate("LevelPrefab/BlackHole", BuildBlackHole);
  engine::Resources::RegisterTemplate("UI/Props", BuildPropsWindow);
}
