// The event system's hit test and routing: overlapping windows by sorting order and hierarchy,
// non-interactable buttons, canvas groups that block or let through, masks, bubbling to the
// nearest handler, enter/exit, and clicks from real (scripted) input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all probes, so it shows the order of events across objects and not just within one. It
// outlives a single test, which is why SetUp empties it.
std::vector<std::string> g_events;

// Records the pointer events it receives as "object:event".
class EventProbe : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  NZ_COMPONENT(EventProbe, Behaviour)
 public:
  void OnPointerDown(PointerEventData&) override { g_events.push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { g_events.push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData&) override { g_events.push_back(name() + ":click"); }
  void OnPointerEnter(PointerEventData&) override { g_events.push_back(name() + ":enter"); }
  void OnPointerExit(PointerEventData&) override { g_events.push_back(name() + ":exit"); }
};

}  // namespace

NZ_DEFINE_COMPONENT(EventProbe) {}

namespace {

// A change, then the object on top at a screen point ("" for none).
struct HitCase {
  const char* what;
  // Usually captures locals of the test by reference. The tables run from top to bottom and the
  // changes add up, so a row can depend on those above it.
  std::function<void()> change;
  Vector2 point;
  const char* hit;
};

class UiEventSystemTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The fixture has a helper function called Screen, but a name in front of :: is looked up
    // without regard to functions, so this still reaches the engine's class.
    Screen::SetSize(720, 1280);
    g_events.clear();
    SceneObject* camObj = SceneObject::Create("UICamera");
    // The camera stands 10 units in front of the plane z = 0. The world-canvas tests aim at that
    // plane and move cameras only along x.
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    camera_ = camObj->AddComponent<Camera>();
    camera_->orthographic = true;
    SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
    root->AddComponent<CanvasScaler>();  // constant 1: canvas units are pixels
    canvas_ = root->AddComponent<Canvas>();
    canvas_->SetWorldCamera(camera_);
  }

  RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  RectTransform* Stretch(const char* name, Transform* parent) {
    // A zero size delta combined with corner anchors makes the rectangle exactly as large as its
    // parent, and it follows the parent's size.
    RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0});
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    return rt;
  }
  Image* Panel(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Rect(name, parent, pos, size)->gameObject().AddComponent<Image>();
  }
  // The object is found again by its name after the panel is made, so the name should be unique
  // under the parent. The listener keeps the raw counter pointer, which must stay valid for as
  // long as the button may be clicked.
  Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
    Panel(name, parent, pos, size);
    SceneObject* o = parent->Find(name) ? &parent->Find(name)->gameObject() : nullptr;
    auto* b = o->AddComponent<Button>();
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }
  // A window: its own canvas with override sorting and a canvas group, filling the root.
  RectTransform* Window(const char* name, int order) {
    RectTransform* w = Stretch(name, &canvas_->transform());
    auto* c = w->gameObject().AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
    // Each window has a group from the start, so tests can fetch it and change blocking, alpha or
    // interactability.
    w->gameObject().AddComponent<CanvasGroup>();
    return w;
  }
  // Canvas units are pixels, centred on the screen.
  static Vector2 Screen(float x, float y) { return Vector2(360 + x, 640 + y); }
  // The first hit in the list is the topmost one. Every call makes a new hit test, with no frame
  // step needed after a change. An empty string means nothing was hit.
  std::string HitAt(Vector2 p) {
    auto hits = EventSystem::current().RaycastAll(p);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
  }

  Camera* camera_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace

