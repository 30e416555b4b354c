// The button widgets: the two-state switch's poses and report, the press-and-release scale, the
// click animation on interactable buttons only, and the click sound of buttons and toggles.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "services/Common.h"
#include "services/Voice.h"
#include "ui/ButtonClickAnimation.h"
#include "ui/ButtonOnOff.h"
#include "ui/ButtonPointDownUp.h"
#include "ui/ButtonSoundEffect.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {

// Builds the buttons by hand and reads back what a player would notice: knob position, on-look and
// click sound.
class Widgets : public UiFixture {
 protected:
  // A button on the window layer with a knob and an on-look for the switch clips.
  SceneObject* NewButton(const char* name) {
    SceneObject* obj = SceneObject::Create(name, manager().m_RootWindow.get(), RectTransform::StaticType());
    obj->AddComponent<Image>();
    obj->AddComponent<Button>();
    SceneObject::Create("Knob", &obj->transform(), RectTransform::StaticType());
    SceneObject::Create("On", &obj->transform(), RectTransform::StaticType());
    auto* animation = obj->AddComponent<Animation>();
    // Without this a clip could start by itself, and the checks on what is playing would prove
    // nothing.
    animation->SetPlayAutomatically(false);
    for (const char* clip : {"UI/Clip/UIButton_OnOff_On", "UI/Clip/UIButton_OnOff_Off", "UI/Clip/UIBtn_Click_ScaleBounce"})
      animation->AddClip(Resources::Load<AnimationClip>(clip));
    return obj;
  }
  static float KnobX(SceneObject* b) { return b->transform().Find("Knob")->localPosition().x; }
  static bool OnShown(SceneObject* b) { return b->transform().Find("On")->gameObject().activeSelf(); }
  static int SoundId() {
    // A sound shows up as a new id under this key, so tests compare the value before and after; -1
    // stands for no entry yet.
    auto it = Common::SoundIds().find("Common:button");
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
};

}  // namespace

// Runs from both starting states, each on a fresh button: the default state must show at once with
// nothing playing, and a click must report, sound and then move the knob to the other side.
TEST_F(Widgets, SwitchShowsItsStateThenAnimatesAndReports) {
  for (bool start : {true, false}) {
    SCOPED_TRACE(start ? "starting on" : "starting off");
    SceneObject* b = NewButton("Switch");
    auto* onOff = b->AddComponent<ButtonOnOff>();
    onOff->Reset();
    ASSERT_TRUE(onOff->m_Animation);
    onOff->SetDefaultState(start);
    EXPECT_FLOAT_EQ(KnobX(b), start ? 30.0f : -30.0f);
    EXPECT_EQ(OnShown(b), start);
    EXPECT_FALSE(onOff->m_Animation->isPlaying());
    std::vector<bool> reported;
    onOff->OnChangeState = [&](bool on) { reported.push_back(on); };
    const int sound = SoundId();
    onOff->ButtonEvent_Click();
    // Checked before any frame passes: the report comes once, within the click, and carries the
    // new state.
    EXPECT_EQ(reported, std::vector<bool>{!start});
    EXPECT_NE(SoundId(), sound);
    EXPECT_EQ(onOff->IsOn, !start);
    // Four frames of 1/16 s make 0.25 s, enough for the transition to finish.
    Step(4);  // the 0.15 s transition
    EXPECT_FLOAT_EQ(KnobX(b), start ? -30.0f : 30.0f);
    EXPECT_EQ(OnShown(b), !start);
  }
}

// Presses for one frame only, so that the release begins part way, then follows the scale through
// its overshoot to the end of the release.
TEST_F(Widgets, ReleaseEasesBackFromTheScaleReached) {
  SceneObject* b = NewButton("Press");
  auto* press = b->AddComponent<ButtonPointDownUp>();
  Step(1);
  EXPECT_EQ(press->target.get(), &b->transform());
  PointerEventData data;
  press->OnPointerDown(data);
  Step(1);  // one frame of 1/16 s at 15 per second: most of the way to 0.5
  // 15 per second over 1/16 s covers 0.9375 of the way from 1 to 0.5, about 0.53, so the value
  // falls between the two bounds.
  const float reached = b->transform().localScale().x;
  EXPECT_LT(reached, 1.0f);
  EXPECT_GT(reached, 0.5f);
  press->OnPointerUp(data);
  EXPECT_FLOAT_EQ(press->upFrom.x, reached);
  Step(1);
  // The release starts where the press left off, not at the press scale.
  EXPECT_FLOAT_EQ(b->transform().localScale().x, reached);
  // The highest value is kept because the overshoot is passing, and the last scale alone need not
  // show it.
  float highest = 0;
  for (int i = 0; i < 4; ++i) {
    Step(1);
    highest = std::max(highest, b->transform().localScale().x);
  }
  EXPECT_GT(highest, 1.0f);  // the back-out overshoot
  EXPECT_GE(press->upTime, press->upDuration);
}

TEST_F(Widgets, ClickAnimationOnlyOnInteractableButtons) {
  for (bool interactable : {true, false}) {
    SCOPED_TRACE(interactable);
    SceneObject* b = NewButton("Clicky");
    auto* click = b->AddComponent<ButtonClickAnimation>();
    b->GetComponent<Button>()->SetInteractable(interactable);
    Step(1);
    PointerEventData data;
    click->OnPointerClick(data);
    // Read straight after the click, with no frame between, so the clip has no time to end.
    EXPECT_EQ(b->GetComponent<Animation>()->IsPlaying("UIBtn_Click_ScaleBounce"), interactable);
  }
}

TEST_F(Widgets, ClickSoundForButtonsAndTogglesSwitchedOn) {
  struct Row {
    const char* name;
    ButtonSoundEffect::UiType type;
    bool voice;
    bool toggleTo;  // for toggles: the new value
    bool sounds;
  };
  // The button rows ignore toggleTo; a toggle is to sound only when it goes on.
  const Row rows[] = {
      {"button", ButtonSoundEffect::UiType::Button, true, false, true},
      {"button with sound off", ButtonSoundEffect::UiType::Button, false, false, false},
      {"toggle switched on", ButtonSoundEffect::UiType::Toggle, true, true, true},
      {"toggle switched off", ButtonSoundEffect::UiType::Toggle, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Voice::SetVoice(r.voice);
    SceneObject* obj = SceneObject::Create(r.name, manager().m_RootWindow.get(), RectTransform::StaticType());
    obj->AddComponent<Image>();
    Toggle* toggle = nullptr;
    if (r.type == ButtonSoundEffect::UiType::Toggle) {
      toggle = obj->AddComponent<Toggle>();
      // Starts at the opposite value so that SetIsOn is a real change, and without notifying, so
      // that the set-up triggers no listener.
      toggle->SetIsOnWithoutNotify(!r.toggleTo);
    } else {
      obj->AddComponent<Button>();
    }
    obj->AddComponent<ButtonSoundEffect>()->uiType = r.type;
    Step(1);
    // Read after the frame that follows the set-up, so a later difference comes from the press or
    // switch alone.
    const int sound = SoundId();
    if (toggle)
      toggle->SetIsOn(r.toggleTo);
    else
      obj->GetComponent<Button>()->Press();
    EXPECT_EQ(SoundId() != sound, r.sounds);
  }
  // The voice setting is static and outlives the test, so it is left on whatever the last row
  // chose.
  Voice::SetVoice(true);
}
