/*
 * Registers clips and builder functions under resource names; the windows and effects are made
 * when a builder is called. Each window builder puts up a tree of rects with the uibuild helpers,
 * adds the component that drives it, gives that component pointers to the pieces it works with,
 * and binds the buttons by class and method name. BuildUpgrade calls BuildRow for its rows and
 * BuildLevel calls BuildHouse for its houses, keeping the results in index order. Later siblings
 * draw over earlier ones, so the order of the calls is part of the layout.
 */
#include "content/templates/StationTemplates.h"

#include <vector>

#include "content/templates/ContentShapes.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "state/LevelCloud.h"
#include "ui/LevelItem.h"
#include "ui/UILevel.h"
#include "ui/UIUpgrade.h"
#include "ui/UpgradeItem.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;
using Kind = UpgradeItem::EUpgrade;

namespace stationtemplates {
// Index 0 gives "House1" and index 9 would give "House10": the number is not padded, so names
// would not sort in map order from ten houses on.
std::string HouseName(int index) { return "House" + std::to_string(index + 1); }
}  // namespace stationtemplates

namespace {

// Registering and loading both go through these strings, so the two cannot drift apart. They are
// filled during this file's static initialisation, so RegisterStationTemplates must not be called
// from another file's static initialiser.
const std::string kHouseClock = "UI/Clip/LevelHouse_Clock";
const std::string kHouseUnlock = "UI/Clip/LevelHouse_Unlock";

const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
const Color kRow(1.0f, 1.0f, 1.0f, 0.9f);

// Lays a 60% black sheet over the whole window. Both windows call it before adding their panel or
// map, so that it stays behind them.
void Backdrop(engine::Transform* parent) { AddImage(Stretch("Background", parent)->gameObject(), "Generated/Solid", kDim); }

// --- the upgrade window ---

UpgradeItem* BuildRow(engine::Transform* parent, Kind kind, float y) {
  // The kind's name ends up in the object name and in the icon path, so a change in KindName also
  // changes which picture is loaded.
  const std::string kind_name = UpgradeItem::KindName(kind);
  engine::RectTransform* rt = Rect("Item_" + kind_name, parent, Vector2(0, y), Vector2(620, 190));
  AddCard(rt->gameObject(), "Texture/UI/Panel_Row", kRow)->SetRaycastTarget(false);
  auto* row = rt->gameObject().AddComponent<UpgradeItem>();
  row->ItemType = kind;
  // The button calls target the scene object and name UpgradeItem and its methods as plain
  // strings. Renaming a method there needs the same change here, and the compiler will not notice
  // a mismatch.
  engine::Object* self = &rt->gameObject();
  Picture("Icon", rt, "Texture/Upgrade/Icon_" + kind_name, Vector2(-250, 35), Vector2(90, 90));
  row->Label_Info = Ink(Label("Label_Info", rt, "", 30, Vector2(-50, 55), Vector2(300, 44)));

  // The price above the buttons; the tutorial's hand points at it.
  Picture("Icon_Price", rt, "Texture/UI/Icon_Coin", Vector2(150, 70), Vector2(36, 36));
  row->Label_Money = Ink(Label("Label_Money", rt, "0", 28, Vector2(220, 70), Vector2(110, 40)));
  // The coin, video and max buttons are built at the same spot in the same size, and all are left
  // active. Nothing here picks one; UpgradeItem gets a pointer to each.
  engine::Button* coin = Button("Btn_Coin", rt, "Texture/UI/Btn_Green", Vector2(200, 10), Vector2(190, 70));
  row->Label_BtnCoinInfo = Label("Label_BtnCoinInfo", &coin->transform(), "", 24, Vector2(0, 0), Vector2(180, 60));
  BindVoid(coin, self, "UpgradeItem", "ButtonEvent_Coin");
  row->Btn_Coin = coin;
  engine::Button* video = Button("Btn_Video", rt, "Texture/UI/Btn_Video", Vector2(200, 10), Vector2(190, 70));
  Picture("Icon_Video", &video->transform(), "Texture/UI/Icon_Ticket", Vector2(-65, 0), Vector2(44, 36));
  row->Label_BtnVideoInfo = Label("Label_BtnVideoInfo", &video->transform(), "", 24, Vector2(20, 0), Vector2(140, 60));
  BindVoid(video, self, "UpgradeItem", "ButtonEvent_Video");
  row->Btn_Video = video;
  engine::Button* max = Button("Btn_Max", rt, "Texture/UI/Btn_Max", Vector2(200, 10), Vector2(190, 70));
  // No call is bound to this button. It only displays a state, so it does not react to presses.
  max->SetInteractable(false);
  LocalText("Label", &max->transform(), "3302", 28, Vector2(0, 0), Vector2(180, 60));
  row->Btn_Max = max;

  // The level bar; the ticks are measured from its left edge.
  engine::RectTransform* bar = Rect("Bar", rt, Vector2(0, -60), Vector2(UpgradeItem::kBarLength, 26));
  AddImage(bar->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.25f))->SetRaycastTarget(false);
  // The fill is as long as the bar, so a fill amount of 0.5 ends at kBarLength / 2, the same x
  // that a tick needs to mark the halfway point.
  engine::Image* fill = FilledBar("ProgressFill", bar, "Texture/UI/Bar_Fill", Vector2(0, 0),
                                  Vector2(UpgradeItem::kBarLength, 26), Color(0.3f, 0.8f, 0.35f, 1.0f));
  row->ProgressFill = fill;
  // Added after the fill, so that it draws over it. It comes back from LevelTick inactive.
  row->Obj_Line = LevelTick(bar);
  return row;
}

