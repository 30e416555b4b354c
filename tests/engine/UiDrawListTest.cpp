// What the renderer reads: drawable elements in draw order with world corners, colour times group
// alpha and clip rectangles; sorting sources outside canvases in the same order space; the
// immediate-mode labels of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/OverlayCanvas.h"

using namespace engine;

namespace {

class DeviceLabel : public Behaviour {
  NZ_COMPONENT(DeviceLabel, Behaviour)
 public:
  // Registers the drawing callback once. The component is passed along as the host, which ties the
  // callback to its enabled state and lifetime. Screen size is read inside the callback, so each
  // pass uses the current one.
  void Awake() override {
    GUI::Register(*this, [this] {
      GUIStyle style;
      style.textColor = Color::red;
      style.alignment = TextAnchor::MiddleCenter;
      style.fontSize = 40;
      style.wordWrap = true;
      // On the 720 by 1280 test screen this gives Rect(0, 640, 720, 100). The height is halved as
      // an integer before the cast, so an odd height would round down.
      GUI::Label(Rect(0, static_cast<float>(Screen::height() / 2), static_cast<float>(Screen::width()), 100), "device-1",
                 style);
    });
  }
};

}  // namespace

NZ_DEFINE_COMPONENT(DeviceLabel) {}

namespace {

class UiDrawListTest : public nztest::EngineFixture {
 protected:
  // The base set-up has to run first. The screen size is fixed before the canvas is made, and the
  // corner and clip numbers in the tests are all worked out from 720 by 1280.
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas_ = nztest::MakeOverlayCanvas();
  }
  // Inside the fixture and its tests this method hides the engine's type of the same name, which
  // is why the tests write engine::Rect for the type. Positions are offsets from the parent's
  // centre.
  RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // Override sorting gives the window's canvas its own place in the draw order. Without it the
  // sorting order set here would have no effect, as the first test shows.
  RectTransform* Window(const char* name, int order) {
    RectTransform* w = Rect(name, &canvas_->transform(), {0, 0}, {720, 1280});
    auto* c = w->gameObject().AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
    return w;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    // Collects the items anew on each call, so a test can change an order and look at the result
    // without stepping a frame.
    for (auto& item : UiSystem::Get().CollectDrawItems()) out.push_back(item.object->name());
    return out;
  }
  Canvas* canvas_ = nullptr;
};

}  // namespace

// Sources inside and outside canvases share one scale of sorting orders. Within one order,
// elements follow the hierarchy, so the panel created first in the low window is drawn before its
// label.
TEST_F(UiDrawListTest, DrawOrderFollowsSortingOrderThenHierarchy) {
  Rect("Background", &canvas_->transform(), {0, 0}, {720, 1280})->gameObject().AddComponent<Image>();
  RectTransform* high = Window("High", 70);
  Rect("HighPanel", high, {0, 0}, {100, 100})->gameObject().AddComponent<Image>();
  RectTransform* low = Window("Low", 50);
  Rect("LowPanel", low, {0, 0}, {100, 100})->gameObject().AddComponent<Image>();
  Rect("LowLabel", low, {0, 0}, {100, 100})->gameObject().AddComponent<Text>();
  SceneObject* skeleton = SceneObject::Create("Skeleton");
  skeleton->AddComponent<SortingGroup>()->SetSortingOrder(60);
  // The particles are a child of the window with order 50 but carry an order of their own. At 65
  // they are drawn after the skeleton at 60 and before the window at 70.
  auto* sparks = Rect("Sparks", low, {0, 0}, {10, 10})->gameObject().AddComponent<UiParticleSystem>();
  sparks->SetSortingOrder(65);

  EXPECT_EQ(Order(), (std::vector<std::string>{"Background", "LowPanel", "LowLabel", "Skeleton", "Sparks", "HighPanel"}));
  low->gameObject().GetComponent<Canvas>()->SetSortingOrder(80);
  // The window's order rises from 50 to 80, which moves its panel and label to the end. The
  // particles stay at 65, because their place does not depend on the canvas above them.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Background", "Skeleton", "Sparks", "HighPanel", "LowPanel", "LowLabel"}));
  // Without override sorting a nested canvas draws inside its parent's batch.
  low->gameObject().GetComponent<Canvas>()->SetOverrideSorting(false);
  // The order of 80 is still set but no longer counts. The panel and label return to the root
  // canvas and follow the background in hierarchy order.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Background", "LowPanel", "LowLabel", "Skeleton", "Sparks", "HighPanel"}));
  high->gameObject().SetActive(false);
  skeleton->GetComponent<SortingGroup>()->SetEnabled(false);
  // An inactive window takes its elements out of the list, and a disabled sorting group takes out
  // its object.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Background", "LowPanel", "LowLabel", "Sparks"}));
}

