#pragma once
// The desktop window: an SDL2 window (the library is loaded when a window first opens) with an OpenGL 3.3 core context, its events turned into
// input (WindowInput), screen size changes (Screen::SetSize), focus and pause reports to the
// engine, and a close request.
#include <memory>
#include <string>

#include "engine/platform/WindowInput.h"

struct SDL_Window;

namespace engine {

class SdlLibrary;

class SdlWindow {
 public:
  struct Options {
    std::string title = "Nozzle";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Shrinks the window (keeping its shape) when the desktop is smaller.
    bool fitToDisplay = true;
  };

  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its context current; false with error() set (and logged).
  bool Open(const Options& options);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  // Handles every pending event. Size changes update the screen and the input's scale at once.
  void PumpEvents();
  void SwapBuffers();
  bool closeRequested() const { return closeRequested_; }
  bool vsync() const { return vsync_; }
  // Minimised: the application is in the background.
  bool minimized() const { return paused_; }
  // Keeps the display from blanking while on; otherwise the system's own rule applies.
  void KeepScreenAwake(bool on);

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  const std::shared_ptr<WindowInput>& input() const { return input_; }

  // OpenGL entry points of the current context (for the renderer's loader).
  static void* GetProcAddress(const char* name);

 private:
  bool Fail(const std::string& what);
  void RefreshSize();

  const SdlLibrary* sdl_ = nullptr;  // loaded by the first Open
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  bool closeRequested_ = false;
  bool vsync_ = false;
  bool focused_ = true;
  bool paused_ = false;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::string error_;
  std::shared_ptr<WindowInput> input_;
};

}  // namespace engine