engine::SceneObject* BuildUpgrade() {
  auto* w = WindowRoot<UIUpgrade>("Upgrade");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  // Measured from its middle, the panel runs from y 520 down to -520: the title is centred at 470,
  // the tabs take 425 to 355, and the rows start at 345.
  engine::RectTransform* panel = Panel(root, Vector2(0, -60), Vector2(660, 1040));
  w->Label_Title = Ink(LocalText("Label_Title", panel, "3100", 40, Vector2(0, 470), Vector2(480, 60)));
  CloseButton(panel, Vector2(290, 480), w, "UIUpgrade");

  // The first key is also the title's, so the title fits the page that is open after building.
  const char* tabKeys[] = {"3100", "3101"};
  // The first index is the tab, the second the row counted from the top. This order also sets
  // AllUpgradeItem: entries 0 to 3 are the first tab and 4 to 7 the second, so Kind::Bag is entry
  // 4.
  const Kind pages[2][4] = {{Kind::WindPower, Kind::WindRotate, Kind::SuckPower, Kind::Parts},
                            {Kind::Bag, Kind::PlayerSpeed, Kind::DroneSpeed, Kind::DroneSize}};
  // Rows are 190 high and 200 apart, which leaves a gap of 10. A fifth at -550 would fall below
  // the panel's lower edge at -520.
  const float rowsY[4] = {250, 50, -150, -350};
  for (int i = 0; i < 2; ++i) {
    const std::string index = std::to_string(i);
    engine::Button* tab = PageTab(panel, i, tabKeys[i], 390);
    // The tab's index travels with the call, so both tabs share one handler. Btn_Tab and Tab are
    // filled in step, so the same index fits either list.
    BindInt(tab, &self, "UIUpgrade", "ButtonEvent_Tab", i);
    w->Btn_Tab.emplace_back(tab);
    engine::RectTransform* page = Stretch("Tab" + index, panel);
    w->Tab.emplace_back(&page->gameObject());
    // The first page keeps its rows one level deeper, under RootVacuumItem, so they can be hidden
    // as a group while RootVacuumMax on the same page is shown. The second page holds its rows
    // directly.
    engine::Transform* rows = page;
    if (i == 0) {
      engine::RectTransform* vacuumRows = Stretch("RootVacuumItem", page);
      w->RootVacuumItem = &vacuumRows->gameObject();
      rows = vacuumRows;
    }
    for (int k = 0; k < 4; ++k) {
      UpgradeItem* row = BuildRow(rows, pages[i][k], rowsY[k]);
      w->AllUpgradeItem.emplace_back(row);
      if (i == 0) w->VacuumItem.emplace_back(row);
    }
    if (i == 0) {
      // The next vacuum model, in place of the four rows once they are all at their last level.
      engine::RectTransform* next = Rect("RootVacuumMax", page, Vector2(0, -50), Vector2(620, 600));
      AddCard(next->gameObject(), "Texture/UI/Panel_Row", kRow)->SetRaycastTarget(false);
      Ink(LocalText("Title", next, "3303", 34, Vector2(0, 240), Vector2(560, 50)));
      w->Im_VacuumIcon = Picture("Im_VacuumIcon", next, "Texture/Vacuum/Vacuum01", Vector2(0, 70), Vector2(200, 200));
      w->Label_VacuumLv = Ink(Label("Label_VacuumLv", next, "", 32, Vector2(0, -70), Vector2(400, 50)));
      engine::Button* coin = Button("Btn_VacuumUpgradeCoin", next, "Texture/UI/Btn_Green", Vector2(0, -180), Vector2(260, 84));
      Picture("Icon", &coin->transform(), "Texture/UI/Icon_Coin", Vector2(-80, 0), Vector2(44, 44));
      w->Label_VacuumUpgradeMoney = Label("Label_VacuumUpgradeMoney", &coin->transform(), "0", 30, Vector2(20, 0),
                                          Vector2(160, 70));
      BindVoid(coin, &self, "UIUpgrade", "ButtonEvent_VacuumUpgradeCoin");
      w->Btn_VacuumUpgradeCoin = coin;
      // Shares its place with the coin button above; both stay active here, and the window holds a
      // pointer to each.
      engine::Button* video = Button("Btn_VacuumUpgradeVideo", next, "Texture/UI/Btn_Video", Vector2(0, -180),
                                     Vector2(260, 84));
      Picture("Icon", &video->transform(), "Texture/UI/Icon_Ticket", Vector2(-80, 0), Vector2(50, 40));
      w->Label_VacuumUpgradeVideoMoney = Label("Label_VacuumUpgradeVideoMoney", &video->transform(), "0", 30,
                                               Vector2(20, 0), Vector2(160, 70));
      BindVoid(video, &self, "UIUpgrade", "ButtonEvent_VacuumUpgradeVideo");
      w->Btn_VacuumUpgradeVideo = video;
      // This panel overlaps the four rows, so it starts hidden and the rows are what the page
      // shows first.
      next->gameObject().SetActive(false);
      w->RootVacuumMax = &next->gameObject();
    }
    page->gameObject().SetActive(i == 0);
  }
  return &self;
}

