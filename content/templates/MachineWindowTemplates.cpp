/*
 * Builds the pet, generator and wardrobe windows, plus a star decoration, as trees of scene
 * objects in code, and registers their builders under resource paths. A window builder makes the
 * root with its component, sets the camera placement, lays a panel and widgets over it, and stores
 * the widgets the component needs in its fields. Buttons reach their handlers through class and
 * method names given as strings, so the compiler does not catch a renamed handler. Tier entries
 * and skin cells are built once as hidden templates and handed to the window through a field.
 * Registration must run before one of these paths is loaded.
 */
#include "content/templates/MachineWindowTemplates.h"

#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/GeneratorCoin.h"
#include "ui/GeneratorUpgrade.h"
#include "ui/SkinItem.h"
#include "ui/UIGenerator.h"
#include "ui/UIPet.h"
#include "ui/UISkin.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace uibuild;
using GenKind = GeneratorUpgrade::EUpgrade;

namespace {

// The wardrobe keeps this order of its template: above the in-play screen and the stacked windows.
constexpr int kWardrobeOrder = 200;

// Dims the scene behind the generator window. The pet and wardrobe windows add no such backdrop,
// so what their cameras look at keeps its full brightness.
const Color kDim(0.0f, 0.0f, 0.0f, 0.45f);
const Color kRow(1.0f, 1.0f, 1.0f, 0.9f);

// A price button: an icon and a number.
engine::Button* PriceButton(const std::string& name, engine::Transform* parent, const std::string& sprite,
                            const std::string& icon, Vector2 pos, Vector2 size, engine::Text** label) {
  engine::Button* b = Button(name, parent, sprite, pos, size);
  // The icon's centre sits 40 units in from the left edge, whatever the width: on a 260 wide
  // button x is -130 + 40 = -90. The label is 80 narrower than the button and moved 20 to the
  // right, so its box starts 60 from that edge, about where the 44 wide icon ends.
  Picture("Icon", &b->transform(), icon, Vector2(-size.x / 2 + 40, 0), Vector2(44, 44));
  *label = Label("Label", &b->transform(), "0", 28, Vector2(20, 0), Vector2(size.x - 80, size.y - 10));
  return b;
}

// Makes the badge for a finished upgrade: a button that cannot be pressed. Both callers give it
// the position and size of their upgrade button, so it covers that button exactly and one of the
// two has to be hidden. It is returned active.
engine::Button* MaxMark(engine::Transform* parent, Vector2 pos, Vector2 size) {
  engine::Button* max = Button("Btn_Max", parent, "Texture/UI/Btn_Max", pos, size);
  max->SetInteractable(false);
  LocalText("Label", &max->transform(), "3302", 28, Vector2(0, 0), Vector2(size.x - 10, size.y - 10));
  return max;
}

// A level bar of the usual length with its fill and a hidden tick template measured from its
// left edge.
engine::Image* LevelBar(engine::Transform* parent, Vector2 pos, engine::RectTransform** tick) {
  // The generator rows take their length from UIPet too, so changing that constant resizes the pet
  // bar and the row bars together.
  const float length = UIPet::kBarLength;
  engine::RectTransform* bar = Rect("Bar", parent, pos, Vector2(length, 26));
  // The bar is decoration, so it must not catch taps meant for something behind it.
  AddImage(bar->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.25f))->SetRaycastTarget(false);
  engine::Image* fill =
      FilledBar("ProgressFill", bar, "Texture/UI/Bar_Fill", Vector2(0, 0), Vector2(length, 26), Color(0.3f, 0.8f, 0.35f, 1));
  *tick = LevelTick(bar);
  // The fill is the return value and the tick goes out through the pointer, which must not be
  // null.
  return fill;
}

// --- the pet station ---

