/*
 * Builds the main menu straight on the window root, with a background image in place of a backdrop
 * and panel. Buttons are bound by name to handlers of UIMainMenu, and fields keep those widgets
 * the component has to reach later.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIMainMenu.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildMainMenu() {
  auto* w = WindowRoot<UIMainMenu>("MainMenu");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  AddImage(Stretch("Background", root)->gameObject(), "Texture/UI/Background_City", Color::white);
  // An area 720 by 100 that gets no children here.
  w->Root_PlayerInfo = Rect("Root_PlayerInfo", root, Vector2(0, 560), Vector2(720, 100));
  Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 250), Vector2(380, 380));
  // Starts with an empty text, so nothing shows until Label_Level is set.
  w->Label_Level = Label("Label_Level", root, "", 44, Vector2(0, 0), Vector2(520, 70));
  // Playing is the way out of the menu.
  BindVoid(TextButton("Btn_StartGame", root, "1180", Vector2(0, -160), Vector2(320, 100)), &self, "UIMainMenu",
           "ButtonEvent_StartGame");
  BindVoid(TextButton("Btn_Share", root, "1145", Vector2(-190, -320), Vector2(170, 74)), &self, "UIMainMenu",
           "ButtonEvent_Share");
  // Shares text key 1147 with the rank button of the game over window, so editing that text
  // changes both captions.
  BindVoid(TextButton("Btn_GameCenter", root, "1147", Vector2(0, -320), Vector2(170, 74)), &self, "UIMainMenu",
           "ButtonEvent_GameCenter");
  BindVoid(Button("Btn_Setting", root, "Texture/UI/Btn_Setting", Vector2(190, -320), Vector2(90, 90)), &self,
           "UIMainMenu", "ButtonEvent_Setting");
  engine::Button* more = Button("Btn_OppoMore", root, "Texture/UI/Btn_More", Vector2(-290, 440), Vector2(90, 90));
  BindVoid(more, &self, "UIMainMenu", "ButtonEvent_OppoMore");
  w->Btn_OppoMore = more;
  engine::Button* debug = Button("Btn_Debug", root, "Texture/UI/Btn_Debug", Vector2(290, 440), Vector2(90, 90));
  BindVoid(debug, &self, "UIMainMenu", "ButtonEvent_Debug");
  // Starts inactive but already bound, so showing the button takes no more than activating its
  // object through Btn_Debug.
  debug->gameObject().SetActive(false);
  w->Btn_Debug = debug;
  return &self;
}
