/*
 * Builds the interface root, the currency bar and two floating labels, and registers these
 * builders under the resource paths they load by. A builder makes a tree of scene objects, fills
 * in the fields of the component it carries, if it has one of the game's own, and returns the top
 * object. The floating labels load their clips by path and the clips find children by object name,
 * so clip registration and those names have to stay in step with the builders. The faces defined
 * here give templates their sliced sprites.
 */
#include "content/templates/UITemplates.h"

#include "content/templates/GamePlayTemplate.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "content/templates/StationTemplates.h"
#include "content/templates/WindowTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinAnimation.h"
#include "ui/PlayerInfoCurrency.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIManager.h"

using engine::Vector2;
using namespace uibuild;

namespace {

// Labels that float outside the windows draw above all of them.
constexpr int kFloatingOrder = 2000;

// Camera and canvas are siblings under UIRoot, and the manager on the root gets pointers to both
// and to the containers below them. The camera comes first because the canvas needs it as its
// world camera.
engine::SceneObject* BuildRoot() {
  engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
  auto* manager = root->AddComponent<UIManager>();

  engine::SceneObject* camObj = engine::SceneObject::Create("UICamera", &root->transform());
  camObj->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -100.0f));
  auto* camera = camObj->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->depth = 10.0f;
  // Clearing only depth keeps the picture already drawn by earlier cameras, so the interface lies
  // over it; clearing colour too would wipe that picture.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  // The mask has one bit per layer: 1 << 5 is 32, so only layer 5 is drawn.
  camera->cullingMask = 1 << kUiLayer;
  manager->m_Camera = camera;

  engine::SceneObject* canvasObj =
      engine::SceneObject::Create("Canvas", &root->transform(), engine::RectTransform::StaticType());
  // On another layer the canvas object would fall outside the camera's mask.
  canvasObj->SetLayer(kUiLayer);
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Expand takes the smaller of the two ratios. On a 1080 x 2400 screen they are 1.5 and 1.875, so
  // the scale is 1.5 and the canvas measures 720 x 1600 units, leaving 320 spare units of height.
  scaler->SetReferenceResolution(kReference);
  // The whole reference layout fits on any shape of screen; the spare room goes to the sides
  // (wide screens) or to the top and bottom (tall ones).
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  manager->m_Canvas = canvas;
  // The cast holds because the object was created with RectTransform as its transform type; with a
  // plain transform it would be undefined behaviour.
  auto* canvasRect = static_cast<engine::RectTransform*>(&canvasObj->transform());
  manager->m_CanvasRect = canvasRect;

  // Both containers fill the canvas. Within the same sorting order later siblings draw over
  // earlier ones, so the order of these calls matters.
  manager->m_RootWindow = Stretch("RootWindow", canvasRect);
  manager->m_RootOther = Stretch("RootOther", canvasRect);
  manager->m_CrossPromoView = Rect("CrossPromoView", canvasRect, Vector2(-260, 300), Vector2(160, 160));
  manager->m_CrossPromoView_Pellin = Rect("CrossPromoView_Pellin", canvasRect, Vector2(260, 300), Vector2(160, 160));
  // The label spans x -360 to -240 and y 600 to 640, the top left corner of the reference layout.
  // It is anchored to the centre, so on a taller canvas it stays at that height and not at the
  // screen's edge.
  engine::Text* fps = Label("Root_FPS", canvasRect, "FPS", 24, Vector2(-300, 620), Vector2(120, 40));
  manager->Root_FPS = &fps->gameObject();
  engine::SceneObject& head = Rect("Root_XHead", canvasRect, Vector2(0, 620), Vector2(720, 40))->gameObject();
  head.SetActive(false);
  manager->Root_XHead = &head;
  return root;
}