// --- the level map ---

LevelItem* BuildHouse(engine::Transform* content, int index) {
  // Houses zigzag upward, 120 left of the middle for even indexes and 120 right for odd ones, 320
  // apart in height: index 0 is at (-120, 220), index 1 at (120, 540), index 5 at (120, 1820).
  // BuildLevel repeats 220 and 320 to size the map, so change them in both places.
  const float x = index % 2 == 0 ? -120.0f : 120.0f;
  const float y = 220.0f + 320.0f * static_cast<float>(index);
  engine::RectTransform* rt = Rect(stationtemplates::HouseName(index), content, Vector2(x, y), Vector2(260, 300));
  // Anchored to the bottom middle of the map, so y counts up from its lower edge. The position is
  // written again after the anchors, so that it holds relative to the new ones.
  rt->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  rt->SetAnchoredPosition(Vector2(x, y));
  auto* house = rt->gameObject().AddComponent<LevelItem>();
  engine::Object* self = &rt->gameObject();

  engine::Image* bg = Picture("RectBG", rt, "Texture/LevelMap/House_BG", Vector2(0, 0), Vector2(240, 243),
                              Color(1, 1, 1, 0.85f));
  house->RectBG = bg->rectTransform();

  // The locked look and the house button below share one spot and size, and both are active after
  // building. The button is added later and so lies on top.
  engine::RectTransform* lock = Rect("RootLock", rt, Vector2(0, 10), Vector2(200, 200));
  // Picture numbers start at 1 like the object names, but the path is in lower case: index 0 loads
  // "house1".
  const std::string picture = "Texture/LevelHouse/house" + std::to_string(index + 1);
  house->Im_IconGray = Picture("Im_IconGray", lock, picture, Vector2(0, 0), Vector2(128, 128), Color(0.5f, 0.5f, 0.5f, 1));
  Picture("Icon_Lock", lock, "Texture/UI/Icon_Lock", Vector2(0, 0), Vector2(70, 70));
  house->RootLock = &lock->gameObject();

  engine::RectTransform* houseRt = Rect("Btn_House", rt, Vector2(0, 10), Vector2(200, 200));
  auto* button = houseRt->gameObject().AddComponent<engine::Button>();
  engine::Image* icon = Picture("Icon", houseRt, picture, Vector2(0, 0), Vector2(128, 128));
  // Picture switches raycasts off and the button's own rect has no image, so the icon has to take
  // the presses. The part that reacts is therefore the 128 by 128 icon, not the 200 by 200 rect.
  icon->SetRaycastTarget(true);
  button->SetTargetGraphic(icon);
  button->SetTransition(engine::Selectable::Transition::SpriteSwap);
  BindVoid(button, self, "LevelItem", "ButtonEvent_House");
  house->Btn_House = button;

  engine::Text* number = Ink(Label("Label_Index", rt, std::to_string(index + 1), 34, Vector2(0, -100), Vector2(80, 44)));
  house->Label_Index = number;

  engine::RectTransform* top = Rect("RootTop", rt, Vector2(0, 125), Vector2(200, 50));
  // Stars stand at x -60, 0 and 60, each full one over an empty one. Only the full ones go into
  // Im_Star, so hiding entry 2 uncovers its empty star and the house shows two out of three.
  for (int i = 0; i < 3; ++i) {
    const Vector2 at(-60.0f + 60.0f * static_cast<float>(i), 0.0f);
    Picture("Empty" + std::to_string(i), top, "Texture/UI/Icon_StarEmpty", at, Vector2(46, 46), Color(1, 1, 1, 0.6f));
    house->Im_Star.emplace_back(Picture("Star" + std::to_string(i), top, "Texture/UI/Icon_Star", at, Vector2(50, 50)));
  }
  house->RootTop = &top->gameObject();

  engine::RectTransform* bottom = Rect("RootBottom", rt, Vector2(0, -150), Vector2(240, 60));
  AddImage(bottom->gameObject(), "Texture/UI/Panel_Tip", Color(0, 0, 0, 0.55f))->SetRaycastTarget(false);
  engine::Image* clock = Picture("Clock", bottom, "Texture/LevelMap/Icon_Clock", Vector2(-90, 0), Vector2(44, 44));
  auto* shake = clock->gameObject().AddComponent<engine::Animation>();
  // Without autoplay the clock stays still until ClockAni is played. The clip turns the object
  // that holds the Animation, so the component sits on the clock image and not on the house.
  shake->SetPlayAutomatically(false);
  shake->SetClip(engine::Resources::Load<engine::AnimationClip>(kHouseClock));
  house->ClockAni = shake;
  house->Label_RefreshTime = Label("Label_RefreshTime", bottom, "00:00", 26, Vector2(-10, 0), Vector2(100, 50));
  engine::Button* fresh = Button("Btn_VideoFresh", bottom, "Texture/UI/Btn_Video", Vector2(80, 0), Vector2(70, 50));
  BindVoid(fresh, self, "LevelItem", "ButtonEvent_VideoFresh");
  house->RootBottom = &bottom->gameObject();

  engine::Image* current = Picture("RootCurrent", rt, "Texture/LevelMap/Icon_Current", Vector2(0, 190), Vector2(60, 60));
  house->RootCurrent = &current->gameObject();

  engine::Button* enter = Button("Btn_InLevel", rt, "Texture/UI/Btn_Green", Vector2(0, -215), Vector2(200, 70));
  LocalText("Label", &enter->transform(), "3301", 30, Vector2(0, 0), Vector2(190, 60));
  BindVoid(enter, self, "LevelItem", "ButtonEvent_InLevel");
  house->Btn_InLevel = enter;

  // The unlock clip scales its own object, so an Animation on the house's root makes the lock,
  // stars and buttons grow along with it.
  auto* unlock = rt->gameObject().AddComponent<engine::Animation>();
  unlock->SetPlayAutomatically(false);
  unlock->SetClip(engine::Resources::Load<engine::AnimationClip>(kHouseUnlock));
  house->RootAni = unlock;
  return house;
}

