/*
 * Assembles the in-play window as a tree of UI objects and registers the function that does so
 * under a template path. The builder creates the window component first, then stores the parts it
 * makes in that component's fields, so the window can drive them later without searching. Parts
 * that depend on the state of play start hidden or collapsed. Creation order matters, because
 * later siblings lie over earlier ones: the joystick area comes first and the banners last.
 */
#include "content/templates/GamePlayTemplate.h"

#include "content/templates/PropsTemplates.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GamePlayRedPoint.h"
#include "ui/UIGamePlay.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// The bar, its fill and the star positions all derive from this width, so changing it here keeps
// them aligned.
constexpr float kLevelBarWidth = 400.0f;
// Where the stars sit along the level bar: the shares that earn them.
constexpr float kStarShares[3] = {0.4f, 0.7f, 0.98f};
// Indexed like kStarShares: entry i hangs under the star earned at share i.
const char* const kAwardIcons[3] = {"Texture/UI/Icon_Lock", "Texture/UI/Icon_Coin", "Texture/UI/Icon_Diamond"};

// A banner that pops up through its clip; collapsed while idle.
engine::Animation* Banner(const std::string& name, engine::Transform* parent, const std::string& clip,
                          const std::string& key, Vector2 pos) {
  // The label is a child of the scaled rectangle, so the clip pops the panel and its text
  // together.
  engine::RectTransform* rt = Rect(name, parent, pos, Vector2(520, 100));
  AddImage(rt->gameObject(), "Texture/UI/Panel_Banner", Color(1.0f, 0.75f, 0.2f, 1.0f))->SetRaycastTarget(false);
  Ink(LocalText("Label", rt, key, 36, Vector2(0, 0), Vector2(500, 100)));
  auto* animation = rt->gameObject().AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(clip));
  // Zero width and height hide the banner while its object stays active, ready for the clip to be
  // played. Automatic play is off, so it stays collapsed until the window starts it.
  rt->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
  return animation;
}

