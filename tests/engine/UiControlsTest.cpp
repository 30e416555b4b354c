// Controls: button bindings set in templates call named methods with their static argument (and
// follow copies), listeners added in code, toggles set from code and in groups, sliders and input
// fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A handler with one method per argument kind, recording "method(argument)".
class BindingProbe : public Behaviour {
  NZ_COMPONENT(BindingProbe, Behaviour)
 public:
  // Calls are kept in the order they arrive. The tests compare the whole vector, so a binding that
  // fires twice fails just as one that fires with the wrong argument does.
  std::vector<std::string> calls;
  void Close() { calls.push_back("Close()"); }
  void SetLevel(int v) { calls.push_back("SetLevel(" + std::to_string(v) + ")"); }
  // std::to_string prints a float with six decimals, so 0.5f is recorded as "SetVolume(0.500000)".
  // The expected strings below rely on that format.
  void SetVolume(float v) { calls.push_back("SetVolume(" + std::to_string(v) + ")"); }
  void SetSound(bool v) { calls.push_back(std::string("SetSound(") + (v ? "true" : "false") + ")"); }
  void Say(const std::string& v) { calls.push_back("Say(" + v + ")"); }
  // A null argument is recorded as "none" instead of being dereferenced, so a lost object
  // reference shows up as a readable mismatch rather than a crash.
  void Pick(Object* o) { calls.push_back("Pick(" + std::string(o ? o->ObjectName() : "none") + ")"); }
};

}  // namespace

NZ_DEFINE_COMPONENT(BindingProbe) {
  // Bindings find a method by the string given here, not by its C++ name. A method left out of
  // this chain cannot be called from a PersistentCall, and a changed string must be changed in the
  // bindings of the tests too.
  t.Method("Close", &BindingProbe::Close)
      .Method("SetLevel", &BindingProbe::SetLevel)
      .Method("SetVolume", &BindingProbe::SetVolume)
      .Method("SetSound", &BindingProbe::SetSound)
      .Method("Say", &BindingProbe::Say)
      .Method("Pick", &BindingProbe::Pick);
}

namespace {

class UiControlsTest : public nztest::EngineFixture {
 protected:
  // The object is created with a RectTransform in place of a plain transform. Tests downcast its
  // transform with static_cast, which is valid only because of the type passed here. A null parent
  // gives a top-level object.
  SceneObject* UiObject(const char* name, Transform* parent = nullptr) {
    return SceneObject::Create(name, parent, RectTransform::StaticType());
  }
};

}  // namespace

// Each table row is bound to a fresh button and clicked once. The rows cover the argument kinds,
// and also the ways to name a target: object plus component type, object with an empty type name,
// and the component itself.
TEST_F(UiControlsTest, PersistentBindingsCallNamedMethodsWithTheirArgument) {
  SceneObject* window = UiObject("Window");
  // The probe sits on the window, not on the buttons, so its record outlives the button that each
  // round destroys.
  auto* probe = window->AddComponent<BindingProbe>();
  SceneObject* other = UiObject("Other", &window->transform());
  using PC = PersistentCall;
  struct Case {
    PersistentCall call;
    const char* expected;
  } cases[] = {
      {PC::Void(window, "BindingProbe", "Close"), "Close()"},
      {PC::Void(window, "", "Close"), "Close()"},  // first component with the method
      {PC::Void(probe, "", "Close"), "Close()"},   // a component target
      {PC::WithInt(window, "BindingProbe", "SetLevel", 7), "SetLevel(7)"},
      {PC::WithFloat(window, "BindingProbe", "SetVolume", 0.5f), "SetVolume(0.500000)"},
      {PC::WithBool(window, "BindingProbe", "SetSound", false), "SetSound(false)"},
      {PC::WithText(window, "BindingProbe", "Say", "hello"), "Say(hello)"},
      {PC::WithObject(window, "BindingProbe", "Pick", other), "Pick(Other)"},
  };
  // The object itself switched off by a binding.
  {
    auto* button = UiObject("Hide", &window->transform())->AddComponent<Button>();
    // SetActive is not a method of the probe. With an empty type name and a scene object as
    // target, the call has to resolve to the object's own method. Press fires the button directly,
    // without a hit test or event routing.
    button->onClick().AddPersistentCall(PC::WithBool(other, "", "SetActive", false));
    button->Press();
    EXPECT_FALSE(other->activeSelf());
    // Switched back on so the table below starts with the object active again; its last row passes
    // this object as an argument.
    other->SetActive(true);
  }
  for (const auto& c : cases) {
    SceneObject* btnObj = UiObject("Button", &window->transform());
    btnObj->AddComponent<Image>();
    auto* button = btnObj->AddComponent<Button>();
    button->onClick().AddPersistentCall(c.call);
    // Cleared before the click, so the comparison below sees the calls of this row alone and not
    // those of earlier buttons.
    probe->calls.clear();
    // Click reports whether the click was handled. The assertion stops the test here, because a
    // click that never arrived would make the comparison of recorded calls misleading.
    ASSERT_TRUE(EventSystem::current().Click(*btnObj));
    EXPECT_EQ(probe->calls, std::vector<std::string>{c.expected});
    Destroy(btnObj);
    // Runs a frame after Destroy, so that the old button is dealt with before the next round
    // creates another one under the same name and parent.
    Step();
  }
}

