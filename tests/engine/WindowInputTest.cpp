// The window's input source, fed SDL events directly (no display needed): the primary pointer in
// drawable pixels from the bottom left, clicks inside one sample, touches, SDL's mouse copies of
// touches, other buttons, and the keys the game reads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/WindowInput.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hand-builds SDL events and pushes them through WindowInput::HandleEvent, then reads the gathered
// state with Poll into a RawInput. The table test checks each pointer sequence twice: the first
// Poll must report it, the second must hold the button state and drop the click. The last test
// installs the same source behind Input and lets whole engine frames do the polling. Events must
// be handled before the Poll or Step that should see them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the coordinates must go into the member that matches the type. Motion
  // has no single button, so that argument is dropped here.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from its top left. On the 200 x 400
// drawable, (0.5, 0.25) becomes x = 0.5 * 200 = 100 and y = (1 - 0.25) * 400 = 300.
SDL_Event Finger(Uint32 type, long long id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST(WindowInput, PointerEventsBecomeOneSampleEach) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    bool pressed;
    bool clicked;
    Vector2 position;
  };
  // A 100 x 200 window drawn at twice the density: 200 x 400 pixels.
  const std::vector<Case> cases = {
      {"press", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}, true, false, {20, 360}},
      {"press and drag", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 50, 150)}, true, false, {100, 100}},
      {"click within one sample", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEBUTTONUP, 12, 22)}, false, true,
       {24, 356}},
      {"hover moves the pointer only", {Mouse(SDL_MOUSEMOTION, 0, 200)}, false, false, {0, 0}},
      {"the right button is not the pointer", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)}, false, false, {0, 0}},
      {"a finger", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}, true, false, {100, 300}},
      {"a finger and SDL's mouse copy of it",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 90, 190, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 90, 190, 0, SDL_TOUCH_MOUSEID)},
       true, false, {100, 300}},
      {"a second finger does not move the first",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)},
       true, false, {100, 300}},
      {"a tap", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}, false, true, {100, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowInput input;
    // Window size first, then drawable size. A press at (10, 20) doubles to (20, 40), and counting
    // from the bottom gives y = 400 - 40 = 360.
    input.SetSizes(100, 200, 200, 400);
    // Events that leave the pointer alone, such as the right button or a second finger, must still
    // be accepted as input.
    for (const auto& e : c.events) EXPECT_TRUE(input.HandleEvent(e));
    RawInput raw;
    input.Poll(raw);
    EXPECT_EQ(raw.pointerPressed, c.pressed);
    // A press and release between two samples would leave no trace in pointerPressed, so this flag
    // carries the click. The position is then that of the release.
    EXPECT_EQ(raw.pressedAndReleased, c.clicked);
    EXPECT_FLOAT_EQ(raw.pointerPosition.x, c.position.x);
    EXPECT_FLOAT_EQ(raw.pointerPosition.y, c.position.y);
    // The next sample keeps the button state but not the click.
    RawInput next;
    input.Poll(next);
    EXPECT_EQ(next.pointerPressed, c.pressed);
    EXPECT_FALSE(next.pressedAndReleased);
  }
}

TEST(WindowInput, KeysTheGameReadsWithoutRepeats) {
  WindowInput input;
  for (const auto& e : {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), Key(SDL_KEYUP, SDLK_ESCAPE),
                        Key(SDL_KEYDOWN, SDLK_F10), Key(SDL_KEYDOWN, SDLK_a)})
    input.HandleEvent(e);
  RawInput raw;
  input.Poll(raw);
  // The exact comparison fixes order and count: the repeated Escape adds nothing, F10 arrives as
  // Menu, and the letter is left out.
  EXPECT_EQ(raw.keysDown, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Menu}));
  EXPECT_EQ(raw.keysUp, (std::vector<KeyCode>{KeyCode::Escape}));
  RawInput next;
  input.Poll(next);
  EXPECT_TRUE(next.keysDown.empty());
  EXPECT_EQ(WindowInput::MapKey(SDLK_AC_BACK), KeyCode::Escape);
  EXPECT_EQ(WindowInput::MapKey(SDLK_MENU), KeyCode::Menu);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input.HandleEvent(quit)) << "not an input event";
}

class WindowInputEngine : public nztest::EngineFixture {};

TEST_F(WindowInputEngine, AClickInsideOneFrameIsADownAndAnUpOnThatFrame) {
  auto input = std::make_shared<WindowInput>();
  // Equal sizes give a scale of 1, so only the flip acts: 1280 - 1180 = 100.
  input->SetSizes(720, 1280, 720, 1280);
  Input::SetSource(input);
  input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 1180));
  input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 1180));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 100.0f);
  // Sent after the first Step, so it belongs to the second frame, where the click must already be
  // over.
  input->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
