// The event-trigger listener (every pointer event to its callbacks, one listener per object, the
// common click replacing earlier callbacks, removal) and the floating graphic (drags in canvas
// units, docking at the nearest side one frame after release, offsets, a plain parent).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/EventTriggerListener.h"
#include "base/FloatingGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PointerAids : public nztest::EngineFixture {
 protected:
  // Sets up a screen of 720 by 1280 and a canvas seen by an orthographic camera, so that distances
  // in the canvas equal pixels on the screen. The pointer positions in the tests rely on that.
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
    SceneObject* camObj = SceneObject::Create("UICamera");
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    root_ = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
    root_->AddComponent<CanvasScaler>();  // canvas units are pixels
    root_->AddComponent<Canvas>()->SetWorldCamera(cam);
  }
  // The cast is sound because the object is created with RectTransform as its transform type.
  // Position and size are in the parent's units, with the position measured from the parent's
  // centre in these tests.
  static RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // Turns an offset from the canvas centre into screen pixels. 360 and 640 are half the screen
  // size set in SetUp and have to change with it: ScreenAt(-200, 0) is the pixel (160, 640).
  static Vector2 ScreenAt(float x, float y) { return Vector2(360 + x, 640 + y); }
  SceneObject* root_ = nullptr;
};

bool Has(const std::vector<std::string>& events, const std::string& e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}

}  // namespace

TEST_F(PointerAids, TheListenerForwardsEveryPointerEvent) {
  RectTransform* panel = Rect("Panel", &root_->transform(), {0, 0}, {200, 200});
  panel->gameObject().AddComponent<Image>();
  EventTriggerListener* listener = EventTriggerListener::Get(&panel->gameObject());
  ASSERT_NE(listener, nullptr);
  // Get also supplies the engine's click list; a listener added as an ordinary component lacks it,
  // as the next test shows.
  ASSERT_NE(listener->OnEngineClick, nullptr);
  std::vector<std::string> events;
  // The returned callback holds events by reference and the label by value, since the label
  // parameter is gone once record returns. Writing the object's name shows which object the
  // listener passes on.
  auto record = [&](const char* what) {
    return [&events, what](SceneObject& o, PointerEventData&) { events.push_back(o.name() + ":" + what); };
  };
  listener->OnClick.Add(record("click"));
  listener->OnDown.Add(record("down"));
  listener->OnEnter.Add(record("enter"));
  listener->OnExit.Add(record("exit"));
  listener->OnUp.Add(record("up"));
  listener->OnDragging.Add(record("drag"));
  listener->OnBeginDragging.Add(record("begin"));
  listener->OnEndDragging.Add(record("end"));
  listener->OnInitializePotentialDragging.Add(record("potential"));
  listener->OnEngineClick->AddListener([&] { events.push_back("engine click"); });

  auto input = Input::UseScripted();
  input->Click(ScreenAt(0, 0));
  Step(3);
  // The full sequence is compared, so the order counts: enter comes before the press, the
  // potential drag right after it, and the engine's click list is called after the OnClick
  // callbacks.
  EXPECT_EQ(events, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:potential", "Panel:up", "Panel:click",
                                              "engine click"}));
  events.clear();
  // The panel reaches 100 units from its centre. The move to 40 stays on it and starts the drag,
  // and the one to 300 leaves it, so the exit is reported while the button is still held and the
  // release must not become a click.
  input->Press(ScreenAt(0, 0));
  input->MoveTo(ScreenAt(40, 0));
  input->MoveTo(ScreenAt(300, 0));  // off the panel
  input->Release(ScreenAt(300, 0));
  Step(5);
  for (const char* e : {"Panel:down", "Panel:begin", "Panel:drag", "Panel:end", "Panel:up", "Panel:exit"})
    EXPECT_TRUE(Has(events, e)) << e;
  EXPECT_FALSE(Has(events, "Panel:click"));
}

