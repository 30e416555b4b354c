/*
 * Builds the safe's digit window and the bonus room offer in code and registers them under
 * resource paths, together with the clip that shakes a digit cell. The builders store the widgets
 * their window component needs in its fields and bind buttons to handlers by class and method
 * name. The safe window loads the shake clip while its cells are being built, so
 * RegisterPlayUITemplates has to run before that window is loaded.
 */
#include "content/templates/PlayUITemplates.h"

#include <string>

#include "content/templates/UIBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SafeNumItem.h"
#include "ui/UIBonusRoom.h"
#include "ui/UISafe.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

const Color kDim(0, 0, 0, 0.55f);
// Used both to register the clip and to load it, so the two cannot drift apart.
constexpr const char* kCellShake = "UI/Clip/SafeCell_Shake";

engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& key, Vector2 pos,
                           Vector2 size) {
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, size);
  LocalText("Label", &button->transform(), key, 32, Vector2(0, 0), size);
  return button;
}

// Finds the corner from the panel's size, 40 in from the top and right edges: a 640 by 440 panel
// gives (280, 180). It reads sizeDelta, which equals the real size only while the panel's anchors
// coincide, so a stretched panel would misplace it. The window class named by type needs a
// ButtonEvent_Close.
engine::Button* CloseButton(engine::RectTransform* panel, engine::SceneObject& window, const std::string& type) {
  const Vector2 size = panel->sizeDelta();
  engine::Button* close =
      Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(size.x / 2 - 40, size.y / 2 - 40), Vector2(72, 72));
  BindVoid(close, &window, type, "ButtonEvent_Close");
  return close;
}

SafeNumItem* Cell(engine::Transform* parent, int index, Vector2 pos) {
  engine::RectTransform* cellRt = Rect("NumItem" + std::to_string(index), parent, pos, Vector2(110, 140));
  // What shakes on a wrong digit, so the cell's own place stays put.
  engine::RectTransform* rt = Stretch("Shake", cellRt);
  AddImage(rt->gameObject(), "Texture/UI/Panel_Day", Color(0.9f, 0.9f, 0.85f, 1.0f))->SetRaycastTarget(false);
  auto* cell = cellRt->gameObject().AddComponent<SafeNumItem>();
  cell->Im_Select = Picture("Im_Select", rt, "Generated/Solid", Vector2(0, -78), Vector2(90, 8), Color(1.0f, 0.7f, 0.1f, 1));
  cell->Im_Select->gameObject().SetActive(false);
  cell->Im_Finish = Picture("Im_Finish", rt, "Generated/Circle", Vector2(36, 52), Vector2(30, 30), Color(0.3f, 0.8f, 0.4f, 1));
  cell->Im_Finish->gameObject().SetActive(false);
  cell->Label_Num = Ink(Label("Label_Num", rt, "0", 64, Vector2(0, 0), Vector2(110, 110)));
  // The animation sits on the cell, not on the Shake child, because the clip addresses its target
  // by the path "Shake" below the animated object. Moving the component or renaming the child
  // breaks that link.
  auto* shake = cellRt->gameObject().AddComponent<engine::Animation>();
  // Keeps the cells still when the window opens; the shake has to be started by a call.
  shake->SetPlayAutomatically(false);
  shake->SetClip(engine::Resources::Load<engine::AnimationClip>(kCellShake));
  cell->m_Ani = shake;
  return cell;
}

engine::SceneObject* BuildSafe() {
  auto* w = WindowRoot<UISafe>("Safe");
  engine::SceneObject& self = w->gameObject();
  engine::Transform* root = &w->transform();
  // The lower half only: the safe itself shows above it, in front of the camera.
  engine::RectTransform* panel = Panel(root, Vector2(0, -380), Vector2(640, 440));
  Ink(LocalText("Title", panel, "6405", 40, Vector2(0, 170), Vector2(520, 60)));
  Ink(LocalText("Hint", panel, "7494", 26, Vector2(0, 118), Vector2(560, 40)));
  // The cells land at x -195, -65, 65 and 195, centred on the panel with gaps of 130 - 110 = 20.
  // NumItems keeps them from left to right.
  for (int i = 0; i < 4; ++i) w->NumItems.emplace_back(Cell(panel, i, Vector2(-195.0f + 130.0f * static_cast<float>(i), 20)));
  engine::Button* stop = TextButton("Btn_Click", panel, "7493", Vector2(0, -145), Vector2(300, 96));
  BindVoid(stop, &self, "UISafe", "ButtonEvent_Click");
  w->Btn_Click = stop;
  w->Btn_Close = CloseButton(panel, self, "UISafe");
  return &self;
}

engine::SceneObject* BuildBonusRoom() {
  auto* w = WindowRoot<UIBonusRoom>("BonusRoom");
  engine::SceneObject& self = w->gameObject();
  engine::Transform* root = &w->transform();
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", kDim);
  engine::RectTransform* panel = Panel(root, Vector2(0, 0), Vector2(600, 620));
  Ink(LocalText("Title", panel, "7491", 44, Vector2(0, 230), Vector2(520, 70)));
  Picture("Icon_Diamond", panel, "Texture/UI/Icon_Diamond", Vector2(0, 80), Vector2(150, 150), Color(1.0f, 0.85f, 0.2f, 1));
  Ink(LocalText("Info", panel, "7492", 28, Vector2(0, -50), Vector2(520, 90)));
  engine::Button* open = TextButton("Btn_Open", panel, "6103", Vector2(0, -200), Vector2(380, 96));
  // TextButton makes the label as wide as the button, so it would run beneath this icon, which
  // covers x -185 to -135 of a button that starts at -190.
  ClearOfIcon(open, Picture("Icon_Video", &open->transform(), "Texture/UI/Icon_Video", Vector2(-160, 0), Vector2(50, 50)));
  BindVoid(open, &self, "UIBonusRoom", "ButtonEvent_Open");
  CloseButton(panel, self, "UIBonusRoom");
  return &self;
}

}  // namespace

void RegisterPlayUITemplates() {
  engine::AnimationClip::Register(kCellShake, [](engine::AnimationClip& c) {
    engine::AnimationCurve x;
    // Pairs of seconds and x offset. The swing fades from 12 to 8 and ends at 0 after a quarter of
    // a second, so the digit comes to rest where it began.
    const float keys[][2] = {{0, 0}, {0.05f, 12}, {0.1f, -12}, {0.15f, 8}, {0.2f, -8}, {0.25f, 0}};
    for (const auto& k : keys) x.AddKey(k[0], k[1]);
    // The curve sets the position itself and does not add to it. That works for the Shake child,
    // which rests at 0; on the cells themselves it would pull all four to the middle of the panel.
    c.SetCurve("Shake", "Transform", "localPosition.x", x);
  });
  engine::Resources::RegisterTemplate("UI/Safe", BuildSafe);
  engine::Resources::RegisterTemplate("UI/BonusRoom", BuildBonusRoom);
}
