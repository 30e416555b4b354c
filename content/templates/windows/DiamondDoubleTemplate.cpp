/*
 * Builds the object tree of the double-diamond window and returns its root object. Parents are
 * created before their children, and widgets the UIDiamondDouble component needs later are stored
 * in its fields as they are made. Clicks are bound by class and method name given as strings, so
 * renaming a handler means changing the string here too.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIDiamondDouble.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildDiamondDouble() {
  auto* w = WindowRoot<UIDiamondDouble>("DiamondDouble");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(600, 820));
  Ink(LocalText("Title", panel, "1153", 40, Vector2(0, 340), Vector2(520, 70)));
  Picture("Icon_Diamond", panel, "Texture/UI/Icon_Diamond", Vector2(-50, 250), Vector2(64, 64));
  w->LabelNowNum = Ink(Label("LabelNowNum", panel, "0", 40, Vector2(40, 250), Vector2(160, 64)));
  // The reel: three cells 130 apart over its 390 units, seen through a window on the centre line.
  engine::RectTransform* reel = Rect("Reel", panel, Vector2(0, 60), Vector2(220, 200));
  AddImage(reel->gameObject(), "Texture/UI/Reel_Back", Color(0.9f, 0.85f, 0.7f, 1.0f))->SetRaycastTarget(false);
  // Clips the cells to the reel's 220 by 200 area. Measured from the centre the view reaches from
  // -100 to 100: cell 0 spans -60 to 60 and shows whole, cell 1 spans 70 to 190 and shows just its
  // lowest 30 units.
  reel->gameObject().AddComponent<engine::RectMask2D>();
  // Under the numbers, so it never strikes through the one it marks.
  Picture("CentreLine", reel, "Generated/Solid", Vector2(0, 0), Vector2(220, 4), Color(0.9f, 0.3f, 0.2f, 0.8f));
  const char* kMultiples[] = {"2", "3", "5"};
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* cell = Rect("Cell" + std::to_string(i), reel, Vector2(0, 130.0f * i), Vector2(200, 120));
    Ink(Label("Num", cell, kMultiples[i], 72, Vector2(0, 0), Vector2(200, 120)));
    // Entry i of BonusNum is the cell captioned kMultiples[i], so index 1 stands for 3. Reordering
    // the captions changes what an index means.
    w->BonusNum.emplace_back(cell);
  }
  Picture("Icon_Times", panel, "Texture/UI/Icon_Diamond", Vector2(-70, -90), Vector2(56, 56));
  w->Label_DoubelNum = Ink(Label("Label_DoubelNum", panel, "0", 44, Vector2(30, -90), Vector2(200, 64)));
  w->TimeSlider = BarSlider("TimeSlider", panel, Vector2(0, -170), Vector2(460, 30), Color(0, 0, 0, 0.3f), 1.0f);
  engine::Button* video = TextButton("Btn_Video", panel, "1182", Vector2(0, -280), Vector2(320, 90));
  // The icon takes x from -155 to -105 inside a button that spans -160 to 160, so the helper gets
  // both of them.
  ClearOfIcon(video, Picture("Icon_Video", &video->transform(), "Texture/UI/Icon_Video", Vector2(-130, 0), Vector2(50, 50)));
  BindVoid(video, &self, "UIDiamondDouble", "ButtonEvent_Video");
  w->Btn_Video = video;
  w->Btn_Close = CloseButton(panel, self, "UIDiamondDouble", "ButtonEvent_Close");
  return &self;
}
