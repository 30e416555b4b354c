/*
 * Builds the shop window, whose single offer is a card that is itself one large button. The card
 * holds pairs of widgets for different states in the same spots, and the builder leaves them
 * active. UIShop gets them through its fields and has to decide which of each pair to show.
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
#include "ui/UIShop.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildShop() {
  auto* w = WindowRoot<UIShop>("Shop");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 540));
  Ink(LocalText("Title", panel, "1151", 40, Vector2(0, 215), Vector2(520, 70)));
  CloseButton(panel, self, "UIShop", "ButtonEvent_Close");
  engine::Button* free = Button("FreeDiamondVideo", panel, "Texture/UI/Panel_Offer", Vector2(0, -30), Vector2(260, 300));
  engine::Transform* f = &free->transform();
  BindVoid(free, &self, "UIShop", "ButtonEvent_FreeDiamond");
  Ink(LocalText("Title", f, "1184", 28, Vector2(0, 115), Vector2(240, 50)));
  Picture("Icon_Diamond", f, "Texture/UI/Icon_Diamond", Vector2(0, 20), Vector2(110, 110));
  // The amount is read from UIShop::kFreeDiamonds, so the caption follows the constant when it
  // changes.
  w->Label_FreeNum = Ink(Label("Label_FreeNum", f, std::string("x").append(std::to_string(UIShop::kFreeDiamonds)), 32, Vector2(0, -60),
                               Vector2(200, 44)));
  // Lies exactly over Label_FreeNum, same position and size, so the amount and the time can't be
  // readable together.
  w->Label_FreeTime = Ink(Label("Label_FreeTime", f, "00:00:00", 30, Vector2(0, -60), Vector2(200, 44)));
  engine::RectTransform* video = Rect("Root_FreeD_Video", f, Vector2(0, -115), Vector2(220, 56));
  // The bar looks like a button but has no click binding. With its raycast target off, the click
  // goes to the card below.
  AddImage(video->gameObject(), "Texture/UI/Btn_Yellow")->SetRaycastTarget(false);
  Picture("Icon_Video", video, "Texture/UI/Icon_Video", Vector2(-80, 0), Vector2(40, 40));
  LocalText("Label", video, "1185", 22, Vector2(20, 0), Vector2(170, 56));
  w->Root_FreeD_Video = &video->gameObject();
  // The alternative to Root_FreeD_Video at the same position. It has no video icon, so its label
  // can use the full width.
  engine::RectTransform* noVideo = Rect("Root_FreeD_NoVideo", f, Vector2(0, -115), Vector2(220, 56));
  AddImage(noVideo->gameObject(), "Texture/UI/Btn_Green")->SetRaycastTarget(false);
  LocalText("Label", noVideo, "1186", 26, Vector2(0, 0), Vector2(220, 56));
  w->Root_FreeD_NoVideo = &noVideo->gameObject();
  // Keeps the whole card, so hiding this object also hides the labels and bars inside it.
  w->FreeDiamondVideo = &free->gameObject();
  return &self;
}