// Three bindings fail in three different ways: an unregistered method, an unknown component type
// and a null target. Each must cost exactly one warning, and none may stop the calls that follow
// it.
TEST_F(UiControlsTest, BadBindingsWarnAndDoNothing) {
  SceneObject* window = UiObject("Window");
  window->AddComponent<BindingProbe>();
  auto* button = UiObject("Button", &window->transform())->AddComponent<Button>();
  int warnings = 0;
  // Only warnings are counted, so other log output during the press does not disturb the total.
  // The callback holds a reference to a local variable, which is why it has to be removed before
  // the test returns.
  auto token = Log::OnMessage().Add([&](const std::string&, const std::string&, LogType t) {
    if (t == LogType::Warning) ++warnings;
  });
  button->onClick().AddPersistentCall(PersistentCall::Void(window, "BindingProbe", "Missing"));
  button->onClick().AddPersistentCall(PersistentCall::Void(window, "NoSuchType", "Close"));
  button->onClick().AddPersistentCall(PersistentCall::Void(nullptr, "", "Close"));
  int listened = 0;
  // Added after the three bad bindings, so the count of 1 shows that a press goes on past the
  // failed calls.
  button->onClick().AddListener([&] { ++listened; });
  button->Press();
  EXPECT_EQ(warnings, 3);
  EXPECT_EQ(listened, 1);  // the listeners still run
  Log::OnMessage().Remove(token);
}

// The binding's target lies inside the copied tree, so the copy must call its own window.
// Listeners added in code belong to the one button they were added to and are not carried over.
TEST_F(UiControlsTest, CopiesCallTheirOwnTargetsAndDropCodeListeners) {
  SceneObject* tpl = UiObject("Window");
  auto* probe = tpl->AddComponent<BindingProbe>();
  auto* button = UiObject("Close", &tpl->transform())->AddComponent<Button>();
  // The target is the root of the tree that gets copied, not the button itself. This makes the
  // copy translate a reference that points upwards in the hierarchy.
  button->onClick().AddPersistentCall(PersistentCall::WithInt(tpl, "BindingProbe", "SetLevel", 3));
  int listened = 0;
  EventToken token = button->onClick().AddListener([&] { ++listened; });

  SceneObject* copy = Instantiate(*tpl);
  auto* copyButton = copy->transform().Find("Close")->gameObject().GetComponent<Button>();
  auto* copyProbe = copy->GetComponent<BindingProbe>();
  EXPECT_EQ(copyButton->onClick().GetPersistentEventCount(), 1);
  EXPECT_EQ(copyButton->onClick().listenerCount(), 0);
  copyButton->Press();
  EXPECT_EQ(copyProbe->calls, std::vector<std::string>{"SetLevel(3)"});
  // Checked together with the copy's record: a copy still bound to the template would leave its
  // own probe empty and add a call here.
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(listened, 0);

  button->Press();
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(button->onClick().RemoveListener(token));
  // Adds 10 rather than 1, so if RemoveAllListeners missed it the next press would give 11, which
  // cannot be confused with the first listener running again.
  button->onClick().AddListener([&] { listened += 10; });
  button->onClick().RemoveAllListeners();
  button->Press();
  EXPECT_EQ(listened, 1);
  // The template's button was pressed twice, once before and once after the listeners were
  // removed, and its bound call ran both times.
  EXPECT_EQ(probe->calls.size(), 2u);  // the bound call stays
}

