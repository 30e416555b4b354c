// The interface redoes layout only after a change it reads, and hit tests reuse the frame's draw
// list only while nothing changed: every kind of change, made through a setter or written through
// a component's field table, is seen on the next frame (layout) or at once (hit tests), and a frame
// with no change does no layout pass and no hit-list walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "support/FieldWrite.h"
#include "support/OverlayCanvas.h"

using namespace engine;

namespace {

using nztest::WriteField;

// Copies every declared field of `from` into `to` (the path instantiation takes).
void CopyFields(const Component& from, Component& to) { from.GetType().CopyFields(from, to, RefRemap()); }

// Gives each test an overlay canvas with a vertical list of four children: Icon, Label, Box and
// Button. The group stacks them and the fitter sizes the list to them, so a change to one child's
// height shows in the places of those after it and in the list's height. Tests change something
// through a setter or WriteField, then compare the result with a fresh calculation or read the
// UiSystem's pass counters.
class UiChangeTrackingTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas_ = nztest::MakeOverlayCanvas();
    SceneObject* root = &canvas_->gameObject();
    // A list stretched across the top of the screen, stacking its children by their preferred
    // heights and sized to them.
    list_ = Rect("List", &root->transform(), {0, 0});
    list_->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    // The pivot is at the top, so the list grows downwards when the fitter makes it taller.
    list_->SetPivot(Vector2(0.5f, 1));
    group_ = list_->gameObject().AddComponent<VerticalLayoutGroup>();
    group_->SetSpacing(10);
    // The group sets the children's heights itself; the zero heights given at creation below do
    // not last.
    group_->SetChildControlHeight(true);
    group_->SetChildControlWidth(true);
    group_->SetChildForceExpandWidth(true);
    fitter_ = list_->gameObject().AddComponent<ContentSizeFitter>();
    fitter_->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Has no effect on layout; the interaction test switches it to reach the button.
    group_->gameObject().AddComponent<CanvasGroup>();