TEST_F(PointerAids, OneListenerPerObjectAndTheCommonClickReplaces) {
  RectTransform* panel = Rect("Panel", &root_->transform(), {0, 0}, {200, 200});
  auto* image = panel->gameObject().AddComponent<Image>();
  EventTriggerListener* listener = EventTriggerListener::Get(&panel->gameObject());
  int oldDown = 0, down = 0, up = 0;
  listener->OnDown.Add([&](SceneObject&, PointerEventData&) { ++oldDown; });
  // A second Get must find the existing listener and leave its callbacks alone; code that calls
  // Get again would otherwise lose what others had added.
  EXPECT_EQ(EventTriggerListener::Get(&panel->gameObject()), listener);
  EXPECT_EQ(listener->OnDown.Count(), 1u);  // kept
  // The pair is set twice on purpose. If the call added instead of replacing, one press would
  // count two downs, and the callback from before would raise oldDown too.
  listener->SetCommonClick([&](SceneObject&, PointerEventData&) { ++down; }, [&](SceneObject&, PointerEventData&) { ++up; });
  listener->SetCommonClick([&](SceneObject&, PointerEventData&) { ++down; }, [&](SceneObject&, PointerEventData&) { ++up; });
  PointerEventData data;
  // The handlers are called directly with an empty event, so neither scripted input nor a hit on
  // the panel is involved.
  listener->OnPointerDown(data);
  listener->OnPointerUp(data);
  EXPECT_EQ(oldDown, 0);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);

  // A listener added without Get has no engine click list, and a click still works.
  auto* bare = SceneObject::Create("Bare")->AddComponent<EventTriggerListener>();
  EXPECT_EQ(bare->OnEngineClick, nullptr);
  // This must get past the missing engine click list without following the null pointer.
  bare->OnPointerClick(data);

  // Removal works from a component, from an object, and from a null object, where it does nothing.
  EventTriggerListener::Remove(image);
  EventTriggerListener::Remove(&bare->gameObject());
  EventTriggerListener::Remove(static_cast<SceneObject*>(nullptr));
  // The lookups come one frame later, so the test doesn't promise that the listener is gone as
  // soon as Remove returns.
  Step();
  EXPECT_EQ(panel->gameObject().GetComponent<EventTriggerListener>(), nullptr);
  // The object itself has to survive: Find must still return it, and just the listener is missing.
  EXPECT_EQ(SceneObject::Find("Bare")->GetComponent<EventTriggerListener>(), nullptr);
}

TEST_F(PointerAids, AFloatingGraphicDocksAtTheNearestSideAFrameAfterRelease) {
  // An area of 400 by 400 puts its sides 200 units from the centre, which is where the undisplaced
  // rows dock.
  RectTransform* area = Rect("Area", &root_->transform(), {0, 0}, {400, 400});
  struct Row {
    const char* what;
    Vector2 at;
    // The components belong to left, up, right and down, in that order, and are added to the
    // docked coordinate with their sign. So 10 on the left gives -200 + 10 = -190, and -15 on the
    // right gives 200 - 15 = 185.
    Vector4 offset;
    const char* side;
    // Docking changes one axis and keeps the other. From (150, 20) the right side is 50 away and
    // the upper one 180, so x becomes 200 and y stays 20.
    Vector2 docked;
  } rows[] = {
      {"a tie at the centre docks left", {0, 0}, {0, 0, 0, 0}, "left", {-200, 0}},
      {"right", {150, 20}, {0, 0, 0, 0}, "right", {200, 20}},
      {"up", {10, 150}, {0, 0, 0, 0}, "up", {10, 200}},
      {"down", {-30, -190}, {0, 0, 0, 0}, "down", {-30, -200}},
      {"left with its offset", {-150, 30}, {10, 0, 0, 0}, "left", {-190, 30}},
      {"right with its offset", {150, 30}, {0, 0, -15, 0}, "right", {185, 30}},
      {"up with its offset", {30, 180}, {0, -5, 0, 0}, "up", {30, 195}},
      {"down with its offset", {30, -180}, {0, 0, 0, 8}, "down", {30, -192}},
  };
  for (const Row& r : rows) {
    RectTransform* button = Rect("Button", area, r.at, {50, 50});
    auto* floating = button->gameObject().AddComponent<FloatingGraphic>();
    floating->offset = r.offset;
    Step();  // Start docks it at once; put it back to test a release
    button->SetAnchoredPosition(r.at);
    std::vector<std::string> sides;
    // Makes a callback that checks which element is passed and notes the side. It refers to this
    // round's list, so the element has to be gone before the round ends.
    auto note = [&sides, button](const char* side) {
      return [&sides, button, side](RectTransform& rt) {
        EXPECT_EQ(&rt, button);
        sides.push_back(side);
      };
    };
    floating->OnAdhereLeft = note("left");
    floating->OnAdhereRight = note("right");
    floating->OnAdhereUp = note("up");
    floating->OnAdhereDown = note("down");
    PointerEventData data;
    // Ending the drag merely schedules the docking. The position right after it must still be
    // exactly where the element was released, with no callback made.
    floating->OnEndDrag(data);
    EXPECT_EQ(button->anchoredPosition(), r.at) << r.what;  // not yet
    EXPECT_TRUE(sides.empty()) << r.what;
    Step();
    // Comparing the whole list shows that one side is reported, once, with no second callback for
    // a side on the other axis.
    EXPECT_EQ(sides, std::vector<std::string>{r.side}) << r.what;
    EXPECT_NEAR(button->anchoredPosition().x, r.docked.x, 1e-4f) << r.what;
    EXPECT_NEAR(button->anchoredPosition().y, r.docked.y, 1e-4f) << r.what;
    // Destroyed and stepped before the next round, so no earlier button is left in the area and no
    // callback outlives the list it writes to.
    Destroy(&button->gameObject());
    Step();
  }
}

