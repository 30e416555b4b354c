/*
 * Turns SDL events into pointer and key state that is handed over once per sample. HandleEvent
 * converts positions to drawable pixels and drives Press and Release, while keys collect in two
 * lists. Poll copies the state out and resets what belongs to a single sample. Mouse and touch
 * share one pointer, so whichever presses first holds it until its release.
 */
#include "engine/platform/WindowInput.h"

#include <SDL.h>

namespace engine {

// Sizes never drop below 1, which keeps the divisions in FromWindow defined. A missing pixel size
// falls back to the window size.
void WindowInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : windowWidth_;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : windowHeight_;
}

// With a 720x1280 window and 1440x2560 pixels, the event point (100, 200) becomes (200, 2560 -
// 400) = (200, 2160).
Vector2 WindowInput::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // SDL measures from the top left; the game from the bottom left, at pixel centres.
  return Vector2(x * sx, static_cast<float>(pixelHeight_) - y * sy);
}

// SDL gives finger positions as fractions from 0 to 1, so the window size plays no part.
Vector2 WindowInput::FromTouch(float x, float y) const {
  return Vector2(x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_));
}

void WindowInput::Press(Vector2 p) {
  position_ = p;
  if (!pressed_) pressedSincePoll_ = true;
  pressed_ = true;
}

void WindowInput::Release(Vector2 p) {
  position_ = p;
  // Only a press that began after the last Poll needs this flag. An older one was already sampled
  // as pressed, and the next sample shows it released.
  if (pressed_ && pressedSincePoll_) clicked_ = true;
  pressed_ = false;
}

KeyCode WindowInput::MapKey(int key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_F10: return KeyCode::Menu;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    default: return KeyCode::None;
  }
}

bool WindowInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Touches come as finger events; SDL's mouse copies of them are dropped.
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return true;
      position_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) return true;
      Press(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) return true;
      Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_FINGERDOWN:
      // A second finger, or a finger while the mouse button is held, is consumed without effect.
      if (finger_ || pressed_) return true;
      finger_ = static_cast<long long>(e.tfinger.fingerId);
      Press(FromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == static_cast<long long>(e.tfinger.fingerId)) position_ = FromTouch(e.tfinger.x, e.tfinger.y);
      return true;
    case SDL_FINGERUP:
      if (finger_ && *finger_ == static_cast<long long>(e.tfinger.fingerId)) {
        // Frees the pointer, so that mouse events count again.
        finger_.reset();
        Release(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode k = MapKey(e.key.keysym.sym);
      // Unmapped keys still count as handled, so the caller does not look at them further.
      if (k == KeyCode::None) return true;
      (e.type == SDL_KEYDOWN ? keysDown_ : keysUp_).push_back(k);
      return true;
    }
    default: return false;
  }
}

void WindowInput::Poll(RawInput& raw) {
  raw.pointerPressed = pressed_;
  raw.pointerPosition = position_;
  // Press, release and press again between two samples reports pressed alone, not a click as well.
  raw.pressedAndReleased = clicked_ && !pressed_;
  raw.keysDown = std::move(keysDown_);
  raw.keysUp = std::move(keysUp_);
  // A moved-from vector has unspecified contents, so clearing makes sure no key is reported twice.
  keysDown_.clear();
  keysUp_.clear();
  clicked_ = false;
  pressedSincePoll_ = false;
}

}  // namespace engine