engine::SceneObject* BuildPet() {
  auto* w = WindowRoot<UIPet>("Pet");
  CloseClip(w);
  // From the field side and off to one side, so the player standing at the machine does not hide
  // the pet on its pad.
  w->CameraDir = Vector3(8, 3, 6);
  // The angles look back along CameraDir and must change with it: from (8, 3, 6) the yaw is 180 +
  // atan(8 / 6) = 233.1 degrees, and the pitch is close to atan(3 / 10), about 16.7.
  w->CameraAngle = Vector3(16.5f, 233.1f, 0);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  // The pet stands on the truck above the panel: the panel keeps to the lower half.
  engine::RectTransform* panel = Panel(root, Vector2(0, -380), Vector2(660, 480));
  // LocalText takes a text key, here "4000", while Label takes the literal text to show. Passing a
  // key to Label would put the bare number on screen.
  Ink(LocalText("Title", panel, "4000", 38, Vector2(0, 200), Vector2(460, 56)));
  CloseButton(panel, Vector2(290, 200), w, "UIPet");

  w->Im_Icon = Picture("Im_Icon", panel, "Texture/Pet/Pet1", Vector2(-200, 70), Vector2(150, 150));
  // The lock lies on the centre of the pet icon. The window gets its scene object, not the image,
  // so it can switch the whole object.
  engine::Image* lock = Picture("Root_Lock", panel, "Texture/UI/Icon_Lock", Vector2(-200, 70), Vector2(64, 64));
  w->Root_Lock = &lock->gameObject();
  // The arrows hang off the root, not the panel, because they flank the pet: the panel's top edge
  // is at -380 + 240 = -140, well below their y of 150.
  engine::Button* left = Button("Btn_Left", root, "Generated/Arrow", Vector2(-300, 150), Vector2(80, 80));
  // One handler serves both arrows and the bound bool tells them apart: true for the left one,
  // false for the right one. Swapping the values reverses the browsing.
  left->onClick().AddPersistentCall(engine::PersistentCall::WithBool(&self, "UIPet", "ButtonEvent_Arrow", true));
  // Both arrows use the same sprite, and a negative x scale mirrors it for the left side. A label
  // added under this button would be mirrored as well.
  left->transform().SetLocalScale(Vector3(-1, 1, 1));
  w->Btn_Left = left;
  engine::Button* right = Button("Btn_Right", root, "Generated/Arrow", Vector2(300, 150), Vector2(80, 80));
  right->onClick().AddPersistentCall(engine::PersistentCall::WithBool(&self, "UIPet", "ButtonEvent_Arrow", false));
  w->Btn_Right = right;

  w->Label_UnlcokInfo = Ink(Label("Label_UnlcokInfo", panel, "", 28, Vector2(80, 90), Vector2(380, 90)));
  engine::Text* diamonds = nullptr;
  engine::Button* buy = PriceButton("Btn_Buy", panel, "Texture/UI/Btn_Green", "Texture/UI/Icon_Diamond", Vector2(0, -120),
                                    Vector2(260, 84), &diamonds);
  BindVoid(buy, &self, "UIPet", "ButtonEvent_Buy");
  w->Btn_Buy = buy;
  w->Label_BuyDiamond = diamonds;
  // Shares the place and size of the price button above, since a pet is offered one way or the
  // other. Both are left active here, so the choice between them belongs to the window component.
  engine::Button* video = Button("Btn_Video", panel, "Texture/UI/Btn_Video", Vector2(0, -120), Vector2(260, 84));
  Picture("Icon", &video->transform(), "Texture/UI/Icon_Ticket", Vector2(-80, 0), Vector2(50, 40));
  LocalText("Label", &video->transform(), "4009", 28, Vector2(20, 0), Vector2(170, 70));
  BindVoid(video, &self, "UIPet", "ButtonEvent_Video");
  w->Btn_Video = video;

  // The level group is the bar itself, so the ticks measured from its left edge land on it; the
  // ability text and the upgrade and maximum buttons hang off it.
  const float length = UIPet::kBarLength;
  engine::RectTransform* group = Rect("Root_Level", panel, Vector2(0, -20), Vector2(length, 26));
  AddImage(group->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.25f))->SetRaycastTarget(false);
  w->ProgressFill = FilledBar("ProgressFill", group, "Texture/UI/Bar_Fill", Vector2(0, 0), Vector2(length, 26),
                              Color(0.3f, 0.8f, 0.35f, 1));
  w->Obj_Line = LevelTick(group);
  w->Label_Info = Ink(Label("Label_Info", group, "", 30, Vector2(0, 60), Vector2(460, 50)));
  engine::Text* price = nullptr;
  // In panel terms this button is at y -20 - 90 = -110, over the buy and video buttons at -120.
  // The level group and those two buttons therefore cannot sensibly show together.
  engine::Button* upgrade = PriceButton("Btn_Upgrade", group, "Texture/UI/Btn_Green", "Texture/UI/Icon_Diamond",
                                        Vector2(0, -90), Vector2(260, 84), &price);
  BindVoid(upgrade, &self, "UIPet", "ButtonEvent_Upgrade");
  w->Btn_Upgrade = upgrade;
  w->Label_Price = price;
  w->Btn_Max = MaxMark(group, Vector2(0, -90), Vector2(260, 84));
  return &self;
}