TEST_F(PointerAids, DragsMoveInCanvasUnitsAndAPlainParentNeverDocks) {
  SceneObject* scaled = SceneObject::Create("Scaled", nullptr, RectTransform::StaticType());
  // At a scale factor of 2, two screen pixels make one canvas unit.
  scaled->AddComponent<Canvas>()->SetScaleFactor(2.0f);
  RectTransform* area = Rect("Area", &scaled->transform(), {0, 0}, {400, 400});
  // Placed on the left side already, so the docking done at the start leaves it there and the drag
  // begins from a known position.
  RectTransform* button = Rect("Button", area, {-200, 0}, {50, 50});
  auto* floating = button->gameObject().AddComponent<FloatingGraphic>();
  int potential = 0;
  floating->OnPotentialDrag = [&](PointerEventData&) { ++potential; };
  Step(2);
  PointerEventData data;
  data.delta = Vector2(30, 10);
  floating->OnDrag(data);
  // The pixel delta is divided by the scale: (30, 10) becomes (15, 5), and -200 + 15 = -185.
  EXPECT_EQ(button->anchoredPosition(), Vector2(-185, 5));
  data.delta = Vector2(0, 0);
  floating->OnDrag(data);
  EXPECT_EQ(button->anchoredPosition(), Vector2(-185, 5));
  floating->OnInitializePotentialDrag(data);
  EXPECT_EQ(potential, 1);
  EXPECT_EQ(floating->rectTransform(), button);

  // This parent is created without a RectTransform, so it has no sides to measure against. Neither
  // the start nor the end of a drag may then move the element or call back.
  SceneObject* plain = SceneObject::Create("Plain");
  RectTransform* loose = Rect("Loose", &plain->transform(), {30, 40}, {50, 50});
  auto* unparented = loose->gameObject().AddComponent<FloatingGraphic>();
  int docked = 0;
  unparented->OnAdhereLeft = unparented->OnAdhereRight = unparented->OnAdhereUp = unparented->OnAdhereDown =
      [&](RectTransform&) { ++docked; };
  Step(2);
  unparented->OnEndDrag(data);
  Step(2);
  EXPECT_EQ(docked, 0);
  EXPECT_EQ(loose->anchoredPosition(), Vector2(30, 40));
}

TEST_F(PointerAids, ARealDragCarriesTheElementAndDocksIt) {
  // The same path as above, but driven by scripted input through the canvas instead of direct
  // calls to the handlers.
  RectTransform* area = Rect("Area", &root_->transform(), {0, 0}, {400, 400});
  RectTransform* button = Rect("Button", area, {-200, 0}, {80, 80});
  button->gameObject().AddComponent<Image>();
  button->gameObject().AddComponent<FloatingGraphic>();
  Step(2);
  auto input = Input::UseScripted();
  // The press lands on the button's centre. The pointer then travels 300 to the right and 30 up in
  // two moves, which must carry the button from (-200, 0) to (100, 30).
  input->Press(ScreenAt(-200, 0));
  input->MoveTo(ScreenAt(-150, 0));
  input->MoveTo(ScreenAt(100, 30));
  input->Release(ScreenAt(100, 30));
  // The frame count matters: after four frames the release has been handled but the docking
  // hasn't, and the single step further down brings it.
  Step(4);
  EXPECT_NEAR(button->anchoredPosition().x, 100, 1e-3f);  // carried, docking next frame
  Step();
  // From (100, 30) the right side is nearest, 100 away against 170 for the upper one, so x goes to
  // 200 and y is kept.
  EXPECT_NEAR(button->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(button->anchoredPosition().y, 30, 1e-3f);
}
