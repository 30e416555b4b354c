// A window template built in code (button, scroll list, text), instantiated under the interface
// root: its bindings and references point into the copy, a click by path runs the bound handler,
// and real input reaches the list's rows once the frame's layout pass has placed them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds a window once as a template and drives copies of it through path clicks and scripted
// pointer input. The window component only records calls, so a test can tell whether the copy or
// the template was reached. BuildTestWindow wires buttons to it by object, class and method name,
// and the fixture registers that builder, sets up a scaled canvas and opens copies under it. Row
// positions exist only after a frame has run the layout, so the list test steps before it measures
// or clicks.
class TestWindow : public Behaviour {
  NZ_COMPONENT(TestWindow, Behaviour)
 public:
  Ref<Text> m_Title;
  Ref<ScrollRect> m_Scroll;
  // Counted per instance: the test expects 1 on the copy and still 0 on the template.
  int closed = 0;
  // Holds the row indices in the order of the clicks, so both a wrong row and a double click show
  // up.
  std::vector<int> items;
  void Close() { ++closed; }
  void OnItem(int i) { items.push_back(i); }
};

}  // namespace

// The method names registered here are the strings the persistent calls in BuildTestWindow use, so
// a rename has to be made in both places.
NZ_DEFINE_COMPONENT(TestWindow) {
  t.Field("m_Title", &TestWindow::m_Title)
      .Field("m_Scroll", &TestWindow::m_Scroll)
      .Method("Close", &TestWindow::Close)
      .Method("OnItem", &TestWindow::OnItem);
}

namespace {

// The cast holds because the object is created with RectTransform as its transform type. Callers
// that want other anchors or another pivot set them afterwards.
RectTransform* Ui(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

SceneObject* BuildTestWindow() {
  RectTransform* root = Ui("TestWindow", nullptr, {0, 0}, {0, 0});
  // Anchors on opposite corners with a zero size delta make the window exactly as large as its
  // parent.
  root->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  SceneObject& w = root->gameObject();
  w.AddComponent<Canvas>();
  w.AddComponent<CanvasGroup>();
  auto* window = w.AddComponent<TestWindow>();

  auto* title = Ui("Title", root, {0, 500}, {600, 80})->gameObject().AddComponent<Text>();
  title->SetText("Level map");
  title->SetFontSize(40);
  window->m_Title = title;

  RectTransform* close = Ui("Btn_Close", root, {300, 560}, {80, 80});
  close->gameObject().AddComponent<Image>()->SetSprite(SpriteLibrary::Load("Texture/Common/Btn_Close"));
  // The call is stored as target, class and method name, not as a lambda over this window, which
  // lets a copy of the button call the copy's own handler.
  close->gameObject().AddComponent<Button>()->onClick().AddPersistentCall(
      PersistentCall::Void(&w, "TestWindow", "Close"));

  RectTransform* view = Ui("Scroll", root, {0, 0}, {500, 600});
  view->gameObject().AddComponent<Image>();
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  window->m_Scroll = scroll;
  RectTransform* content = Ui("Content", view, {0, 0}, {0, 0});
  // Pinned to the view's top edge and stretched across its width. With the pivot at the top as
  // well, added height extends downwards and the first row stays in place.
  content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  content->SetPivot(Vector2(0.5f, 1));
  auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(20);
  list->SetChildAlignment(TextAnchor::UpperCenter);
  // The content starts with no height; the fitter takes it from the layout group, and the scroll
  // range depends on it.
  content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(content);
  // The argument equals the child index, so a recorded item can be compared directly with
  // GetChild. The rows' zero positions are placeholders that the layout group replaces.
  for (int i = 0; i < 8; ++i) {
    RectTransform* row = Ui("Item", content, {0, 0}, {400, 130});
    row->gameObject().AddComponent<Image>();
    row->gameObject().AddComponent<Button>()->onClick().AddPersistentCall(
        PersistentCall::WithInt(&w, "TestWindow", "OnItem", i));
  }
  // The bar is a child of the view, not of the content, so it does not scroll along. It covers x
  // 230..250, clear of the rows, which reach only to 200.
  RectTransform* bar = Ui("Scrollbar", view, {240, 0}, {20, 600});
  auto* scrollbar = bar->gameObject().AddComponent<Scrollbar>();
  scrollbar->SetHandleRect(Ui("Handle", bar, {0, 0}, {0, 0}));
  scroll->SetVerticalScrollbar(scrollbar);
  return &w;
}

class UiWindowTemplateTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // One and a half times the reference resolution in both directions, so the canvas scale is 1.5
    // and mixing up canvas units and pixels would miss the targets.
    Screen::SetSize(1080, 1920);
    Resources::RegisterTemplate("UI/TestWindow", BuildTestWindow);
    SceneObject* camObj = SceneObject::Create("UICamera");
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    camera_ = camObj->AddComponent<Camera>();
    camera_->orthographic = true;
    SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(720, 1280));
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<Canvas>()->SetWorldCamera(camera_);
    windows_ = Ui("Windows", &root->transform(), {0, 0}, {0, 0});
    windows_->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  }
  void TearDown() override {
    // The screen size is static state, so it is set back for tests that run later in the same
    // process.
    Screen::SetSize(720, 1280);
    EngineFixture::TearDown();
  }

  // Opens the window as the window manager does: copy under the window root, named, last.
  TestWindow* Open() {
    SceneObject* w = InstantiateTemplate("UI/TestWindow", windows_);
    w->SetName("TestWindow");
    w->transform().SetLocalPosition(Vector3(0, 0, 0));
    w->transform().SetAsLastSibling();
    auto* canvas = w->GetComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(50);
    return w->GetComponent<TestWindow>();
  }
  // Corners 0 and 2 are diagonal, so their mean is the centre whatever the pivot. The camera must
  // be the one the canvas uses.
  Vector2 ScreenCentre(const RectTransform& rt) const {
    auto c = rt.worldCorners();
    return RectTransformUtility::WorldToScreenPoint(camera_, (c[0] + c[2]) * 0.5f);
  }

  Camera* camera_ = nullptr;
  RectTransform* windows_ = nullptr;
};

}  // namespace