// --- the generator ---

GeneratorCoin* BuildTier(engine::Transform* parent) {
  // The size matches the 600 by 150 grid cell of the tier list. The grid places its entries, so
  // the zero position has no meaning of its own.
  engine::RectTransform* rt = Rect("Obj_Coin", parent, Vector2(0, 0), Vector2(600, 150));
  AddCard(rt->gameObject(), "Texture/UI/Panel_Row", kRow)->SetRaycastTarget(false);
  auto* tier = rt->gameObject().AddComponent<GeneratorCoin>();
  // The entry itself receives its button call, not the window, so the handler runs on the
  // GeneratorCoin whose button was pressed.
  engine::Object* self = &rt->gameObject();
  engine::Image* select = Picture("Im_Select", rt, "Texture/UI/Frame_Select", Vector2(0, 0), Vector2(600, 150),
                                  Color(1.0f, 0.8f, 0.2f, 0.6f));
  select->SetRaycastTarget(false);
  // The frame is hidden by disabling the image, while the check mark and buy button below are
  // hidden by deactivating their objects. Code that shows them has to undo the same switch:
  // enabling an image on an inactive object shows nothing.
  select->SetEnabled(false);
  tier->Im_Select = select;
  tier->Im_Icon = Picture("Im_Icon", rt, "Texture/Generator/Generator01", Vector2(-220, 0), Vector2(110, 110));
  tier->Label_Name = Ink(Label("Label_Name", rt, "", 30, Vector2(-20, 30), Vector2(260, 44)));
  tier->Label_Info = Ink(Label("Label_Info", rt, "", 24, Vector2(-20, -25), Vector2(260, 40)));
  engine::Image* finish = Picture("Im_Finish", rt, "Generated/Check", Vector2(200, 0), Vector2(70, 70),
                                  Color(0.3f, 0.8f, 0.4f, 1.0f));
  finish->gameObject().SetActive(false);
  tier->Im_Finish = finish;
  engine::Text* cost = nullptr;
  engine::Button* buy = PriceButton("Btn_Buy", rt, "Texture/UI/Btn_Green", "Texture/UI/Icon_Diamond", Vector2(200, 0),
                                    Vector2(180, 70), &cost);
  BindVoid(buy, self, "GeneratorCoin", "ButtonEvent_Buy");
  buy->gameObject().SetActive(false);
  tier->Btn_Buy = buy;
  tier->Label_Buy = cost;
  // The check mark, the buy button and this lock are all centred on (200, 0) and stand for
  // different states of a tier. The other two start hidden, so an entry that has not been filled
  // in looks locked.
  engine::Button* lock = Button("Btn_Lock", rt, "Texture/UI/Icon_Lock", Vector2(200, 0), Vector2(64, 64));
  lock->SetInteractable(false);
  tier->Btn_Lock = lock;
  // Each copy shows itself once filled.
  rt->gameObject().SetActive(false);
  return tier;
}