    icon_ = Rect("Icon", list_, {100, 0})->gameObject().AddComponent<Image>();
    element_ = icon_->gameObject().AddComponent<LayoutElement>();
    // While this element is enabled its height counts, not the image's own. The sprite cases
    // disable it first for that reason.
    element_->SetPreferredHeight(50);
    label_ = Rect("Label", list_, {0, 0})->gameObject().AddComponent<Text>();
    label_->rectTransform()->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    label_->SetFontSize(20);
    // Wraps by the list's width: 30 glyphs of 10 units make 300 units.
    label_->SetText("aaaaa bbbbb ccccc ddddd eeeee");
    box_ = Rect("Box", list_, {100, 30});
    box_->gameObject().AddComponent<LayoutElement>()->SetMinHeight(30);
    button_ = Rect("Button", list_, {100, 0})->gameObject().AddComponent<Button>();
    buttonImage_ = button_->gameObject().AddComponent<Image>();
    button_->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(40);
    button_->SetTargetGraphic(buttonImage_);
    button_->SetTransition(Selectable::Transition::ColorTint);
    ColorBlock colors = button_->colors();
    // A colour that differs from the normal one, so the tint shows which state the button is in.
    colors.disabledColor = Color(0.25f, 0.25f, 0.25f, 1);
    // With no fade the tint reaches its colour in one frame; otherwise a test would read a value
    // on its way there.
    colors.fadeDuration = 0;
    button_->SetColors(colors);
    // The two sprites differ in height, 120 against 60, so switching between them changes the
    // height the icon asks for.
    tall_ = Sprite::Create("test/tall", Rect(0, 0, 100, 120));
    wide_ = Sprite::Create("test/wide", Rect(0, 0, 100, 60));
    // Leaves the first layout and hit list finished, so each test starts from a settled frame.
    Step();
  }

  // Makes an object with a RectTransform of the given size delta. The parent may be null, as for
  // the donor rectangles that only serve as a source of fields.
  static RectTransform* Rect(const char* name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    return rt;
  }
  // Inside this class the helper above hides the engine's Rect type. This overload lets Rect(x, y,
  // w, h) still make a rectangle, as the sprites in SetUp need.
  static engine::Rect Rect(float x, float y, float w, float h) { return engine::Rect(x, y, w, h); }

  // What the layout pass decides: every child's rectangle and place, and the list's size.
  std::vector<float> Placement() const {
    // The list's size comes first, then four numbers for each child in sibling order. Comparing
    // two results therefore also notices an added, removed or reordered child.
    std::vector<float> out{list_->rect().width, list_->rect().height};
    for (Transform* t : list_->children()) {
      auto* rt = static_cast<RectTransform*>(t);
      out.insert(out.end(), {rt->rect().width, rt->rect().height, rt->anchoredPosition().x, rt->anchoredPosition().y});
    }
    return out;
  }

  // The list's layout worked out afresh from what its children ask for, compared with what the
  // frame's layout pass left: height, and each child's place from the top.
  void ExpectListLaidOut(const std::string& what) {
    // Takes only children that count for layout, so inactive ones and those that ignore layout
    // leave no gap in the expected stack.
    std::vector<RectTransform*> children;
    for (Transform* t : list_->children())
      if (auto* rt = SceneObject::As<RectTransform>(t); rt && LayoutUtility::TakesPartInLayout(*rt)) children.push_back(rt);
    if (group_->reverseArrangement()) std::reverse(children.begin(), children.end());
    const RectOffset& pad = group_->padding();
    float top = static_cast<float>(pad.top);
    for (RectTransform* c : children) {
      // Axis 1 is vertical.
      const float h = LayoutUtility::GetPreferredSize(*c, 1);
      EXPECT_FLOAT_EQ(c->rect().height, h) << what << ": " << c->gameObject().name();
      // The anchored position is that of the pivot, measured down from the list's top. With top =
      // 60 and h = 30, a pivot y of 0.5 gives -60 - 15 = -75, and a pivot y of 0 gives -90.
      EXPECT_FLOAT_EQ(c->anchoredPosition().y, -top - h * (1 - c->pivot().y)) << what << ": " << c->gameObject().name();
      top += h + group_->spacing();
    }
    // The loop adds spacing after the last child too, which is taken off here. Heights 50 and 30
    // with spacing 10 reach 100, and the content is 90. An empty list has no spacing to take off
    // and is just its padding.
    if (!children.empty()) top -= group_->spacing();
    EXPECT_FLOAT_EQ(list_->rect().height, top + static_cast<float>(pad.bottom)) << what;
  }

  // Gives the name of the topmost object under a screen point, or an empty string when nothing is
  // hit. It asks the event system directly, without a frame in between, so it also shows whether a
  // change is seen at once.
  std::string HitAt(Vector2 p) {
    auto hits = EventSystem::current().RaycastAll(p);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
  }

  Canvas* canvas_ = nullptr;
  RectTransform* list_ = nullptr;
  VerticalLayoutGroup* group_ = nullptr;
  ContentSizeFitter* fitter_ = nullptr;
  Image* icon_ = nullptr;
  LayoutElement* element_ = nullptr;
  Text* label_ = nullptr;
  RectTransform* box_ = nullptr;
  Button* button_ = nullptr;
  Image* buttonImage_ = nullptr;
  // Owned by the fixture, while the images get bare pointers. They must live as long as an image
  // may still draw them.
  std::unique_ptr<Sprite> tall_, wide_;
};

}  // namespace