// One counter of the currency bar, with its flying icon held inactive as the flight template.
PlayerInfoCurrency* BuildCounter(const std::string& name, engine::Transform* parent, engine::Transform* flights,
                                 float x, const std::string& icon) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(x, 0), Vector2(200, 64));
  auto* counter = rt->gameObject().AddComponent<PlayerInfoCurrency>();
  engine::Image* back = AddImage(rt->gameObject(), "Texture/UI/Bar_Currency", engine::Color(0, 0, 0, 0.45f));
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(back);
  // The counter keeps pointers to the parts it changes, so a part added here is reached by the
  // component only once its field is set.
  counter->m_Button = button;
  counter->Im_Icon = Picture("Im_Icon", rt, icon, Vector2(-72, 0), Vector2(56, 56));
  counter->Label_Num = Label("Label_Num", rt, "0", 30, Vector2(4, 0), Vector2(110, 56));
  counter->Im_Add = Picture("Im_Add", rt, "Texture/UI/Icon_Add", Vector2(76, 0), Vector2(40, 40));
  engine::RectTransform* fly = Rect("CoinAnime", rt, Vector2(0, 0), Vector2(48, 48));
  Picture("Icon", fly, icon, Vector2(0, 0), Vector2(48, 48));
  counter->Obj_Anime = fly->gameObject().AddComponent<CoinAnimation>();
  // Hidden so that the template icon does not lie on the counter at rest; a copy has to be
  // activated before it shows.
  fly->gameObject().SetActive(false);
  // The three counters share this one rectangle, which belongs to the bar and not to any counter.
  counter->Root_CoinAnime = flights;
  return counter;
}

engine::SceneObject* BuildPlayerInfo() {
  // The bar hangs from the top of whatever its window puts it in.
  engine::RectTransform* rt = TopRect("PlayerInfo", nullptr, 8, Vector2(720, 90));
  auto* bar = rt->gameObject().AddComponent<PlayerInfoItem>();
  // Flights are the last child, so they draw over the counters.
  engine::RectTransform* flights = Stretch("Root_CoinAnime", rt);
  // Counters are 200 wide and 220 apart, which leaves gaps of 20. The outer ones reach x -320 and
  // 320, 40 short of the bar's ends.
  bar->Cur_Coin = BuildCounter("Cur_Coin", rt, flights, -220, "Texture/UI/Icon_Coin");
  bar->Cur_Diamond = BuildCounter("Cur_Diamond", rt, flights, 0, "Texture/UI/Icon_Diamond");
  bar->Cur_VideoTicket = BuildCounter("Cur_VideoTicket", rt, flights, 220, "Texture/UI/Icon_Ticket");
  // The rectangle had to exist before the counters, which take its pointer, so it starts as the
  // first child and is moved to the end here.
  flights->SetAsLastSibling();
  bar->Root_CoinAnime = flights;
  return &rt->gameObject();
}

// The clip fades the root and lifts the child "Label" by 90 units. As the root itself is not moved
// by the clip, it can be placed anywhere without the animation overwriting its position.
engine::SceneObject* BuildMoneyAdd() {
  engine::RectTransform* rt = Rect("MoneyAdd", nullptr, Vector2(0, 160), Vector2(300, 80));
  engine::SceneObject& root = rt->gameObject();
  auto* canvas = root.AddComponent<engine::Canvas>();
  // Without the override the canvas would take its parent's sorting and the order set next would
  // have no effect.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kFloatingOrder);
  // This group does two jobs: it lets presses pass through to what lies below, and it holds the
  // alpha that the clip fades.
  root.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  // The clip addresses this object by the path "Label"; under another name it would no longer
  // rise.
  engine::RectTransform* label = Rect("Label", rt, Vector2(0, 0), Vector2(300, 80));
  Picture("Icon", label, "Texture/UI/Icon_Coin", Vector2(-90, 0), Vector2(56, 56));
  engine::Text* text = Label("Text", label, "+0", 44, Vector2(30, 0), Vector2(180, 80));
  text->SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
  auto* animation = root.AddComponent<engine::Animation>();
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kMoneyAdd));
  return &root;
}

// The root fills its parent while the clip scales only the child "Ticket", from 0 to 1.2 at 0.3 s,
// then 1 until 1.8 s and back to 0 at 2 s. At that moment the clip also switches the root
// inactive, so a second showing needs the root activated again.
engine::SceneObject* BuildVideoTicketAnimation() {
  engine::RectTransform* rt = Stretch("VideoTicketAnimation", nullptr);
  engine::SceneObject& root = rt->gameObject();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kFloatingOrder);
  root.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  engine::RectTransform* ticket = Rect("Ticket", rt, Vector2(0, 100), Vector2(420, 220));
  Picture("Icon", ticket, "Texture/UI/Icon_Ticket", Vector2(0, 30), Vector2(160, 120));
  Label("Info", ticket, "-1", 36, Vector2(0, -70), Vector2(420, 60));
  auto* animation = root.AddComponent<engine::Animation>();
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kVideoTicket));
  return &root;
}