// Builds one upgrade row at height y of its page. The title key doubles as part of the object
// name, so "4104" gives "Item_4104", and changing a key also changes the name that a lookup would
// need.
GeneratorUpgrade* BuildGeneratorRow(engine::Transform* parent, GenKind kind, const char* titleKey, float y) {
  engine::RectTransform* rt = Rect(std::string("Item_") + titleKey, parent, Vector2(0, y), Vector2(620, 150));
  AddCard(rt->gameObject(), "Texture/UI/Panel_Row", kRow)->SetRaycastTarget(false);
  auto* row = rt->gameObject().AddComponent<GeneratorUpgrade>();
  // The rows share one component class and one handler name, and this value is what tells them
  // apart.
  row->ItemType = kind;
  engine::Object* self = &rt->gameObject();
  Ink(LocalText("Label_Title", rt, titleKey, 30, Vector2(-120, 45), Vector2(320, 44)));
  engine::Text* price = nullptr;
  engine::Button* upgrade = PriceButton("Btn_Upgrade", rt, "Texture/UI/Btn_Green", "Texture/UI/Icon_Diamond",
                                        Vector2(200, 40), Vector2(180, 70), &price);
  BindVoid(upgrade, self, "GeneratorUpgrade", "ButtonEvent_Upgrade");
  row->Btn_Upgrade = upgrade;
  row->Label_Money = price;
  row->Btn_Max = MaxMark(rt, Vector2(200, 40), Vector2(180, 70));
  // LevelBar fills this in through its out parameter, so the tick can be stored only after that
  // call.
  engine::RectTransform* tick = nullptr;
  row->ProgressFill = LevelBar(rt, Vector2(0, -45), &tick);
  row->Obj_Line = tick;
  return row;
}

