/*
 * Builds the daily reward calendar, seven day cells in two rows, and registers the pulse clip they
 * use. A cell is a button with its own DailyRewardItem, which gets the click and holds the parts
 * that show the day's state; the window component keeps the list of cells and the decline button.
 * RegisterDailyRewardClips has to run before BuildDailyReward, since every cell loads the clip.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DailyRewardItem.h"
#include "ui/UIDailyReward.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// Used both to register and to load the clip, so the two cannot drift apart.
const std::string kDailyPulse = "UI/Clip/DailyReward_Pulse";

// The sorting the calendar keeps: above the in-play screen and the stations it may open over.
constexpr int kDailyRewardOrder = 300;

// A day of the calendar; the whole cell is its button.
DailyRewardItem* DayCell(engine::Transform* parent, int index, Vector2 pos, const std::string& icon,
                         const std::string& amount) {
  engine::Button* button =
      Button("Day" + std::to_string(index + 1), parent, "Texture/UI/Panel_Day", pos, Vector2(140, 180));
  engine::Transform* t = &button->transform();
  auto* item = button->gameObject().AddComponent<DailyRewardItem>();
  // Index counts from 0 while the object's name counts from 1: the cell "Day1" has Index 0.
  item->Index = index;
  // The target is the cell itself and not the window, so the component on this cell learns of the
  // press without being told which day it was.
  BindVoid(button, &button->gameObject(), "DailyRewardItem", "ButtonEvent_Click");
  item->Label_Day = Ink(Label("Label_Day", t, "", 24, Vector2(0, 68), Vector2(140, 36)));
  Picture("Icon", t, icon, Vector2(0, 10), Vector2(80, 80));
  // Days whose icon says it all pass an empty amount and get no number label.
  if (!amount.empty()) Ink(Label("Label_Num", t, amount, 24, Vector2(0, -40), Vector2(140, 30)));
  // The claim look: the object the claimable cell is accepted by.
  engine::RectTransform* claim = Rect("Btn_Accept", t, Vector2(0, -72), Vector2(130, 36));
  // The strip covers the bottom 36 units of the cell. It takes no raycasts, so a press there still
  // lands on the cell's button.
  AddImage(claim->gameObject(), "Texture/UI/Btn_Green")->SetRaycastTarget(false);
  item->Label_Claim = Label("Label_Claim", claim, "", 20, Vector2(10, 0), Vector2(110, 36));
  item->Im_Video = Picture("Im_Video", claim, "Texture/UI/Icon_Video", Vector2(-50, 0), Vector2(28, 28));
  item->Root_Claim = &claim->gameObject();
  engine::RectTransform* got = Rect("Root_Get", t, Vector2(0, 0), Vector2(140, 180));
  // The shades take the cell's own rounded shape.
  AddImage(got->gameObject(), "Texture/UI/Panel_Day", Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
  Picture("Icon_Check", got, "Generated/Check", Vector2(0, 0), Vector2(70, 70), Color(0.3f, 0.9f, 0.4f, 1.0f));
  got->gameObject().SetActive(false);
  item->Root_Get = &got->gameObject();
  // Added last, so the grey shade draws over everything else in the cell.
  item->Im_Gray = Picture("Im_Gray", t, "Texture/UI/Panel_Day", Vector2(0, 0), Vector2(140, 180),
                         Color(0.5f, 0.5f, 0.5f, 0.4f));
  auto* animation = button->gameObject().AddComponent<engine::Animation>();
  // The pulse marks one claimable day; with automatic play every cell would start pulsing as soon
  // as it appeared.
  animation->SetPlayAutomatically(false);
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(kDailyPulse));
  item->ScaleAni = animation;
  return item;
}
}  // namespace

engine::SceneObject* BuildDailyReward() {
  auto* w = WindowRoot<UIDailyReward>("DailyReward");
  // Has to follow WindowRoot, which sets m_Canvas and turns on the sorting override this order
  // depends on.
  w->m_Canvas->SetSortingOrder(kDailyRewardOrder);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(660, 720));
  Ink(LocalText("Title", panel, "1152", 40, Vector2(0, 300), Vector2(520, 70)));
  struct Day {
    const char* icon;
    const char* amount;
  };
  // The table must have exactly kSteps rows. A surplus row does not compile, but a missing one
  // leaves null pointers, which are undefined behaviour when DayCell's strings are made from them.
  const Day days[UIDailyReward::kSteps] = {
      {"Texture/UI/Icon_VideoTicket", "x1"}, {"Texture/UI/Icon_Diamond", "x10"}, {"Texture/VehicleIcon/Vehicle02", ""},
      {"Texture/UI/Icon_Diamond", "x20"},    {"Texture/SkinIcon/Role02", ""},     {"Texture/UI/Icon_VideoTicket", "x5"},
      {"Texture/PetIcon/Pet2", ""},
  };
  // Cells are 140 x 180 and 150 apart, so neighbours have a gap of 10. The first row runs from x
  // -225 to 225 and the second from -150 to 150, with 30 units between the rows.
  engine::RectTransform* items = Rect("Items", panel, Vector2(0, 30), Vector2(620, 440));
  for (int i = 0; i < UIDailyReward::kSteps; ++i) {
    // Four days on the first row, three on the second.
    const Vector2 pos = i < 4 ? Vector2(-225.0f + 150.0f * i, 110) : Vector2(-150.0f + 150.0f * (i - 4), -100);
    // Cells are added in day order, so a cell's place in Items equals its Index.
    w->Items.emplace_back(DayCell(items, i, pos, days[i].icon, days[i].amount));
  }
  // Declining the video claim; it shows after the free claim.
  engine::Button* noThanks = TextButton("Btn_Close", panel, "1183", Vector2(0, -280));
  // The object is named Btn_Close, yet its click goes to ButtonEvent_NoThanks.
  BindVoid(noThanks, &self, "UIDailyReward", "ButtonEvent_NoThanks");
  noThanks->gameObject().SetActive(false);
  w->Btn_NoThanks = noThanks;
  return &self;
}

void RegisterDailyRewardClips() {
  // The claimable day's pulse.
  engine::AnimationClip::Register(kDailyPulse, [](engine::AnimationClip& c) {
    // Both axes get the same curve, so the cell keeps its proportions. At the 1.08 peak a 140 wide
    // cell grows by 5.6 on each side, which stays within the gap of 10.
    for (const char* axis : {"localScale.x", "localScale.y"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0.0f, 1.0f}, {0.4f, 1.08f}, {0.8f, 1.0f}}));
    // The curve ends at the scale it starts from, so the loop repeats every 0.8 s without a jump.
    c.wrapMode = engine::WrapMode::Loop;
  });
}