TEST_F(UiWindowTemplateTest, ClickByPathRunsTheBoundHandlerOfTheCopy) {
  TestWindow* window = Open();
  ASSERT_NE(window, nullptr);
  SceneObject* templ = Resources::LoadTemplate("UI/TestWindow");
  ASSERT_NE(templ, nullptr);

  // References point into the copy.
  ASSERT_TRUE(window->m_Title);
  EXPECT_EQ(&window->m_Title->gameObject().transform(), window->transform().Find("Title"));
  EXPECT_EQ(window->m_Title->text(), "Level map");
  EXPECT_EQ(window->m_Scroll->content(), window->transform().Find("Scroll/Content"));
  // The window fills the scaled root (720 x 1280 units on a 1080 x 1920 screen).
  EXPECT_EQ(static_cast<RectTransform&>(window->transform()).rect(), Rect(-360, -640, 720, 1280));

  EXPECT_TRUE(EventSystem::current().ClickByPath("UIRoot/Windows/TestWindow/Btn_Close"));
  EXPECT_EQ(window->closed, 1);
  // The click must not reach the template that the copy was made from.
  EXPECT_EQ(templ->GetComponent<TestWindow>()->closed, 0);
  EXPECT_FALSE(EventSystem::current().ClickByPath("UIRoot/Windows/TestWindow/Btn_Missing"));

  // The same button through real input, at its place on screen.
  auto input = Input::UseScripted();
  // The button's centre at (300, 560) canvas units lands on pixel (540 + 450, 960 + 840) = (990,
  // 1800).
  input->Click(ScreenCentre(*static_cast<RectTransform*>(window->transform().Find("Btn_Close"))));
  Step(3);
  EXPECT_EQ(window->closed, 2);
}

TEST_F(UiWindowTemplateTest, ListRowsAreLaidOutClippedAndClickable) {
  TestWindow* window = Open();
  // Until the layout pass has run, the rows still sit where the template put them and the content
  // has no height.
  Step();
  auto* content = static_cast<RectTransform*>(window->transform().Find("Scroll/Content"));
  EXPECT_FLOAT_EQ(content->rect().height, 8 * 130 + 7 * 20);
  Transform* row2 = content->GetChild(2);
  auto* row2Rect = static_cast<RectTransform*>(row2);
  // Rows repeat every 130 + 20 = 150 units and have their pivot in the middle, so row 2 is at -300
  // - 65 = -365.
  EXPECT_FLOAT_EQ(row2Rect->anchoredPosition().y, -(2 * 150) - 65);

  auto input = Input::UseScripted();
  input->Click(ScreenCentre(*row2Rect));
  Step(3);
  EXPECT_EQ(window->items, std::vector<int>{2});

  // Row 6 lies below the viewport: a click there hits nothing of the list.
  auto* row6 = static_cast<RectTransform*>(content->GetChild(6));
  // Row 6 is centred 965 below the content's top, which is at 300 in the window: -665, well under
  // the view's lower edge at -300.
  Vector2 p = ScreenCentre(*row6);
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(p));
  // Scrolled to the bottom through the scrollbar, it comes into view and takes the click.
  window->m_Scroll->verticalScrollbar()->SetValue(0.0f);
  // The centre is computed again because the scrollbar has already moved the content up by 1180 -
  // 600 = 580, taking the row from -665 to -85. The earlier point would miss it.
  input->Click(ScreenCentre(*row6));
  Step(3);
  EXPECT_EQ(window->items, (std::vector<int>{2, 6}));
}