engine::SceneObject* BuildGenerator() {
  auto* w = WindowRoot<UIGenerator>("Generator");
  CloseClip(w);
  // Far and high enough that the whole machine, drum and tier model on top, sits above the panel.
  w->CameraDir = Vector3(0, 9, -16);
  w->CameraAngle = Vector3(27, 0, 0);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  // Added before the panel, so it lies behind it. Unlike the decorative images, its raycast target
  // is not turned off, so it can take taps that land beside the panel.
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", kDim);
  engine::RectTransform* panel = Panel(root, Vector2(0, -200), Vector2(660, 860));
  Ink(LocalText("Title", panel, "4100", 38, Vector2(0, 390), Vector2(460, 56)));
  CloseButton(panel, Vector2(290, 390), w, "UIGenerator");

  // The store.
  engine::RectTransform* store = Rect("Root_Store", panel, Vector2(0, 250), Vector2(620, 180));
  AddCard(store->gameObject(), "Texture/UI/Panel_Row", kRow)->SetRaycastTarget(false);
  w->Im_NowCoinIcon = Picture("Im_NowCoinIcon", store, "Texture/Generator/Generator01", Vector2(-230, 10), Vector2(110, 110));
  w->Label_StoreNum = Ink(Label("Label_StoreNum", store, "", 28, Vector2(-20, 50), Vector2(280, 44)));
  w->SliderStore = BarSlider("SliderStore", store, Vector2(-20, -5), Vector2(280, 28), Color(0, 0, 0, 0.25f), 0.0f);
  w->Label_Fill = Ink(Label("Label_Fill", store, "0/0", 24, Vector2(-20, -50), Vector2(280, 40)));
  engine::Button* sell = Button("Btn_Sell", store, "Texture/UI/Btn_Green", Vector2(210, 0), Vector2(170, 80));
  LocalText("Label", &sell->transform(), "4101", 30, Vector2(0, 0), Vector2(160, 70));
  BindVoid(sell, &self, "UIGenerator", "ButtonEvent_Sell");
  // An empty store dims the button, but its label stays readable.
  engine::ColorBlock sellColors = sell->colors();
  sellColors.disabledColor = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
  // The colours were copied into a local block, so the changed disabled colour has no effect until
  // the block is set back.
  sell->SetColors(sellColors);
  w->Btn_Sell = sell;

  const char* tabKeys[] = {"4102", "4103"};
  // The button, the page and the number bound to the handler share the index i, so Btn_Tab[i] and
  // Tab[i] belong together. A new tab has to extend both lists in the same order.
  for (int i = 0; i < 2; ++i) {
    const std::string index = std::to_string(i);
    // The tab buttons fit between the store, whose bottom edge is at 250 - 90 = 160, and the page,
    // whose top edge is at -190 + 260 = 70.
    engine::Button* tab = PageTab(panel, i, tabKeys[i], 120);
    BindInt(tab, &self, "UIGenerator", "ButtonEvent_Tab", i);
    w->Btn_Tab.emplace_back(tab);
    engine::RectTransform* page = Rect("Tab" + index, panel, Vector2(0, -190), Vector2(620, 520));
    w->Tab.emplace_back(&page->gameObject());
    if (i == 0) {
      // The tier list: the entries stack from the top of the page.
      engine::RectTransform* list = Stretch("List", page);
      auto* grid = list->gameObject().AddComponent<engine::GridLayoutGroup>();
      grid->SetCellSize(Vector2(600, 150));
      // With the gap an entry takes 162 units, so three of them use 3 * 150 + 2 * 12 = 474 of the
      // page's 520. The list has no scroll view around it.
      grid->SetSpacing(Vector2(0, 12));
      grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
      grid->SetConstraintCount(1);
      grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
      w->Obj_Coin = BuildTier(list);
    } else {
      // Three rows from the top of the page, the last clear of the panel's bottom edge.
      w->UpgradeItem.emplace_back(BuildGeneratorRow(page, GenKind::Speed, "4104", 185));
      // The rows are 165 apart: 150 of height and a gap of 15. The first ends at 185 + 75 = 260,
      // the top of the page, and the last reaches -145 - 75 = -220, which is -410 in the panel, 20
      // above its bottom edge at -430.
      w->UpgradeItem.emplace_back(BuildGeneratorRow(page, GenKind::Price, "4105", 20));
      w->UpgradeItem.emplace_back(BuildGeneratorRow(page, GenKind::Storage, "4106", -145));
    }
    // The first page starts visible and the second hidden, so the two never overlap before a tab
    // is pressed.
    page->gameObject().SetActive(i == 0);
  }
  return &self;
}

// --- the wardrobe ---