TEST_F(UiChangeTrackingTest, EveryChangeLayoutReadsIsLaidOutOnTheNextFrame) {
  ExpectListLaidOut("at the start");
  // Has no parent and is only a source of fields: copied into the box, its pivot of 0.25 moves the
  // box within the stack.
  RectTransform* donor = Rect("Donor", nullptr, {100, 70});
  donor->SetPivot(Vector2(0.5f, 0.25f));
  // Stretched anchors with a size delta of -300 make a list 300 units narrower than its parent:
  // 420 on a 720 unit canvas.
  RectTransform* listDonor = Rect("ListDonor", nullptr, {-300, 0});
  listDonor->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  listDonor->SetPivot(Vector2(0.5f, 1));
  CanvasScaler* scaler = canvas_->gameObject().GetComponent<CanvasScaler>();
  // The cases run in order on the same tree and build on each other. A written value must differ
  // from what the previous cases left, or nothing moves and the case fails; sprite cases, for
  // example, only show between the disabling and the enabling of the layout element.
  struct Case {
    const char* what;
    // A failed ASSERT inside a change leaves only that lambda; the loop still runs its checks for
    // the case.
    std::function<void()> change;
    // False where the layout puts back what the change moved.
    bool moves = true;
  } cases[] = {
      {"text set", [&] { label_->SetText("one\ntwo\nthree"); }},
      {"text written by field", [&] { ASSERT_TRUE(WriteField(*label_, "m_Text", "one")); }},
      {"font size set", [&] { label_->SetFontSize(30); }},
      {"font size written by field", [&] { ASSERT_TRUE(WriteField(*label_, "m_FontSize", 12)); }},
      {"line spacing written by field", [&] { ASSERT_TRUE(WriteField(*label_, "m_LineSpacing", 2.0)); }},
      {"long text that wraps", [&] { label_->SetText(std::string(150, 'a')); }},
      {"wrapping switched off by field", [&] { ASSERT_TRUE(WriteField(*label_, "m_HorizontalOverflow", 1)); }},
      {"wrapping set back on", [&] { label_->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap); }},
      {"screen narrowed: the text wraps more", [&] { Screen::SetSize(300, 1280); }},
      {"screen widened", [&] { Screen::SetSize(720, 1280); }},
      {"canvas scale factor set", [&] { scaler->SetConstantScaleFactor(3); }},
      {"canvas scale factor written by field", [&] { ASSERT_TRUE(WriteField(*scaler, "m_ScaleFactor", 1.0)); }},
      {"list anchors set", [&] { list_->SetAnchors(Vector2(0, 1), Vector2(0.5f, 1)); }},
      {"list fields copied from another", [&] { CopyFields(*listDonor, *list_); }},
      {"list offset set", [&] { list_->SetOffsetMax(Vector2(-100, list_->offsetMax().y)); }},
      {"preferred height set", [&] { element_->SetPreferredHeight(80); }},
      {"preferred height written by field", [&] { ASSERT_TRUE(WriteField(*element_, "m_PreferredHeight", 65.0)); }},
      {"element ignores layout", [&] { element_->SetIgnoreLayout(true); }},
      {"element takes part again by field", [&] { ASSERT_TRUE(WriteField(*element_, "m_IgnoreLayout", false)); }},
      {"element disabled: the image's height rules", [&] { element_->SetEnabled(false); }},
      {"sprite set", [&] { icon_->SetSprite(tall_.get()); }},
      {"override sprite set", [&] { icon_->SetOverrideSprite(wide_.get()); }},
      {"image type written by field", [&] { ASSERT_TRUE(WriteField(*icon_, "m_Type", 1)); }},
      {"image type set back", [&] { icon_->SetType(Image::Type::Simple); }},
      {"override sprite cleared", [&] { icon_->SetOverrideSprite(nullptr); }},
      {"element enabled by field", [&] { ASSERT_TRUE(WriteField(*element_, "m_Enabled", true)); }},
      {"box deactivated", [&] { box_->gameObject().SetActive(false); }},
      {"box activated", [&] { box_->gameObject().SetActive(true); }},
      {"box moved to the front", [&] { box_->SetAsFirstSibling(); }},
      {"box pivot set", [&] { box_->SetPivot(Vector2(0.5f, 0)); }},
      {"box fields copied from another", [&] { CopyFields(*donor, *box_); }},
      {"box moved by hand (the group puts it back)", [&] { box_->SetAnchoredPosition(Vector2(33, 44)); }, false},
      {"box re-parented out of the list", [&] { box_->SetParent(&canvas_->transform(), false); }},
      {"box re-parented back", [&] { box_->SetParent(list_, false); }},
      {"a copy of the box added", [&] { Instantiate(box_->gameObject(), list_); }},
      {"a new element added to the box", [&] { box_->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(90); }},
      {"spacing set", [&] { group_->SetSpacing(3); }},
      {"spacing written by field", [&] { ASSERT_TRUE(WriteField(*group_, "m_Spacing", 25.0)); }},
      {"padding set", [&] { group_->SetPadding({1, 2, 7, 11}); }},
      {"reverse arrangement written by field", [&] { ASSERT_TRUE(WriteField(*group_, "m_ReverseArrangement", true)); }},
      {"reverse arrangement set back", [&] { group_->SetReverseArrangement(false); }},
  };
  for (const auto& c : cases) {
    const std::vector<float> before = Placement();
    c.change();
    // Exactly one frame: a change that needs two to arrive counts as missed.
    Step();
    ExpectListLaidOut(c.what);
    if (c.moves) {
      // Guards the case itself. If the change did not move anything, the check above would pass
      // even with the tracking broken.
      EXPECT_NE(Placement(), before) << c.what << ": the case should change the layout";
    } else {
      EXPECT_EQ(Placement(), before) << c.what;
    }
  }
  // A destroyed child leaves its place once it is gone.
  const std::vector<float> before = Placement();
  Destroy(&list_->GetChild(list_->childCount() - 1)->gameObject());
  // Two frames, one more than for the other changes: the object has to be gone before a layout can
  // close the gap.
  Step(2);
  ExpectListLaidOut("a child destroyed");
  EXPECT_NE(Placement(), before);
}