// Drives the button through its pointer handlers directly and reads the result from the image on
// the same object. No event system takes part, so the event data can stay default-constructed.
TEST_F(UiControlsTest, ButtonTransitionsFollowItsState) {
  SceneObject* o = UiObject("Button");
  auto* image = o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  ColorBlock colors;
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.disabledColor = Color(1, 1, 1, 0.25f);
  button->SetColors(colors);
  // Setting the colours alone already leaves the image in the normal state's colour, which this
  // block keeps at its default of white.
  EXPECT_EQ(image->tintColor(), Color::white);
  PointerEventData data;
  button->OnPointerDown(data);
  EXPECT_EQ(image->tintColor(), Color(0.5f, 0.5f, 0.5f, 1));
  button->OnPointerUp(data);
  EXPECT_EQ(image->tintColor(), Color::white);
  button->SetInteractable(false);
  EXPECT_EQ(image->tintColor(), Color(1, 1, 1, 0.25f));
  EXPECT_EQ(image->color(), Color::white);  // the image's own colour is untouched

  // Sprite swap shows the state's sprite over the image's own and falls back to it.
  Sprite* normal = SpriteLibrary::Generated(SpriteShape::RoundedRect);
  Sprite* pressed = SpriteLibrary::Generated(SpriteShape::Circle);
  image->SetSprite(normal);
  SpriteState states;
  states.pressedSprite = pressed;
  button->SetSpriteState(states);
  button->SetTransition(Selectable::Transition::SpriteSwap);
  // The transition was changed while the button was still disabled. It has to be interactable
  // again before the press, or the pressed state would not be the one shown.
  button->SetInteractable(true);
  button->OnPointerDown(data);
  EXPECT_EQ(image->activeSprite(), pressed);
  button->OnPointerUp(data);
  // No sprite was given for the normal state, so the image shows its own again. The swap works on
  // activeSprite, and sprite() keeps the assigned value throughout.
  EXPECT_EQ(image->activeSprite(), normal);
  EXPECT_EQ(image->sprite(), normal);
}

TEST_F(UiControlsTest, TogglesSetFromCodeAndInGroups) {
  SceneObject* root = UiObject("Root");
  auto* group = root->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  // Builds a toggle with a check mark and a listener that logs "name=on" or "name=off". The
  // initial value is set without notification. The listener keeps the name as a pointer, which
  // works because callers pass string literals.
  auto make = [&](const char* name, bool on) {
    SceneObject* o = UiObject(name, &root->transform());
    auto* t = o->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(on);
    auto* check = UiObject("Check", &o->transform())->AddComponent<Image>();
    t->SetGraphic(check);
    t->onValueChanged().AddListener([&log, name](bool v) { log.push_back(std::string(name) + (v ? "=on" : "=off")); });
    return t;
  };
  Toggle* a = make("A", true);
  Toggle* b = make("B", false);

  // Inside this test the name Step means this struct and hides the fixture's frame step. The rows
  // build on each other, so each one starts from the state the row before it left.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool aOn, bOn;
    std::vector<std::string> events;
  } steps[] = {
      {"set the same value", [&] { a->SetIsOn(true); }, true, false, {}},
      {"set without notify", [&] { b->SetIsOnWithoutNotify(true); b->SetIsOnWithoutNotify(false); }, true, false, {}},
      {"no group: independent", [&] { b->SetIsOn(true); }, true, true, {"B=on"}},
      {"joining the group", [&] { b->SetIsOn(false); a->SetGroup(group); b->SetGroup(group); }, true, false, {"B=off"}},
      {"one on turns the other off", [&] { b->SetIsOn(true); }, false, true, {"A=off", "B=on"}},
      {"the last one stays on", [&] { b->SetIsOn(false); }, false, true, {}},
      {"a click on the other switches", [&] { EventSystem::current().Click(a->gameObject()); }, true, false,
       {"B=off", "A=on"}},
      {"switching off allowed", [&] { group->SetAllowSwitchOff(true); a->SetIsOn(false); }, false, false, {"A=off"}},
  };
  // In the joining row B is switched off before either toggle enters the group, so the group has
  // nothing to correct and logs only "B=off". Later, switching B on logs "A=off" before "B=on":
  // the group clears the old choice before the new one is announced.
  for (const auto& s : steps) {
    log.clear();
    s.act();
    EXPECT_EQ(a->isOn(), s.aOn) << s.what;
    EXPECT_EQ(b->isOn(), s.bOn) << s.what;
    EXPECT_EQ(log, s.events) << s.what;
    // The check mark is shown or hidden through the alpha of its tint, 1 for on and 0 for off. It
    // is checked after silent changes too, since the picture must follow the value even when no
    // event is sent.
    EXPECT_FLOAT_EQ(a->graphic()->tintColor().a, s.aOn ? 1.0f : 0.0f) << s.what;
  }
}