// One long table changes two overlapping windows step by step. Window B starts at order 60 over A
// at 50, drops to 40, ties at 50, where sibling order decides, and returns to 60 before the
// blocking rules are tried.
TEST_F(UiEventSystemTest, TopmostTargetBySortingOrderThenHierarchy) {
  int clicksA = 0, clicksB = 0;
  RectTransform* a = Window("WindowA", 50);
  Stretch("PanelA", a)->gameObject().AddComponent<Image>();
  MakeButton("ButtonA", a, {0, 0}, {200, 100}, &clicksA);
  RectTransform* b = Window("WindowB", 60);
  Panel("PanelB", b, {0, 0}, {400, 400});
  // Spans 75 to 125 in height, clear of button A, which ends at 50. The points (0, 0) and (0, 100)
  // therefore tell the panel and the button of window B apart.
  MakeButton("ButtonB", b, {0, 100}, {100, 50}, &clicksB);
  auto* canvasB = b->gameObject().GetComponent<Canvas>();
  auto* groupB = b->gameObject().GetComponent<CanvasGroup>();
  auto* buttonB = b->Find("ButtonB")->gameObject().GetComponent<Button>();

  const HitCase cases[] = {
      {"B above A", [] {}, Screen(0, 0), "PanelB"},
      {"B's button", [] {}, Screen(0, 100), "ButtonB"},
      {"outside B", [] {}, Screen(-300, -500), "PanelA"},
      {"A above B after a run-time order change", [&] { canvasB->SetSortingOrder(40); }, Screen(0, 0), "ButtonA"},
      {"equal orders: later sibling on top", [&] { canvasB->SetSortingOrder(50); }, Screen(0, 0), "PanelB"},
      {"equal orders: first sibling below", [&] { b->SetAsFirstSibling(); }, Screen(0, 0), "ButtonA"},
      {"B above again", [&] { canvasB->SetSortingOrder(60); }, Screen(0, 100), "ButtonB"},
      {"a non-interactable button still takes the hit", [&] { buttonB->SetInteractable(false); }, Screen(0, 100), "ButtonB"},
      {"an invisible group still blocks", [&] { groupB->SetAlpha(0); }, Screen(0, 0), "PanelB"},
      {"a group that does not block lets hits through", [&] { groupB->SetBlocksRaycasts(false); }, Screen(0, 0), "ButtonA"},
      {"a non-target graphic is skipped",
       [&] {
         // Blocking is turned on again first, so the hit passes through the panel only because the
         // panel is no longer a target.
         groupB->SetBlocksRaycasts(true);
         b->Find("PanelB")->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
       },
       Screen(0, 0), "ButtonA"},
      {"a disabled graphic is skipped", [&] { a->Find("ButtonA")->gameObject().GetComponent<Image>()->SetEnabled(false); },
       Screen(0, 0), "PanelA"},
      {"an inactive window is skipped", [&] { a->gameObject().SetActive(false); }, Screen(0, 0), ""},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(HitAt(c.point), c.hit) << c.what;
  }
  // State left by the last row: window A is inactive and panel B is no target, so the centre is
  // empty. Button B still counts as being under the pointer, although its group has alpha 0 and it
  // is not interactable.
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(Screen(0, 0)));
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(Screen(0, 100)));
}

TEST_F(UiEventSystemTest, ScriptedClicksReachOnlyTheTopmostInteractableButton) {
  int clicksA = 0, clicksB = 0;
  RectTransform* a = Window("WindowA", 50);
  MakeButton("ButtonA", a, {0, 0}, {200, 100}, &clicksA);
  RectTransform* b = Window("WindowB", 60);
  Button* buttonB = MakeButton("ButtonB", b, {0, 0}, {100, 50}, &clicksB);
  // Replaces real input with a scripted source. Its actions are queued and take effect as frames
  // are stepped, which is why the click helper steps before the counters are read.
  auto input = Input::UseScripted();
  auto click = [&](Vector2 p) {
    input->Click(p);
    Step(3);
  };
  click(Screen(0, 0));
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  // Button B reaches 50 to the right and button A reaches 100. Window B has no panel in this test,
  // so beside its button the click falls through to the window below.
  click(Screen(80, 0));  // outside B's button, inside A's
  EXPECT_EQ(clicksA, 1);

  buttonB->SetInteractable(false);
  click(Screen(0, 0));
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 1);  // blocked by the disabled button

  // A press that leaves the button before release is no click.
  buttonB->SetInteractable(true);
  // The press starts on button B and ends at x = 90, over button A. Neither counter moves, because
  // a click needs press and release on the same target.
  input->Press(Screen(0, 0));
  input->MoveTo(Screen(90, 0));
  input->Release(Screen(90, 0));
  Step(4);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 1);

  // A group that is not interactable stops its buttons.
  b->gameObject().GetComponent<CanvasGroup>()->SetInteractable(false);
  click(Screen(0, 0));
  EXPECT_EQ(clicksB, 1);
  // The path form obeys the same rules as a pointer: it returns false for a button whose group is
  // not interactable, for a missing object and for one in an inactive window. When it returns
  // true, the click has been delivered.
  EXPECT_FALSE(EventSystem::current().ClickByPath("UIRoot/WindowB/ButtonB"));
  b->gameObject().GetComponent<CanvasGroup>()->SetInteractable(true);
  EXPECT_TRUE(EventSystem::current().ClickByPath("UIRoot/WindowB/ButtonB"));
  EXPECT_EQ(clicksB, 2);
  EXPECT_FALSE(EventSystem::current().ClickByPath("UIRoot/WindowB/Missing"));
  b->gameObject().SetActive(false);
  EXPECT_FALSE(EventSystem::current().ClickByPath("UIRoot/WindowB/ButtonB"));
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestHandlerAndHoverFollowsThePointer) {
  RectTransform* w = Window("Window", 10);
  RectTransform* card = Rect("Card", w, {0, 0}, {300, 300});
  // The card has handlers but no graphic, so it is never hit itself. It gets events only through
  // its children's images.
  card->gameObject().AddComponent<EventProbe>();
  RectTransform* icon = Rect("Icon", card, {-50, 0}, {100, 100});
  icon->gameObject().AddComponent<Image>();  // a target without handlers
  RectTransform* badge = Rect("Badge", card, {80, 0}, {60, 60});
  badge->gameObject().AddComponent<Image>();
  badge->gameObject().AddComponent<EventProbe>();

  EventSystem& es = EventSystem::current();
  es.ClickAt(Screen(-50, 0));
  // The hit lands on the icon, which has no handlers, so the card above it receives everything.
  // Enter comes first, because the pointer was not over the card before.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Card:enter", "Card:down", "Card:up", "Card:click"}));
  g_events.clear();
  es.PointerMoveTo(Screen(80, 0));  // into the badge: Card keeps the pointer
  // The badge is a child of the card, so moving onto it does not leave the card, and no exit is
  // sent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Badge:enter"}));
  g_events.clear();
  es.ClickAt(Screen(80, 0));
  // The badge handles these events itself and they go no further up. There is no second enter, as
  // the pointer was already there.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Badge:down", "Badge:up", "Badge:click"}));
  g_events.clear();
  es.PointerMoveTo(Screen(300, 300));  // off everything
  // Exits run from the inside out. The point lies beyond the card's edge at 150, so both objects
  // are left in a single move.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Badge:exit", "Card:exit"}));
}