SkinItem* BuildCell(engine::Transform* parent) {
  // The size equals the grid cell set in BuildTabView. The stars of BuildSkinStar are also placed
  // for 190 by 240, so the three sizes have to change together.
  engine::RectTransform* rt = Rect("Obj_SkinItem", parent, Vector2(0, 0), Vector2(190, 240));
  auto* cell = rt->gameObject().AddComponent<SkinItem>();
  engine::Object* self = &rt->gameObject();
  // The tap area is the cell itself.
  engine::Image* bg = AddImage(rt->gameObject(), "Texture/UI/Cell_Normal", kRow);
  // The background image is the button's graphic, and the select frame, light, icon and lock shade
  // on top of it have raycasts turned off so a tap gets through to it. A new full-size image over
  // the cell needs the same.
  auto* tap = rt->gameObject().AddComponent<engine::Button>();
  tap->SetTargetGraphic(bg);
  BindVoid(tap, self, "SkinItem", "ButtonEvent_Click");
  cell->Im_BG = bg;
  // Both backgrounds are loaded here, so the cell can change between them by swapping sprites. The
  // image itself starts with the normal one.
  cell->Sp_NormalBG = engine::SpriteLibrary::Load("Texture/UI/Cell_Normal");
  cell->Sp_SpecialBG = engine::SpriteLibrary::Load("Texture/UI/Cell_Advanced");
  // Children in this order: the star decoration of an advanced skin goes in as the fourth.
  engine::Image* select = Picture("Im_Select", rt, "Texture/UI/Frame_Select", Vector2(0, 0), Vector2(196, 246),
                                  Color(1.0f, 0.8f, 0.2f, 1.0f));
  select->SetRaycastTarget(false);
  select->gameObject().SetActive(false);
  cell->Im_Select = select;
  engine::Image* light = Picture("Root_Light", rt, "Generated/Circle", Vector2(0, 20), Vector2(170, 170),
                                 Color(1.0f, 0.95f, 0.5f, 0.5f));
  light->SetRaycastTarget(false);
  light->gameObject().SetActive(false);
  cell->Root_Light = &light->gameObject();
  engine::Image* icon = Picture("Im_Icon", rt, "Texture/SkinIcon/Role01", Vector2(0, 20), Vector2(140, 140));
  icon->SetRaycastTarget(false);
  cell->Im_Icon = icon;
  // As built, this is the fourth child. A decoration inserted at that place pushes it to fifth,
  // which leaves the stars above the icon and beneath the lock's shade.
  engine::RectTransform* lock = Rect("Root_Lock", rt, Vector2(0, 0), Vector2(190, 240));
  AddImage(lock->gameObject(), "Generated/Solid", Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
  Picture("Icon_Lock", lock, "Texture/UI/Icon_Lock", Vector2(0, 30), Vector2(56, 56))->SetRaycastTarget(false);
  cell->Label_LockInfo = Label("Label_LockInfo", lock, "", 20, Vector2(0, -70), Vector2(180, 70));
  lock->gameObject().SetActive(false);
  cell->Root_Lock = &lock->gameObject();
  engine::Text* price = nullptr;
  engine::Button* buy = PriceButton("Btn_Buy", rt, "Texture/UI/Btn_Green", "Texture/UI/Icon_Diamond", Vector2(0, -90),
                                    Vector2(170, 56), &price);
  BindVoid(buy, self, "SkinItem", "ButtonEvent_Buy");
  buy->gameObject().SetActive(false);
  cell->Btn_Buy = buy;
  cell->Label_Price = price;
  engine::Button* video = Button("Btn_Video", rt, "Texture/UI/Btn_Video", Vector2(0, -90), Vector2(170, 56));
  Picture("Icon", &video->transform(), "Texture/UI/Icon_Ticket", Vector2(0, 0), Vector2(50, 40));
  // Calls the same handler as the price button and passes no argument, so ButtonEvent_Buy is not
  // told which of the two was pressed.
  BindVoid(video, self, "SkinItem", "ButtonEvent_Buy");
  video->gameObject().SetActive(false);
  cell->Btn_Video = video;
  rt->gameObject().SetActive(false);
  return cell;
}

// Makes a vertical scroll view with a three-column grid. The cells need 3 * 190 + 2 * 12 = 594 of
// the 620 width, and two rows need 2 * 240 + 12 = 492 of the 500 height.
engine::ScrollRect* BuildTabView(const std::string& name, engine::Transform* parent) {
  // Two whole rows of cells show at once.
  engine::RectTransform* view = Rect(name, parent, Vector2(0, -30), Vector2(620, 500));
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  // Clamped stops the content at its ends instead of letting it be pulled past them and spring
  // back.
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  engine::RectTransform* viewport = Stretch("Viewport", view);
  // Clips the cells at the viewport's edges. Without it, rows scrolled out of view would draw over
  // the tabs and title.
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  scroll->SetViewport(viewport);
  engine::RectTransform* content = Stretch("Content", viewport);
  auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(Vector2(190, 240));
  grid->SetSpacing(Vector2(12, 12));
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  scroll->SetContent(content);
  return scroll;
}

engine::SceneObject* BuildSkin() {
  auto* w = WindowRoot<UISkin>("Skin");
  w->m_Canvas->SetSortingOrder(kWardrobeOrder);
  CloseClip(w);
  // Facing the character from the field side (its point faces the field), the whole figure above
  // the panel.
  w->CameraDir = Vector3(0, 6.75f, 20.25f);
  // The straight line back from CameraDir would pitch by atan(6.75 / 20.25), about 18.4 degrees.
  // Looking down at 21 instead moves the character up in the picture, away from the panel. Yaw 180
  // faces back along the positive z offset.
  w->CameraAngle = Vector3(21, 180, 0);
  // A narrow field of view makes up for the distance of about 21 units, so the figure still
  // appears large.
  w->CameraFOV = 16.0f;
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  // The character stands above the panel.
  engine::RectTransform* panel = Panel(root, Vector2(0, -230), Vector2(660, 780));
  Ink(LocalText("Title", panel, "4200", 38, Vector2(0, 350), Vector2(460, 56)));
  CloseButton(panel, Vector2(290, 350), w, "UISkin");
  const char* tabKeys[] = {"4201", "4202"};
  for (int i = 0; i < 2; ++i) {
    const std::string index = std::to_string(i);
    engine::Button* tab = PageTab(panel, i, tabKeys[i], 278);
    BindInt(tab, &self, "UISkin", "ButtonEvent_Tab", i);
    w->Btn_Tab.emplace_back(tab);
    engine::ScrollRect* view = BuildTabView("TabScroll" + index, panel);
    w->TabScroll.emplace_back(view);
    if (i == 1) {
      // A child of the view, not of its scrolled content, so it stays in place, escapes the
      // viewport's mask and still hides with the vehicle tab. Its y in the panel is -30 - 310 =
      // -340, between the view's bottom edge at -280 and the panel's at -390.
      engine::Button* cancel = Button("Btn_VehicleCancle", &view->transform(), "Texture/UI/Btn_Tab", Vector2(0, -310),
                                      Vector2(260, 64));
      Ink(LocalText("Label", &cancel->transform(), "4203", 26, Vector2(0, 0), Vector2(250, 56)));
      BindVoid(cancel, &self, "UISkin", "ButtonEvent_VehicleCancle");
    }
    view->gameObject().SetActive(i == 0);
  }
  // The cell template hangs off the panel, not off a tab, so it takes no place in either grid and
  // does not depend on which tab is showing.
  w->Obj_SkinItem = BuildCell(panel);
  return &self;
}

// Built without a parent, because whoever loads it puts it into a cell.
engine::SceneObject* BuildSkinStar() {
  engine::RectTransform* rt = Rect("SkinStar", nullptr, Vector2(0, 0), Vector2(190, 240));
  // Offsets from the cell's centre, two stars at the top corners and one at the lower left. With a
  // half size of 17 they stay inside the cell: the third reaches x = -75 - 17 = -92, and the edge
  // is at -95.
  const Vector2 at[] = {{-70, 95}, {70, 95}, {-75, -40}};
  for (int i = 0; i < 3; ++i) {
    engine::Image* star = Picture("Star" + std::to_string(i), rt, "Generated/Star", at[i], Vector2(34, 34),
                                  Color(1.0f, 0.85f, 0.2f, 1.0f));
    star->SetRaycastTarget(false);
  }
  return &rt->gameObject();
}

}  // namespace

// Hands over the builder functions, not finished windows. The paths are the keys for loading, so
// they must match what callers ask for.
void RegisterMachineWindowTemplates() {
  engine::Resources::RegisterTemplate("UI/Pet", BuildPet);
  engine::Resources::RegisterTemplate("UI/Generator", BuildGenerator);
  engine::Resources::RegisterTemplate("UI/Skin", BuildSkin);
  engine::Resources::RegisterTemplate("UI/Unit/SkinStar", BuildSkinStar);
}
