/*
 * Builds the end-of-game window with two alternative panels, one for a win and one for a loss,
 * under a full-screen mask button. The builder doesn't know the result: it leaves both panels
 * active and stores them in Root_Win and Root_Lose for the component to choose. Replay and main
 * menu buttons exist in both panels and call the same handlers.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIGameOver.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildGameOver() {
  auto* w = WindowRoot<UIGameOver>("GameOver");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* win = Panel(root, Vector2(600, 760), "Root_Win");
  Ink(LocalText("Title", win, "1140", 44, Vector2(0, 300), Vector2(540, 70)));
  Picture("Icon_Coin", win, "Texture/UI/Icon_Coin", Vector2(-70, 160), Vector2(80, 80));
  w->Label_Coin = Ink(Label("Label_Coin", win, "0", 44, Vector2(40, 160), Vector2(200, 80)));
  // These three pass no size and take TextButton's default, while the row below them sets its own.
  BindVoid(TextButton("Btn_Continue", win, "1142", Vector2(0, 20)), &self, "UIGameOver", "ButtonEvent_Continue");
  BindVoid(TextButton("Btn_Replay", win, "1143", Vector2(0, -80)), &self, "UIGameOver", "ButtonEvent_Replay");
  BindVoid(TextButton("Btn_Main", win, "1144", Vector2(0, -180)), &self, "UIGameOver", "ButtonEvent_Main");
  // Three buttons 170 wide at -190, 0 and 190 leave gaps of 20 and reach from -275 to 275, within
  // the panel's 300 to each side.
  BindVoid(TextButton("Btn_Share", win, "1145", Vector2(-190, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Share");
  BindVoid(TextButton("Btn_Rate", win, "1146", Vector2(0, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Rate");
  BindVoid(TextButton("Btn_Rank", win, "1147", Vector2(190, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Rank");
  w->Root_Win = &win->gameObject();
  // Child names such as Title and Btn_Replay repeat those of the win panel, so a search by name
  // has to start from the right panel.
  engine::RectTransform* lose = Panel(root, Vector2(600, 560), "Root_Lose");
  Ink(LocalText("Title", lose, "1141", 44, Vector2(0, 200), Vector2(540, 70)));
  BindVoid(TextButton("Btn_Replay", lose, "1143", Vector2(0, 0)), &self, "UIGameOver", "ButtonEvent_Replay");
  BindVoid(TextButton("Btn_Main", lose, "1144", Vector2(0, -110)), &self, "UIGameOver", "ButtonEvent_Main");
  w->Root_Lose = &lose->gameObject();
  // Over everything while the game's time stands still; a click lets it run again.
  engine::RectTransform* mask = Stretch("Btn_TimeScaleMask", root);
  // The mask is the root's last child, which puts it above both panels. A panel added after it
  // would cover it.
  engine::Image* maskImage = AddImage(mask->gameObject(), "Generated/Solid", Color(0, 0, 0, 0.3f));
  auto* maskButton = mask->gameObject().AddComponent<engine::Button>();
  maskButton->SetTargetGraphic(maskImage);
  BindVoid(maskButton, &self, "UIGameOver", "ButtonEvent_ResetTimeScale");
  // Starts hidden, since an active mask would take the clicks meant for the buttons below it.
  mask->gameObject().SetActive(false);
  w->Btn_TimeScaleMask = maskButton;
  return &self;
}