engine::SceneObject* BuildLevel() {
  auto* w = WindowRoot<UILevel>("Level");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  // The cast relies on WindowRoot having made the root with a RectTransform.
  w->rootRect = static_cast<engine::RectTransform*>(root);
  const Vector2 viewAt(0, -40), viewSize(640, 1000);
  // A small rect at the middle of the view. It belongs to the window and not to the map, so it
  // stays put while the map scrolls beneath it.
  w->centerRect = Rect("centerRect", root, viewAt, Vector2(10, 10));

  engine::RectTransform* view = Rect("Scroll", root, viewAt, viewSize);
  AddImage(view->gameObject(), "Generated/Solid", Color(0.55f, 0.78f, 0.45f, 1.0f));
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  // The map is 640 wide, just like the view, so there is nothing to scroll sideways.
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  engine::RectTransform* viewport = Stretch("Viewport", view);
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  scroll->SetViewport(viewport);

  // The map is drawn bottom up: the first house at the bottom, the top picture above the last.
  const float topAt = 220.0f + 320.0f * stationtemplates::kHouses - 100.0f;
  // With six houses topAt is 220 + 1920 - 100 = 2040. The last house stands at 1820 and its
  // RootCurrent marker reaches 190 + 30 higher, so the picture begins right where the marker ends.
  // The map is then 2040 + 400 = 2440 high.
  const Vector2 topSize(640, 400);
  engine::RectTransform* content = Rect("RectContent", viewport, Vector2(0, 0), Vector2(640, topAt + topSize.y));
  content->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  // With anchor and pivot both at the bottom, position 0 shows the lowest 1000 units, so the map
  // starts at the first house.
  content->SetPivot(Vector2(0.5f, 0.0f));
  content->SetAnchoredPosition(Vector2(0, 0));
  scroll->SetContent(content);
  w->RectContent = content;

  engine::RectTransform* topRt = Rect("topMap", content, Vector2(0, topAt), topSize);
  topRt->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  topRt->SetPivot(Vector2(0.5f, 0.0f));
  topRt->SetAnchoredPosition(Vector2(0, topAt));
  auto* top = topRt->gameObject().AddComponent<engine::RawImage>();
  top->SetColor(Color(0.45f, 0.7f, 0.95f, 1.0f));
  top->SetFallbackTextureSize(topSize);
  top->SetRaycastTarget(false);
  w->topMap = top;

  // The list index is the house index, so levelItems[0] is the lowest house. Coming after topMap,
  // the houses draw over it.
  for (int i = 0; i < stationtemplates::kHouses; ++i) w->levelItems.emplace_back(BuildHouse(content, i));

  engine::Image* mark = Picture("redMark", content, "Texture/LevelMap/RedMark", Vector2(0, 0), Vector2(48, 48));
  // Uses the same anchor as the houses, so a house's anchored position can be given to the mark
  // unchanged.
  mark->rectTransform()->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
  mark->gameObject().SetActive(false);
  w->redMark = mark->rectTransform();

  // Clouds hang on the viewport and not on the map, so scrolling does not carry them along. They
  // cover the houses, but Picture has turned their raycasts off, so a house under a cloud still
  // takes presses.
  engine::RectTransform* clouds = Stretch("Clouds", viewport);
  for (int i = 0; i < 3; ++i) {
    engine::Image* cloud = Picture("Cloud" + std::to_string(i), clouds, "Texture/LevelMap/Cloud",
                                   Vector2(-250.0f + 220.0f * static_cast<float>(i), 300.0f - 280.0f * static_cast<float>(i)),
                                   Vector2(180, 90), Color(1, 1, 1, 0.8f));
    cloud->gameObject().AddComponent<LevelCloud>();
  }

  // Repeats the view's y of -40 and height of 1000 to line up with it. The left edge at 335 - 7 =
  // 328 leaves 8 units beside the view, which ends at 320.
  engine::RectTransform* barRt = Rect("Scrollbar", root, Vector2(335, -40), Vector2(14, 1000));
  AddImage(barRt->gameObject(), "Texture/UI/Bar_Back", Color(0, 0, 0, 0.2f));
  engine::RectTransform* handle = Rect("Handle", barRt, Vector2(0, 0), Vector2(0, 0));
  AddImage(handle->gameObject(), "Texture/UI/Bar_Back", Color(1, 1, 1, 0.8f));
  auto* bar = barRt->gameObject().AddComponent<engine::Scrollbar>();
  bar->SetHandleRect(handle);
  // Fits a map that begins at the bottom: the handle is at its lowest when the first house is in
  // view.
  bar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
  scroll->SetVerticalScrollbar(bar);
  w->scroll = scroll;

  engine::RectTransform* title = Rect("Title", root, Vector2(0, 520), Vector2(400, 70));
  AddImage(title->gameObject(), "Texture/UI/Panel_Banner", Color(1.0f, 0.75f, 0.2f, 1.0f))->SetRaycastTarget(false);
  Ink(LocalText("Label", title, "3300", 38, Vector2(0, 0), Vector2(380, 60)));
  CloseButton(root, Vector2(300, 520), w, "UILevel");
  return &self;
}