TEST_F(UiChangeTrackingTest, FitterSettingsApplyOnTheNextFrame) {
  // Brings the anchors together so that the width is the size delta. The 500 set next is then a
  // real width for the fitter to replace.
  list_->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  list_->SetSizeDelta(Vector2(500, list_->sizeDelta().y));
  Step();
  fitter_->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Step();
  EXPECT_FLOAT_EQ(list_->rect().width, LayoutUtility::GetPreferredSize(*list_, 0));
  // Makes sure the fitter changed the width, and that the preferred width is not 500 by chance.
  EXPECT_NE(list_->rect().width, 500);
  // The value 1 selects the minimum size, as the check below shows.
  ASSERT_TRUE(WriteField(*fitter_, "m_HorizontalFit", 1));
  Step();
  EXPECT_FLOAT_EQ(list_->rect().width, LayoutUtility::GetMinSize(*list_, 0));
  // Switched off, the fitter no longer follows the content.
  const float height = list_->rect().height;
  fitter_->SetEnabled(false);
  // With the fitter on, this would make the list taller; the height read before must stand.
  element_->SetPreferredHeight(200);
  Step();
  EXPECT_FLOAT_EQ(list_->rect().height, height);
}

TEST_F(UiChangeTrackingTest, GroupInteractionReachesSelectablesThroughSettersAndFields) {
  auto* group = list_->gameObject().GetComponent<CanvasGroup>();
  // The starting point: the button is interactable and shows its normal colour.
  EXPECT_EQ(buttonImage_->tintColor(), button_->colors().normalColor);
  group->SetInteractable(false);
  Step();
  EXPECT_EQ(buttonImage_->tintColor(), Color(0.25f, 0.25f, 0.25f, 1)) << "group switched off by setter";
  ASSERT_TRUE(WriteField(*group, "m_Interactable", true));
  Step();
  EXPECT_EQ(buttonImage_->tintColor(), button_->colors().normalColor) << "group switched on by field";
  group->SetEnabled(false);
  // Written while the group is disabled, so it must not reach the button yet. The value is kept,
  // and it takes effect below as soon as the group is enabled, with no further write.
  ASSERT_TRUE(WriteField(*group, "m_Interactable", false));
  Step();
  EXPECT_EQ(buttonImage_->tintColor(), button_->colors().normalColor) << "a disabled group does not count";
  group->SetEnabled(true);
  Step();
  EXPECT_EQ(buttonImage_->tintColor(), Color(0.25f, 0.25f, 0.25f, 1)) << "enabled again";
}

