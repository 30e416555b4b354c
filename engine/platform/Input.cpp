/*
 * Turns what an input source reports into pointer and key state for the frame, and answers the
 * game's queries from it. OnInput polls the source, compares the answer with the previous state to
 * find presses and releases, and stores the result in InputSystem's fields, which the static Input
 * calls read until the next sample. ScriptedInput is a source that plays back queued steps, one a
 * poll. Screen values live apart from this, in one record for the process.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

// --- scripted source ---------------------------------------------------------------------------

void ScriptedInput::Press(Vector2 position) {
  steps_.push_back({[position](RawInput& r) {
    r.pointerPressed = true;
    r.pointerPosition = position;
  }});
}

// Reports the pointer as pressed, so without an earlier Press this itself starts a press at the
// position.
void ScriptedInput::MoveTo(Vector2 position) {
  steps_.push_back({[position](RawInput& r) {
    r.pointerPressed = true;
    r.pointerPosition = position;
  }});
}

// Leaves the position alone, so the pointer goes up where the last step put it.
void ScriptedInput::Release() {
  steps_.push_back({[](RawInput& r) { r.pointerPressed = false; }});
}

void ScriptedInput::Release(Vector2 position) {
  steps_.push_back({[position](RawInput& r) {
    r.pointerPressed = false;
    r.pointerPosition = position;
  }});
}

void ScriptedInput::Click(Vector2 position) {
  Press(position);
  Release(position);
}

void ScriptedInput::KeyDown(KeyCode key) {
  steps_.push_back({[key](RawInput& r) { r.keysDown.push_back(key); }});
}

void ScriptedInput::KeyUp(KeyCode key) {
  steps_.push_back({[key](RawInput& r) { r.keysUp.push_back(key); }});
}

void ScriptedInput::KeyPress(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

// An empty step uses up one poll and keeps the pointer as it was. Zero or fewer frames queue
// nothing.
void ScriptedInput::Idle(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({[](RawInput&) {}});
}

void ScriptedInput::Poll(RawInput& raw) {
  // Starts from the script's own last state, so a pressed pointer stays pressed through key steps,
  // idle steps and an empty queue.
  raw.pointerPressed = pressed_;
  raw.pointerPosition = position_;
  if (!steps_.empty()) {
    steps_.front().apply(raw);
    steps_.pop_front();
  }
  pressed_ = raw.pointerPressed;
  position_ = raw.pointerPosition;
}

// --- system ------------------------------------------------------------------------------------

void InputSystem::OnInput() {
  RawInput raw;
  // Seeded with the current state, so without a source the pointer neither moves nor changes its
  // button.
  raw.pointerPressed = pointerHeld;
  raw.pointerPosition = pointerPosition;
  if (source_) source_->Poll(raw);
  bool wasHeld = pointerHeld;
  // Must come before the position is overwritten, or the delta would be zero.
  pointerDelta = raw.pointerPosition - pointerPosition;
  pointerPosition = raw.pointerPosition;
  // Such a tap starts and ends released, so comparing states would miss it and both edges are set
  // directly. If the pointer was already held, the ordinary comparison applies.
  if (raw.pressedAndReleased && !wasHeld) {
    pointerDown = true;
    pointerUp = true;
    pointerHeld = false;
  } else {
    pointerDown = !wasHeld && raw.pointerPressed;
    pointerUp = wasHeld && !raw.pointerPressed;
    pointerHeld = raw.pointerPressed;
  }
  // Downs and ups last for one sample; keysHeld carries over.
  keysDown.clear();
  keysUp.clear();
  for (KeyCode k : raw.keysDown) {
    // A key reported down again while held, as with key repeat, is not a new press.
    if (!keysHeld.count(k)) keysDown.insert(k);
    keysHeld.insert(k);
  }
  // Ups are handled after downs, so a key that does both in one sample appears in keysDown and
  // keysUp but is not left held.
  for (KeyCode k : raw.keysUp) {
    keysUp.insert(k);
    keysHeld.erase(k);
  }
}

// --- facade ------------------------------------------------------------------------------------

InputSystem& Input::System() { return Engine::Get().System<InputSystem>(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && System().pointerDown; }
// A tap within one sample never sets pointerHeld, so pointerDown is asked as well; GetKey does the
// same for keys.
bool Input::GetMouseButton(int button) { return button == 0 && (System().pointerHeld || System().pointerDown); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System().pointerUp; }

Vector3 Input::mousePosition() {
  Vector2 p = System().pointerPosition;
  return Vector3(p.x, p.y, 0);
}

int Input::touchCount() {
  InputSystem& s = System();
  // The frame of the release still counts as a touch, so a caller looping over touches can see it
  // end.
  return (s.pointerHeld || s.pointerDown || s.pointerUp) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem& s = System();
  Touch t;
  if (index != 0) return t;
  t.fingerId = 0;
  t.position = s.pointerPosition;
  t.deltaPosition = s.pointerDelta;
  // Presses and releases are checked before movement, so a press that also shifts the pointer
  // reads as Began, not Moved.
  if (s.pointerDown)
    t.phase = TouchPhase::Began;
  else if (s.pointerUp)
    t.phase = TouchPhase::Ended;
  else
    t.phase = s.pointerDelta.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
  return t;
}

bool Input::GetKeyDown(KeyCode key) { return System().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return System().keysHeld.count(key) > 0 || System().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return System().keysUp.count(key) > 0; }

void Input::SetSource(std::shared_ptr<InputSource> source) { System().SetSource(std::move(source)); }

std::shared_ptr<ScriptedInput> Input::UseScripted() {
  auto s = std::make_shared<ScriptedInput>();
  // The system and the caller share the source, so steps can still be queued after it is
  // installed.
  SetSource(s);
  return s;
}

// --- screen ------------------------------------------------------------------------------------

namespace {
struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 320.0f;
};
ScreenState& ScreenData() {
  // Built on first use, so it is ready even when called during static initialisation.
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return ScreenData().width; }
int Screen::height() { return ScreenData().height; }
float Screen::dpi() { return ScreenData().dpi; }
void Screen::SetSize(int width, int height) {
  // Sizes are kept at 1 or more, so dividing by them cannot hit zero: SetSize(0, -5) gives 1 by 1.
  ScreenData().width = std::max(1, width);
  ScreenData().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { ScreenData().dpi = dpi; }

}  // namespace engine
