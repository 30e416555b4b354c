// Scripted input as the frame loop samples it: one step per frame, pointer down/held/up edges,
// clicks inside one sample, touches and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Inputs : public nztest::EngineFixture {};

// Joins the three states of button 0 in fixed places: "DH-" means pressed in this frame and held,
// "--U" means released with held already false.
std::string PointerState() {
  std::string s;
  s += Input::GetMouseButtonDown(0) ? "D" : "-";
  s += Input::GetMouseButton(0) ? "H" : "-";
  s += Input::GetMouseButtonUp(0) ? "U" : "-";
  return s;
}
}  // namespace

TEST_F(Inputs, ScriptedStepsLandOnSuccessiveFrames) {
  auto script = Input::UseScripted();
  script->Press(Vector2(10, 20));
  script->MoveTo(Vector2(15, 20));
  // With the button down, an idle step still counts as a held frame: it reads "-H-" and the touch
  // phase is Stationary.
  script->Idle();
  script->Release(Vector2(16, 21));
  script->Idle();
  const std::vector<std::string> expected = {"DH-", "-H-", "-H-", "--U", "---"};
  const std::vector<TouchPhase> phases = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Step();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(PointerState(), expected[i]);
    // phases is one shorter than expected, so frames 1 to 4 need a touch and frame 5 needs none.
    // The release frame still reports its touch, with phase Ended.
    if (i < phases.size()) {
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::GetTouch(0).phase, phases[i]);
    } else {
      EXPECT_EQ(Input::touchCount(), 0);
    }
  }
  // The last idle step leaves the pointer where it was released.
  EXPECT_EQ(Input::mousePosition(), Vector3(16, 21, 0));
  EXPECT_FALSE(script->Pending());
}

TEST_F(Inputs, ClicksAndKeys) {
  auto script = Input::UseScripted();
  // A click takes two frames, down then up, and the key press queued after it takes frames 3 and
  // 4.
  script->Click(Vector2(5, 5));
  script->KeyPress(KeyCode::Escape);
  Step();
  EXPECT_EQ(PointerState(), "DH-");
  Step();
  EXPECT_EQ(PointerState(), "--U");
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // the key steps follow the click's
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Menu));
}