engine::SceneObject* Effect(const char* name, const Color& color, float duration) {
  ContentShapes shapes;
  engine::SceneObject* root = engine::SceneObject::Create(name);
  shapes.Shape(engine::PrimitiveType::Sphere, "Burst", &root->transform(), engine::Vector3(0, 0.5f, 0),
               engine::Vector3(0.6f, 0.6f, 0.6f), color);
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  particles->main.duration = duration;
  // One run only; a looping effect would carry on past its duration.
  particles->main.loop = false;
  return root;
}

}  // namespace

// BuildHouse loads the two clips while a level map is being built, so they have to be registered
// before the first "UI/Level" is made.
void RegisterStationTemplates() {
  engine::AnimationClip::Register(kHouseClock, [](engine::AnimationClip& c) {
    // The empty path means the object holding the Animation. The clock tips to 15 degrees at 0.08
    // s, swings to -15 at 0.24 s and is upright at 0.4 s, so a repeat starts without a jump.
    c.SetCurve("", "Transform", "localEulerAngles.z",
               engine::AnimationCurve::Polyline({{0.0f, 0.0f}, {0.08f, 15.0f}, {0.24f, -15.0f}, {0.4f, 0.0f}}));
  });
  engine::AnimationClip::Register(kHouseUnlock, [](engine::AnimationClip& c) {
    // Swells to 1.25 at 0.2 s and is back at 1 by 0.5 s, so the house is left at its normal size.
    for (const char* axis : {"localScale.x", "localScale.y"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0.0f, 1.0f}, {0.2f, 1.25f}, {0.5f, 1.0f}}));
  });
  engine::Resources::RegisterTemplate("UI/Upgrade", BuildUpgrade);
  engine::Resources::RegisterTemplate("UI/Level", BuildLevel);
  engine::Resources::RegisterTemplate("Particles/chui", [] { return Effect("chui", Color(0.8f, 0.95f, 1.0f, 0.6f), 1.0f); });
  engine::Resources::RegisterTemplate("Particles/shengji",
                                      [] { return Effect("shengji", Color(1.0f, 0.85f, 0.2f, 0.6f), 1.5f); });
}