TEST_F(UiDrawListTest, ItemsCarryCornersColourTimesGroupAlphaAndClip) {
  RectTransform* w = Window("Window", 50);
  auto* group = w->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  RectTransform* inner = Rect("Inner", w, {0, 0}, {400, 400});
  inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // The padding is read as left, bottom, right, top. The 400 by 400 rectangle spans -200 to 200 on
  // both axes, so the clip becomes -190 to 170 across and -180 to 160 up.
  inner->gameObject().AddComponent<RectMask2D>()->SetPadding(Vector4(10, 20, 30, 40));
  auto* img = Rect("Icon", inner, {100, 0}, {100, 50})->gameObject().AddComponent<Image>();
  img->SetColor(Color(1, 0, 0, 0.8f));
  Rect("Gone", inner, {0, 1000}, {50, 50})->gameObject().AddComponent<Image>();
  auto* free = Rect("Free", w, {0, 0}, {10, 10})->gameObject().AddComponent<Image>();
  free->SetColor(Color(0, 1, 0, 1));
  free->gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);

  Step();
  const auto& items = UiSystem::Get().drawItems();
  // Icon, Gone and Free, in hierarchy order. The rectangle that carries the mask has no graphic
  // and so adds no item. The culled picture stays in the list and is only marked.
  ASSERT_EQ(items.size(), 3u);
  const UiDrawItem& icon = items[0];
  EXPECT_EQ(icon.kind, UiDrawKind::Image);
  // The alphas multiply down the tree: 0.8 of the image times 0.5 times 0.5 of the two groups
  // gives 0.2. The red channel is left alone.
  EXPECT_EQ(icon.color, Color(1, 0, 0, 0.8f * 0.25f));
  // Overlay canvas: world units are pixels, the canvas centred on the screen.
  EXPECT_EQ(icon.worldCorners[0], Vector3(360 + 50, 640 - 25, 0));
  // Corner 0 is the lower left and corner 2 the upper right. The icon is 100 by 50 around x = 100,
  // so it spans 50 to 150 and -25 to 25 before the screen centre (360, 640) is added.
  EXPECT_EQ(icon.worldCorners[2], Vector3(360 + 150, 640 + 25, 0));
  ASSERT_TRUE(icon.hasClip);
  EXPECT_EQ(icon.clipRect, engine::Rect::MinMaxRect(-190, -180, 170, 160));
  // The same clip in pixels: the screen centre is added to each edge, so -190 becomes 170 and 160
  // becomes 800.
  EXPECT_EQ(icon.screenClipRect, engine::Rect::MinMaxRect(170, 460, 530, 800));
  EXPECT_FALSE(icon.culled);
  EXPECT_EQ(icon.sortingOrder, 50);
  EXPECT_TRUE(items[1].culled);  // wholly outside the mask
  EXPECT_EQ(items[2].color, Color(0, 1, 0, 1));  // ignores the parents' groups
  EXPECT_FALSE(items[2].hasClip);
}