TEST_F(UiChangeTrackingTest, FramesWithoutChangesDoNoLayoutPassAndNoHitListWalk) {
  UiSystem& ui = UiSystem::Get();
  // Lets leftovers of the set-up pass before the counters are read, so that later differences come
  // from this test alone.
  Step(2);
  const std::uint64_t passes = ui.layoutPasses();
  // Overlay canvas units are pixels: the button's centre on screen is the middle of its corners.
  const auto corners = buttonImage_->rectTransform()->worldCorners();
  const Vector2 onButton((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  ASSERT_EQ(HitAt(onButton), "Button");
  // Read after the first hit test, which may itself have to build the list. From here on the list
  // has to be reused.
  const std::uint64_t walks = ui.hitListWalks();
  Step(5);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(HitAt(onButton), "Button");
  EXPECT_EQ(ui.layoutPasses(), passes) << "nothing changed";
  EXPECT_EQ(ui.hitListWalks(), walks) << "the standing list answers the hit tests";

  // Colours and fills are drawing only; moving an element with no group above it is a place,
  // not a size: none of these needs a layout pass.
  buttonImage_->SetColor(Color::red);
  icon_->SetFillAmount(0.5f);
  // Leaving the list does change its layout, so a frame follows and the count is read again before
  // the moves that should cost nothing.
  box_->SetParent(&canvas_->transform(), false);
  Step();
  const std::uint64_t afterMove = ui.layoutPasses();
  box_->SetAnchoredPosition(Vector2(5, 5));
  box_->SetLocalScale(Vector3(2, 2, 1));
  Step(3);
  EXPECT_EQ(ui.layoutPasses(), afterMove);

  // One change: one pass, on the frame after it.
  element_->SetPreferredHeight(51);
  // Three frames and still one pass, so the change does not keep the layout dirty.
  Step(3);
  EXPECT_EQ(ui.layoutPasses(), afterMove + 1);
  // Re-setting the same values is no change.
  element_->SetPreferredHeight(51);
  // Writing back the current value must not mark anything as changed. A setter that marks without
  // comparing would add a pass here.
  label_->SetText(label_->text());
  list_->SetSizeDelta(list_->sizeDelta());
  Step(3);
  EXPECT_EQ(ui.layoutPasses(), afterMove + 1);

  // A standing hit list reads places only where it clips: after moving an unclipped target the
  // list still stands, and the hit test finds the target where it went.
  box_->gameObject().AddComponent<Image>();
  // The new image is a new hit target and changes the list. The frame and the hit test below
  // settle that before the walks are counted.
  Step();
  auto centre = [](const RectTransform* rt) {
    const auto c = rt->worldCorners();
    return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  };
  ASSERT_EQ(HitAt(centre(box_)), "Box");
  const std::uint64_t walksBeforeMove = ui.hitListWalks();
  const Vector2 was = centre(box_);
  // Moves the box by 300 units, far enough that its old centre lies outside it. No Step follows,
  // so the answers below come from the standing list with the box's new corners.
  box_->SetAnchoredPosition(box_->anchoredPosition() + Vector2(0, -300));
  EXPECT_EQ(HitAt(centre(box_)), "Box");
  EXPECT_NE(HitAt(was), "Box");
  EXPECT_EQ(ui.hitListWalks(), walksBeforeMove);
}

TEST_F(UiChangeTrackingTest, AHitTestRightAfterAChangeSeesIt) {
  // Free targets on the root: a panel with a button-sized child, and a masked strip.
  RectTransform* panel = Rect("Panel", &canvas_->transform(), {200, 200});
  panel->SetAnchoredPosition(Vector2(0, -300));
  panel->gameObject().AddComponent<Image>();
  RectTransform* knob = Rect("Knob", panel, {50, 50});
  knob->gameObject().AddComponent<Image>();
  RectTransform* strip = Rect("Strip", &canvas_->transform(), {100, 100});
  strip->SetAnchoredPosition(Vector2(0, -500));
  strip->gameObject().AddComponent<RectMask2D>();
  RectTransform* inside = Rect("Inside", strip, {50, 50});
  inside->gameObject().AddComponent<Image>();
  Step();
  // Turns an offset from the canvas centre into a screen point. The centre of 720 x 1280 is (360,
  // 640), and an overlay unit is one pixel here.
  auto at = [](float x, float y) { return Vector2(360 + x, 640 + y); };
  ASSERT_EQ(HitAt(at(0, -300)), "Knob");

  // Each case starts where the previous one ended. Moved to x = 70, the 50 wide knob covers 45 to
  // 95, so the panel's centre is free. At x = -70 and scaled by 3 it covers -145 to 5 and takes
  // the centre again.
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector2 point;
    // The topmost object's name, or an empty string where nothing may be hit.
    const char* hit;
  } cases[] = {
      {"knob moved away", [&] { knob->SetAnchoredPosition(Vector2(70, 0)); }, at(0, -300), "Panel"},
      {"knob found where it went", [] {}, at(70, -300), "Knob"},
      {"knob moved by its local position", [&] { knob->SetLocalPosition(Vector3(-70, 0, 0)); }, at(-70, -300), "Knob"},
      {"knob scaled up", [&] { knob->SetLocalScale(Vector3(3, 3, 1)); }, at(0, -300), "Knob"},
      {"knob no target", [&] { knob->gameObject().GetComponent<Image>()->SetRaycastTarget(false); }, at(0, -300),
       "Panel"},
      {"knob target again by field",
       [&] { ASSERT_TRUE(WriteField(*knob->gameObject().GetComponent<Image>(), "m_RaycastTarget", true)); }, at(0, -300),
       "Knob"},
      {"knob behind the panel", [&] { knob->SetParent(&canvas_->transform(), true); knob->SetAsFirstSibling(); },
       at(0, -300), "Panel"},
      {"panel not blocking", [&] { panel->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       at(0, -300), "Knob"},
      {"panel gone", [&] { panel->gameObject().SetActive(false); }, at(0, -300), "Knob"},
      {"knob image disabled by field",
       [&] { ASSERT_TRUE(WriteField(*knob->gameObject().GetComponent<Image>(), "m_Enabled", false)); }, at(0, -300),
       ""},
      {"inside the mask", [] {}, at(0, -500), "Inside"},
      {"moved out of the mask", [&] { inside->SetAnchoredPosition(Vector2(0, 200)); }, at(0, -300), ""},
      {"the mask moved over it, and it stayed in place",
       [&] {
         strip->SetAnchoredPosition(Vector2(0, -300));
         // The child moves along with its mask, so its offset is taken back: -500 + 200 and -300 +
         // 0 are both -300. On screen it stays where it was, and only the clipping changes the
         // answer.
         inside->SetAnchoredPosition(Vector2(0, 0));
       },
       at(0, -300), "Inside"},
      {"the mask widened over it", [&] { strip->SetSizeDelta(Vector2(100, 700)); }, at(0, -300), "Inside"},
      {"the mask switched off", [&] { strip->gameObject().GetComponent<RectMask2D>()->SetEnabled(false); }, at(0, -300),
       "Inside"},
  };
  for (const auto& c : cases) {
    c.change();
    // Asked before a frame runs, so a list left over from the last frame must be recognised as out
    // of date.
    EXPECT_EQ(HitAt(c.point), c.hit) << c.what;
    // And again after a frame, from the frame's own list.
    Step();
    EXPECT_EQ(HitAt(c.point), c.hit) << c.what << " (next frame)";
  }
}

TEST_F(UiChangeTrackingTest, MovingPlainObjectsAboveCanvasesReordersHitsAtOnce) {
  // Two overlapping canvases of equal order under plain objects: the later one is on top.
  auto window = [&](const char* name) {
    SceneObject* holder = SceneObject::Create(std::string(name) + "Holder");
    SceneObject* root = SceneObject::Create(name, &holder->transform(), RectTransform::StaticType());
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    Rect("Panel", &root->transform(), {100, 100})->gameObject().AddComponent<Image>();
    return holder;
  };
  SceneObject* a = window("A");
  window("B");
  Step();
  auto topRoot = [&] {
    auto hits = EventSystem::current().RaycastAll(Vector2(360, 640));
    // Both panels have the same name, so the answer is the name of the parent, the canvas object.
    return hits.empty() ? std::string() : hits.front().gameObject->transform().parent()->gameObject().name();
  };
  EXPECT_EQ(topRoot(), "B");
  // Moves only the holder among its siblings. The canvases themselves do not change, yet their
  // order does, and the next hit test must see it without a frame.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(topRoot(), "A");
  Step();
  // After a frame the rebuilt list must give the same order as the immediate answer.
  EXPECT_EQ(topRoot(), "A");
}
