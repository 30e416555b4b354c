#pragma once
// Player input as the game reads it: the primary pointer (first touch or mouse button 0) with its
// down/held/up of this frame and its position in pixels (origin at the bottom left), keys, and the
// screen. A frame's state is sampled in step 2 of the frame from the current input source: the
// window's events, or a scripted source (tests and the headless autoplay).
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Escape,  // also the platform's back key
  Menu,
  Space,
  Return,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  F1,
  F2,
  F3,
  F4,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// What a source reports between two samples: the pointer's last position and button state, and
// the keys that went down or up.
struct RawInput {
  bool pointerPressed = false;
  Vector2 pointerPosition;
  std::vector<KeyCode> keysDown;
  std::vector<KeyCode> keysUp;
  // Press and release inside one sample still count as a click.
  bool pressedAndReleased = false;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills what happened since the last call.
  virtual void Poll(RawInput& raw) = 0;
};

// A source driven from code: each call queues a step that is delivered at the next sample, one
// step per frame, so a press, a drag and a release land on successive frames.
class ScriptedInput final : public InputSource {
 public:
  void Press(Vector2 position);
  void MoveTo(Vector2 position);
  void Release();
  void Release(Vector2 position);
  void Click(Vector2 position);  // press on one frame, release on the next
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void KeyPress(KeyCode key);  // down on one frame, up on the next
  void Idle(int frames = 1);
  bool Pending() const { return !steps_.empty(); }
  void Clear() { steps_.clear(); }
  void Poll(RawInput& raw) override;

 private:
  struct Step {
    std::function<void(RawInput&)> apply;
  };
  std::deque<Step> steps_;
  bool pressed_ = false;
  Vector2 position_;
};

class InputSystem final : public EngineSystem {
 public:
  void OnInput() override;
  int Priority() const override { return -100; }

  void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }

  bool pointerDown = false, pointerHeld = false, pointerUp = false;
  Vector2 pointerPosition;
  Vector2 pointerDelta;
  std::set<KeyCode> keysDown, keysHeld, keysUp;

 private:
  std::shared_ptr<InputSource> source_;
};

class Input {
 public:
  // Primary pointer.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  // Keys.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Installs a source on the current engine; returns the scripted source for convenience.
  static void SetSource(std::shared_ptr<InputSource> source);
  static std::shared_ptr<ScriptedInput> UseScripted();
  static InputSystem& System();
};

class Screen {
 public:
  static int width();
  static int height();
  // Dots per inch; 0 when the platform does not know.
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
