#pragma once
// The input source of a desktop window: SDL's mouse, touch and key events collected between two
// samples. The left mouse button or the first finger down is the primary pointer; positions are in
// drawable pixels with the origin at the bottom left. Escape (and the back key) is Escape; the
// menu key and F10 are Menu. Key repeats are ignored.
#include <optional>
#include <vector>

#include "engine/platform/Input.h"

union SDL_Event;

namespace engine {

class WindowInput final : public InputSource {
 public:
  // The window's size in SDL's event units and in drawable pixels (they differ on high-density
  // screens).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Takes one event; true when it was an input event.
  bool HandleEvent(const SDL_Event& event);
  void Poll(RawInput& raw) override;

  bool pointerPressed() const { return pressed_; }
  Vector2 pointerPosition() const { return position_; }
  // The engine key for an SDL key code; None for keys the game does not read.
  static KeyCode MapKey(int sdlKeycode);

 private:
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromTouch(float x, float y) const;
  void Press(Vector2 p);
  void Release(Vector2 p);

  int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  bool pressed_ = false;
  bool pressedSincePoll_ = false;
  bool clicked_ = false;  // pressed and released again since the last sample
  Vector2 position_;
  std::optional<long long> finger_;
  std::vector<KeyCode> keysDown_, keysUp_;
};

}  // namespace engine