TEST_F(UiEventSystemTest, MaskedPartsTakeNoHits) {
  RectTransform* w = Window("Window", 10);
  RectTransform* view = Rect("Viewport", w, {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  // The content is 600 high in a viewport of 200, so only -100 to 100 is visible. The outer panel
  // spans 150 to 250 and lies wholly above that.
  RectTransform* content = Rect("Content", view, {0, 0}, {200, 600});
  Panel("Inside", content, {0, 0}, {200, 100});
  Panel("Outside", content, {0, 200}, {200, 100});  // above the viewport
  EXPECT_EQ(HitAt(Screen(0, 0)), "Inside");
  EXPECT_EQ(HitAt(Screen(0, 200)), "");
  // Moving the content down by 200 puts the outer panel at the centre and the inner one at -250 to
  // -150, now below the viewport. The mask has to be applied to the positions as they are after
  // the scroll.
  content->SetAnchoredPosition(Vector2(0, -200));  // scrolled: the upper row comes into view
  EXPECT_EQ(HitAt(Screen(0, 0)), "Outside");
  EXPECT_EQ(HitAt(Screen(0, -200)), "");
}

// World-space canvases are hit through their own cameras, each ray from where its camera is at
// the time of the hit test, also when two cameras take part in one hit test.
TEST_F(UiEventSystemTest, WorldCanvasesTakeHitsThroughTheirOwnCamerasWhereverTheyAre) {
  auto worldCanvas = [&](const char* name, float x, Camera* camera) {
    SceneObject* o = SceneObject::Create(name, nullptr, RectTransform::StaticType());
    auto* rt = static_cast<RectTransform*>(&o->transform());
    auto* c = o->AddComponent<Canvas>();
    c->SetRenderMode(Canvas::RenderMode::WorldSpace);
    c->SetWorldCamera(camera);
    rt->SetSizeDelta(Vector2(10, 10));
    rt->SetPosition(Vector3(x, 0, 0));
    // Scale is set to 1 so that one canvas unit is one world unit. The panel is then 2 wide and
    // reaches just 1 to either side of the canvas centre.
    rt->SetLocalScale(Vector3(1, 1, 1));
    Panel((std::string(name) + "Panel").c_str(), rt, {0, 0}, {2, 2});
  };
  SceneObject* secondObj = SceneObject::Create("SecondCamera");
  // Both cameras are tested with the same screen point, the centre. Its ray runs straight through
  // the camera's own x, so this camera looks at the canvas at 20 and the other at the one at 0.
  secondObj->transform().SetPosition(Vector3(20, 0, -10));
  auto* second = secondObj->AddComponent<Camera>();
  second->orthographic = true;
  worldCanvas("Near", 0, camera_);
  worldCanvas("Far", 20, second);
  Step();
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& h : EventSystem::current().RaycastAll(Screen(0, 0))) out.push_back(h.gameObject->name());
    // Sorted by name, so the test does not depend on which of the two canvases comes first.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"FarPanel", "NearPanel"}));
  // At x = 3 the ray still crosses the 10 wide canvas but misses the panel, which ends at 1. No
  // frame is stepped after the move, so a camera position remembered from the last frame would
  // fail here.
  camera_->transform().SetPosition(Vector3(3, 0, -10));
  EXPECT_EQ(names(), (std::vector<std::string>{"FarPanel"}));
  second->transform().SetPosition(Vector3(23, 0, -10));
  EXPECT_TRUE(names().empty());
  camera_->transform().SetPosition(Vector3(0, 0, -10));
  // Only the first camera has come back. The second is still at 23, three units from its panel, so
  // the far canvas stays unhit.
  EXPECT_EQ(names(), (std::vector<std::string>{"NearPanel"}));
}

namespace {
// Lets every hit through, first switching the canvas above it to another camera.
class CameraSwitch : public Behaviour, public IRaycastFilter {
  NZ_COMPONENT(CameraSwitch, Behaviour)
 public:
  // Both pointers are set by the test before the hit test, and the filter uses the canvas without
  // a null check.
  Canvas* canvas = nullptr;
  Camera* to = nullptr;
  // Const for the filter itself, yet it changes the canvas it points to. This happens in the
  // middle of a hit test, between one item and the next.
  bool IsRaycastLocationValid(const Vector2&, Camera*) const override {
    canvas->SetWorldCamera(to);
    return true;
  }
};
}  // namespace
NZ_DEFINE_COMPONENT(CameraSwitch) {}

TEST_F(UiEventSystemTest, ItemsTestedAfterAFilterChangedTheCameraUseTheNewOne) {
  SceneObject* o = SceneObject::Create("World", nullptr, RectTransform::StaticType());
  auto* rt = static_cast<RectTransform*>(&o->transform());
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
  canvas->SetWorldCamera(camera_);
  rt->SetSizeDelta(Vector2(10, 10));
  rt->SetPosition(Vector3(0, 0, 0));
  rt->SetLocalScale(Vector3(1, 1, 1));
  SceneObject* awayObj = SceneObject::Create("AwayCamera");
  awayObj->transform().SetPosition(Vector3(20, 0, -10));
  auto* away = awayObj->AddComponent<Camera>();
  away->orthographic = true;
  Panel("Below", rt, {0, 0}, {2, 2});
  // Created after the other panel, so it lies on top and is tested first. Its filter then switches
  // cameras before the panel below gets its turn.
  auto* sw = Panel("Above", rt, {0, 0}, {2, 2})->gameObject().AddComponent<CameraSwitch>();
  sw->canvas = canvas;
  sw->to = away;
  Step();
  std::vector<std::string> hit;
  for (const auto& h : EventSystem::current().RaycastAll(Screen(0, 0))) hit.push_back(h.gameObject->name());
  // The panel below is tested through the camera that no longer looks at it.
  EXPECT_EQ(hit, (std::vector<std::string>{"Above"}));
  // Confirms that the filter really ran and made the switch.
  EXPECT_EQ(canvas->worldCamera(), away);
}

// Root canvases of one sorting order stack by their place in the whole hierarchy: scenes in load
// order (the keep-across-loads scene last), then the objects at the top of each scene. Moving a
// plain object that holds a canvas changes that order without touching an interface tree; each
// hit must still come from the canvas on top now.
TEST_F(UiEventSystemTest, HitsFollowTheOrderOfTopLevelObjectsAndScenes) {
  // Builds a plain object with a canvas below it and an image that fills the canvas, so the centre
  // always hits whichever canvas is on top. The plain object's transform is returned, because that
  // is what the rows move.
  auto holder = [&](const char* name, const char* image) {
    SceneObject* h = SceneObject::Create(name);
    SceneObject* o = SceneObject::Create(std::string(name) + "Canvas", &h->transform(), RectTransform::StaticType());
    o->AddComponent<CanvasScaler>();
    o->AddComponent<Canvas>()->SetWorldCamera(camera_);
    Stretch(image, &o->transform())->gameObject().AddComponent<Image>();
    return &h->transform();
  };
  Transform* a = holder("HolderA", "ImageA");
  Transform* b = holder("HolderB", "ImageB");
  Scenes& scenes = Engine::Get().scenes();
  Scene* first = scenes.activeScene();
  // Filled in by the row that creates the second scene and captured by reference, so later rows
  // see it. Those rows cannot be moved ahead of that one.
  Scene* second = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* hit;
  } cases[] = {
      {"the later top-level object on top", [] {}, "ImageB"},
      {"A kept across loads: after every loaded scene", [&] { a->gameObject().DontDestroyOnLoad(); }, "ImageA"},
      {"B kept too: after A there", [&] { b->gameObject().DontDestroyOnLoad(); }, "ImageB"},
      {"B back in the first scene", [&] { b->AttachToSceneRoot(first); }, "ImageA"},
      {"a second scene, A moved into it", [&] {
         second = scenes.CreateEmptyScene("Second");
         a->AttachToSceneRoot(second);
       }, "ImageA"},
      {"B moved after A in the second scene", [&] { b->AttachToSceneRoot(second); }, "ImageB"},
      {"B made the first at the top", [&] { b->SetAsFirstSibling(); }, "ImageA"},
      {"A back in the first scene, before the second", [&] { a->AttachToSceneRoot(first); }, "ImageB"},
      {"a plain object destroyed before A", [&] {
         SceneObject* plain = SceneObject::Create("Plain");
         plain->transform().AttachToSceneRoot(first);
         plain->transform().SetAsFirstSibling();
         // A hit test while the plain object still exists. Its result is not needed; it makes the
         // walk see the object, so that an order remembered from it would be out of date after the
         // removal.
         HitAt(Screen(0, 0));
         // Removes the object at once, with no frame step before the next hit test. B, alone in
         // the second scene, must still be above A in the first.
         Engine::Get().DestroyObjectNow(plain);
       }, "ImageB"},
      {"B under A's holder: after A's canvas", [&] { b->SetParent(a, false); }, "ImageB"},
      {"B taken out to the top of the first scene, after A", [&] { b->SetParent(nullptr, false); }, "ImageB"},
      {"A taken after B", [&] { a->SetAsLastSibling(); }, "ImageA"},
  };
  // The rows accumulate: each change starts from the scenes and sibling order left by the previous
  // one, and the expected hit holds only in this sequence.
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(HitAt(Screen(0, 0)), c.hit) << c.what;
  }
}