TEST_F(UiDrawListTest, ImmediateModeLabelsAreRecordedPerFrameWhileTheirHostIsOn) {
  SceneObject* host = SceneObject::Create("UIManager");
  auto* label = host->AddComponent<DeviceLabel>();
  Step();
  ASSERT_EQ(GUI::DrawCalls().size(), 1u);
  // A reference into the recorded list, read only before the next Step, which records the labels
  // again.
  const GUILabelCall& call = GUI::DrawCalls()[0];
  EXPECT_EQ(call.text, "device-1");
  EXPECT_EQ(call.position, engine::Rect(0, 640, 720, 100));
  EXPECT_EQ(call.style.textColor, Color::red);
  EXPECT_EQ(call.style.fontSize, 40);
  Step();
  EXPECT_EQ(GUI::DrawCalls().size(), 1u);  // one pass per frame
  label->SetEnabled(false);
  Step();
  EXPECT_TRUE(GUI::DrawCalls().empty());
  // Enabled again before the host is destroyed. Otherwise the list would be empty because of the
  // disabled label, and the last check would say nothing about destruction.
  label->SetEnabled(true);
  Destroy(host);
  Step(2);
  EXPECT_TRUE(GUI::DrawCalls().empty());
}

// Covers the three outcomes for a canvas: overlay commands, commands bound to a camera, and a
// world canvas that yields none because it has no camera.
TEST_F(UiDrawListTest, TheRendererGetsPlainCommandsAimedAtTheirCameras) {
  RectTransform* w = Window("Window", 1);
  auto* bar = Rect("Bar", w, {0, 0}, {200, 40})->gameObject().AddComponent<Image>();
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.25f);
  auto* title = Rect("Title", w, {0, 100}, {300, 60})->gameObject().AddComponent<Text>();
  title->SetText("Clean the room");
  title->SetFontSize(30);
  // A canvas placed for a camera, and a world canvas with no camera to draw it.
  SceneObject* eye = SceneObject::Create("Eye");
  Camera* camera = eye->AddComponent<Camera>();
  SceneObject* placed = SceneObject::Create("Placed", nullptr, RectTransform::StaticType());
  auto* placedCanvas = placed->AddComponent<Canvas>();
  placedCanvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  placedCanvas->SetWorldCamera(camera);
  Rect("Badge", &placed->transform(), {0, 0}, {50, 50})->gameObject().AddComponent<Image>();
  SceneObject* world = SceneObject::Create("World", nullptr, RectTransform::StaticType());
  world->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  Rect("Unseen", &world->transform(), {0, 0}, {50, 50})->gameObject().AddComponent<Image>();
  Step();

  // The list is kept in a local variable for the rest of the test, since the pointers found below
  // point into its commands.
  const UiDrawList list = UiSystem::Get().BuildDrawList();
  const UiDrawCommand* barCommand = nullptr;
  const UiDrawCommand* titleCommand = nullptr;
  const UiDrawCommand* badgeCommand = nullptr;
  // The commands are recognised by their properties: the bar by its filled fit, the title by being
  // text, and the badge by not being an overlay. This works because the scene holds just one of
  // each.
  for (const UiDrawCommand& c : list.commands) {
    if (c.kind == UiDrawCommand::Kind::Picture && c.fit == UiDrawCommand::Fit::Filled) barCommand = &c;
    if (c.kind == UiDrawCommand::Kind::TextRun) titleCommand = &c;
    if (!c.overlay) badgeCommand = &c;
  }
  EXPECT_EQ(list.commands.size(), 3u) << "the world canvas without a camera is left out";
  ASSERT_NE(barCommand, nullptr);
  EXPECT_TRUE(barCommand->overlay);
  EXPECT_FLOAT_EQ(barCommand->fillAmount, 0.25f);
  // The rectangle keeps the bar's full width of 200. The fill amount of 0.25 travels separately,
  // and the geometry is not cut down to 50.
  EXPECT_FLOAT_EQ(barCommand->localRect.width, 200.0f);
  ASSERT_NE(titleCommand, nullptr);
  EXPECT_EQ(titleCommand->lines, std::vector<std::string>{"Clean the room"});
  EXPECT_EQ(titleCommand->fontSize, 30);
  ASSERT_NE(badgeCommand, nullptr);
  EXPECT_EQ(badgeCommand->camera.get(), camera);
  EXPECT_EQ(badgeCommand->kind, UiDrawCommand::Kind::Picture);
}