TEST_F(UiControlsTest, SliderValueFillAndWholeNumbers) {
  SceneObject* o = UiObject("Slider");
  static_cast<RectTransform&>(o->transform()).SetSizeDelta(Vector2(200, 20));
  auto* slider = o->AddComponent<Slider>();
  auto* area = static_cast<RectTransform*>(&UiObject("FillArea", &o->transform())->transform());
  // Anchors on the parent's corners with a zero size delta make the area exactly as large as the
  // slider, 200 by 20. The expected fill widths come from that 200.
  area->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  area->SetSizeDelta(Vector2(0, 0));
  auto* fill = static_cast<RectTransform*>(&UiObject("Fill", area)->transform());
  // With no size of its own, the fill gets its width entirely from the anchors the slider sets.
  // Any other size delta would be added to the widths checked below.
  fill->SetSizeDelta(Vector2(0, 0));
  slider->SetFillRect(fill);
  std::vector<float> seen;
  slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  slider->SetMaxValue(10);
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  // 2.5 of a range of 0 to 10 is 0.25, and 0.25 of the 200 wide area is 50.
  EXPECT_FLOAT_EQ(fill->rect().width, 50.0f);
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // rounded half to even
  // 20 is clamped to the maximum of 10, so the fill covers the full 200. The value changes without
  // an event.
  slider->SetValueWithoutNotify(20);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_FLOAT_EQ(fill->rect().width, 200.0f);
  // Two events in all: the set value and the rounding caused by whole numbers. Raising the maximum
  // sent none, as the value stayed the same, and neither did the silent set.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 2.0f}));
}

TEST_F(UiControlsTest, InputFieldLimitsTextAndReportsEdits) {
  SceneObject* o = UiObject("Input");
  o->AddComponent<Image>();
  auto* field = o->AddComponent<InputField>();
  auto* label = UiObject("Text", &o->transform())->AddComponent<Text>();
  auto* hint = UiObject("Placeholder", &o->transform())->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetPlaceholder(hint);
  // The limit counts characters, not bytes. The wide character takes three bytes in UTF-8, so a
  // byte count would already be at 5 after "ab" and that character.
  field->SetCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged().AddListener([&](std::string s) { changed.push_back(s); });
  field->onEndEdit().AddListener([&](std::string s) { ended.push_back(s); });
  EXPECT_TRUE(hint->enabled());
  field->AppendText("ab");  // not focused yet: ignored
  EXPECT_EQ(field->text(), "");
  ASSERT_TRUE(EventSystem::current().Click(*o));
  EXPECT_TRUE(field->isFocused());
  // The field now holds 2 of 4 characters. The next append has room for two more, so it keeps the
  // wide character and "c", drops "d", and reports one change for the whole append. Backspace then
  // takes away "c".
  field->AppendText("ab");
  field->AppendText("的cd");  // one wide character counts as one
  field->Backspace();
  field->Submit();
  EXPECT_EQ(field->text(), "ab的");
  EXPECT_EQ(label->text(), "ab的");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changed, (std::vector<std::string>{"ab", "ab的c", "ab的"}));
  // Submit reports the end of the edit once, with the text as it stood after the backspace.
  EXPECT_EQ(ended, std::vector<std::string>{"ab的"});
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
}