// The hit-test walk reads the components of plain rectangles only when they change: what is added
// to or taken from an object the walk passed over before counts at the next hit test.
TEST_F(UiEventSystemTest, ComponentsAddedToOrTakenFromAPlainObjectCountAtTheNextHitTest) {
  // Neither this rectangle nor the one stretched inside it has a graphic at first, so only the
  // leaf can be hit. It covers 75 to 125 on both axes, while the second test point is inside the
  // plain rectangle but off the leaf.
  RectTransform* plain = Rect("Plain", &canvas_->transform(), {0, 0}, {400, 400});
  RectTransform* inner = Stretch("Inner", plain);
  Panel("Leaf", inner, {100, 100}, {50, 50});
  const Vector2 onLeaf = Screen(100, 100), offLeaf = Screen(-100, -100);
  // Set by the rows that add the components and used by later rows to destroy them, so the order
  // of the rows matters here too.
  Image* plainImage = nullptr;
  CanvasGroup* group = nullptr;
  const HitCase cases[] = {
      {"the leaf", [] {}, onLeaf, "Leaf"},
      {"nothing beside it", [] {}, offLeaf, ""},
      {"an image added to the plain parent", [&] { plainImage = plain->gameObject().AddComponent<Image>(); }, offLeaf,
       "Plain"},
      {"a group that lets hits through added to the plain middle",
       [&] {
         group = inner->gameObject().AddComponent<CanvasGroup>();
         // The group covers the leaf but not the plain parent above it. The hit therefore falls
         // through to the parent's image, added in the row before.
         group->SetBlocksRaycasts(false);
       },
       onLeaf, "Plain"},
      {"the group taken away", [&] { Engine::Get().DestroyComponentNow(group); }, onLeaf, "Leaf"},
      {"a canvas drawn below its parent added to the middle",
       [&] {
         auto* c = inner->gameObject().AddComponent<Canvas>();
         c->SetOverrideSorting(true);
         // An order of -10 puts the leaf's canvas beneath the root canvas, so the parent's image
         // now covers it although the leaf comes later in the hierarchy.
         c->SetSortingOrder(-10);
       },
       onLeaf, "Plain"},
      {"the parent's image taken away", [&] { Engine::Get().DestroyComponentNow(plainImage); }, offLeaf, ""},
  };
  for (const auto& c : cases) {
    // This first walk matters although its result is dropped. It passes over the objects in their
    // old state, so the second one shows whether the added or removed component was noticed.
    HitAt(c.point);  // a walk before the change
    c.change();
    EXPECT_EQ(HitAt(c.point), c.hit) << c.what;
  }
}