// The faces buttons, bars, cells and cards are drawn on: art in content/icons (96 pixels square),
// sliced so that rounded ends keep their shape however the face is stretched. Dark faces sit
// under white labels and light ones under ink, for at least a 4.5 : 1 contrast; the colour is
// what a machine that cannot draw the art shows. Light faces are white, coloured by the tint
// their template gives.
void DefineFaces() {
  struct Face {
    const char* path;
    engine::Color color;
    // Width in pixels of the unstretched edge, the same on all four sides. It has to stay under
    // 48, half the face, or no middle is left to stretch: 40 leaves 16 pixels and 47 leaves 2.
    float border;
  };
  const engine::Color white = engine::Color::white;
  const Face faces[] = {
      {"Texture/UI/Btn_Green", engine::Color(0.1f, 0.48f, 0.2f), 40},
      {"Texture/UI/Btn_Yellow", engine::Color(0.7f, 0.33f, 0.0f), 40},
      {"Texture/UI/Btn_Video", engine::Color(0.55f, 0.25f, 0.8f), 40},
      {"Texture/UI/Btn_Max", engine::Color(0.35f, 0.4f, 0.5f), 40},
      {"Texture/UI/Btn_Tab", engine::Color(0.85f, 0.9f, 0.98f), 36},
      {"Texture/UI/Input_Back", white, 24},
      {"Texture/UI/Panel_Banner", white, 40},
      {"Texture/UI/Panel_Window", engine::Color(1.0f, 0.98f, 0.94f), 32},
      {"Texture/UI/Panel_Row", engine::Color(0.87f, 0.92f, 0.99f), 28},
      {"Texture/UI/Panel_Tip", white, 30},
      {"Texture/UI/Panel_Props", white, 34},
      {"Texture/UI/Panel_Day", white, 28},
      {"Texture/UI/Panel_Offer", engine::Color(0.87f, 0.95f, 0.98f), 30},
      {"Texture/UI/Reel_Back", white, 24},
      {"Texture/UI/Cell_Normal", white, 28},
      {"Texture/UI/Cell_Advanced", engine::Color(1.0f, 0.96f, 0.85f), 28},
      {"Texture/UI/Frame_Select", white, 30},
      {"Texture/UI/Bar_Back", white, 47},
      {"Texture/UI/Bar_Fill", white, 47},
      {"Texture/UI/Bar_Currency", white, 47},
      {"Texture/UI/Switch_Back", white, 47},
      {"Texture/UI/Switch_On", white, 47},
      {"Texture/UI/Switch_Off", white, 47},
      {"Texture/LevelMap/House_BG", engine::Color(0.95f, 0.97f, 0.9f), 38},
  };
  // Definitions are keyed by sprite path, so a path here must match the one a template names
  // letter for letter.
  for (const Face& f : faces) {
    engine::SpriteLibrary::Definition d;
    d.color = f.color;
    d.pixelSize = Vector2(96, 96);
    d.border = engine::Vector4(f.border, f.border, f.border, f.border);
    engine::SpriteLibrary::Define(f.path, d);
  }
}

}  // namespace

// Faces and clips go first, so they are in place before any builder that names them can run. The
// templates are registered as functions, not as built objects.
void RegisterUITemplates() {
  DefineFaces();
  uiclips::RegisterUIClips();
  engine::Resources::RegisterTemplate("UI/UIRoot", BuildRoot);
  engine::Resources::RegisterTemplate("UI/Unit/PlayerInfo", BuildPlayerInfo);
  engine::Resources::RegisterTemplate("UI/Unit/MoneyAdd", BuildMoneyAdd);
  engine::Resources::RegisterTemplate("UI/Unit/VideoTicketAnimation", BuildVideoTicketAnimation);
  RegisterWindowTemplates();
  RegisterStationTemplates();
  RegisterGamePlayTemplate();
}