engine::SceneObject* BuildGamePlay() {
  auto* w = WindowRoot<UIGamePlay>("GamePlay");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();

  // The joystick area lies under everything else and takes no hits, so a press there reaches the
  // play field's joystick.
  engine::RectTransform* area = Stretch("RootRectTrans", root);
  w->RootRectTrans = area;
  engine::RectTransform* guide = Rect("GuideRoot", area, Vector2(0, -360), Vector2(520, 220));
  Picture("Hand", guide, "Texture/UI/Icon_Hand", Vector2(0, 40), Vector2(120, 120));
  LocalText("Label", guide, "1104", 32, Vector2(0, -70), Vector2(520, 60));
  // Built complete but switched off; the window holds the object and can show it without building
  // anything.
  guide->gameObject().SetActive(false);
  w->GuideRoot = &guide->gameObject();
  // The knob is a child of the stick, so placing the stick under a press carries the knob along,
  // and the knob's own position is an offset from the stick's centre.
  engine::RectTransform* stick = Rect("JoystickRoot", area, Vector2(0, 0), Vector2(220, 220));
  AddImage(stick->gameObject(), "Generated/Circle", Color(1, 1, 1, 0.35f))->SetRaycastTarget(false);
  engine::RectTransform* knob = Rect("JoystickPoint", stick, Vector2(0, 0), Vector2(96, 96));
  AddImage(knob->gameObject(), "Generated/Circle", Color(1, 1, 1, 0.8f))->SetRaycastTarget(false);
  stick->gameObject().SetActive(false);
  w->JoystickRoot = stick;
  w->JoystickPoint = knob;

  // The top of the screen, from the top edge down: the currency bar, the level title, the level
  // bar with its stars (their rewards hang below it), the bag meter; the round buttons on the right.
  engine::RectTransform* top = TopRect("RootTop", root, 0, Vector2(720, 106));
  w->RootTop = top;

  // The title reads on a dark pill whatever the scene shows behind it.
  Picture("LevelBack", root, "Texture/UI/Bar_Currency", Vector2(0, 505), Vector2(250, 56), Color(0, 0, 0, 0.5f));
  w->Label_Level = Label("Label_Level", root, "", 40, Vector2(0, 505), Vector2(400, 50));
  engine::RectTransform* levelBar = Rect("LevelBar", root, Vector2(0, 450), Vector2(kLevelBarWidth, 30));
  AddImage(levelBar->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.4f))->SetRaycastTarget(false);
  // As wide as the bar, so a fill share and a star's share meet at the same point.
  w->Fill_Level = FilledBar("Fill_Level", levelBar, "Texture/UI/Bar_Fill", Vector2(0, 0), Vector2(kLevelBarWidth, 30),
                            Color(0.3f, 0.9f, 0.4f, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // Subtracting 0.5 turns a share of the bar into an offset from its centre. On a bar from -200
    // to 200, the shares 0.4, 0.7 and 0.98 land at -40, 80 and 192.
    engine::RectTransform* slot = Rect("Star" + n, levelBar, Vector2(kLevelBarWidth * (kStarShares[i] - 0.5f), 0),
                                       Vector2(64, 64));
    Picture("Empty", slot, "Texture/UI/Icon_StarEmpty", Vector2(0, 0), Vector2(56, 56), Color(1, 1, 1, 0.6f));
    engine::Image* star = Picture("Star", slot, "Texture/UI/Icon_Star", Vector2(0, 0), Vector2(60, 60));
    star->gameObject().SetActive(false);
    // Stars, StarAward and StarEffect each gain one entry per pass, so the same index refers to
    // the same star in all three. The earned star and its effect start hidden, while the empty
    // star and the award show from the start.
    w->Stars.emplace_back(&star->gameObject());
    engine::Image* award = Picture("Award", slot, kAwardIcons[i], Vector2(0, -46), Vector2(40, 40));
    w->StarAward.emplace_back(&award->gameObject());
    engine::Image* effect = Picture("Effect", slot, "Generated/Star", Vector2(0, 0), Vector2(96, 96), Color(1, 1, 0.6f, 0.5f));
    effect->gameObject().SetActive(false);
    w->StarEffect.emplace_back(&effect->gameObject());
  }

  engine::RectTransform* bagBar = Rect("BagBar", root, Vector2(0, 350), Vector2(320, 36));
  // Sits outside the bar: the bar's left edge is at -160 and the icon ends at -164.
  Picture("Icon_Bag", bagBar, "Texture/UI/Icon_Bag", Vector2(-190, 0), Vector2(52, 52));
  AddImage(bagBar->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.4f))->SetRaycastTarget(false);
  // Deep enough that the white count on it reads.
  w->Fill_Bag = FilledBar("Fill_Bag", bagBar, "Texture/UI/Bar_Fill", Vector2(0, 0), Vector2(320, 36),
                          Color(0.1f, 0.42f, 0.85f, 1.0f));
  w->Label_Bag = Label("Label_Bag", bagBar, "0/0", 26, Vector2(0, 0), Vector2(320, 36));
  // Takes the same rectangle as the count, so the two would overlap if both were shown; the window
  // gets the sign's object to switch it.
  engine::Text* infinity = Label("BagInfinity", bagBar, "\u221E", 34, Vector2(0, 0), Vector2(320, 36));
  w->BagInfinity = &infinity->gameObject();

  engine::RectTransform* sell = Rect("SellBuffRoot", root, Vector2(-250, 280), Vector2(200, 60));
  AddImage(sell->gameObject(), "Texture/UI/Panel_Tip", Color(0, 0, 0, 0.5f))->SetRaycastTarget(false);
  LocalText("Title", sell, "1105", 20, Vector2(0, 16), Vector2(200, 26));
  w->Label_SellBuff = Label("Label_SellBuff", sell, "00:00", 26, Vector2(0, -12), Vector2(200, 30));
  sell->gameObject().SetActive(false);
  w->SellBuffRoot = &sell->gameObject();

  // The handler is given as class and method names in text, so renaming a ButtonEvent method in
  // the window means changing the string here too; the compiler doesn't check it. The target is
  // the root object, which carries the UIGamePlay component.
  BindVoid(Button("Btn_VideoSellAdd", root, "Texture/UI/Btn_VideoSell", Vector2(-280, 180), Vector2(110, 110)), &self,
           "UIGamePlay", "ButtonEvent_VideoSellAdd");
  BindVoid(Button("Btn_Setting", root, "Texture/UI/Btn_Setting", Vector2(300, 488), Vector2(90, 90)), &self,
           "UIGamePlay", "ButtonEvent_Setting");
  engine::Button* shop = Button("Btn_Shop", root, "Texture/UI/Btn_Shop", Vector2(300, 388), Vector2(90, 90));
  BindVoid(shop, &self, "UIGamePlay", "ButtonEvent_Shop");
  // The dot says the shop's free diamonds are ready.
  engine::Image* dot = Picture("PointShop", &shop->transform(), "Generated/Circle", Vector2(34, 34), Vector2(26, 26),
                               Color(0.95f, 0.2f, 0.2f, 1.0f));
  // The component sits on the window's root and not on the dot, so switching the dot off doesn't
  // deactivate the component with it.
  self.AddComponent<GamePlayRedPoint>()->PointShop = &dot->gameObject();
  engine::Button* debug = Button("Btn_Debug", root, "Texture/UI/Btn_Debug", Vector2(300, 288), Vector2(90, 90));
  BindVoid(debug, &self, "UIGamePlay", "ButtonEvent_Debug");
  debug->gameObject().SetActive(false);
  w->Btn_Debug = debug;

  // These strings must match the names given above. A name that isn't found is skipped silently,
  // so a renamed element would simply stay unpinned. The loop has to follow the creation of
  // everything it lists, and each entry must be a RectTransform for the cast to hold.
  for (const char* pinned : {"LevelBack", "Label_Level", "LevelBar", "BagBar", "SellBuffRoot", "Btn_VideoSellAdd",
                             "Btn_Setting", "Btn_Shop", "Btn_Debug"})
    if (engine::Transform* t = root->Find(pinned)) PinTop(static_cast<engine::RectTransform*>(t));

  BuildGamePlayPropsPanel(w, root);

  // Made after the props panel so that the banners pop up over it.
  w->LevelUnlockAnime = Banner("LevelUnlockAnime", root, uiclips::kLevelUnlock, "1103", Vector2(0, 150));
  w->FullAnime = Banner("FullAnime", root, uiclips::kBagFull, "1102", Vector2(0, 60));
  return &self;
}

}  // namespace

// Hands over the builder without calling it; the banners' clips are loaded by path when it runs,
// so they must be available by then.
void RegisterGamePlayTemplate() { engine::Resources::RegisterTemplate("UI/GamePlay", BuildGamePlay); }
