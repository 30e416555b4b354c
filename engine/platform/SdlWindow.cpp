/*
 * Opens a desktop window with an OpenGL context through SDL functions looked up at run time, and
 * passes what happens to it on to the engine. Open builds up video system, window and context in
 * that order; Close takes them down in reverse, using the members as a record of how far Open got.
 * PumpEvents offers events to the input object first and handles only those it declines. Size
 * changes go through RefreshSize, which keeps the input scale and the screen size in step.
 */
#include "engine/platform/SdlWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

namespace {
// The OpenGL driver stays loaded until the process ends: it is made to be loaded once, a later
// window reuses it, and leak reports can only name libraries that are still mapped at exit.
void KeepGraphicsDriverLoaded() {
  static const char* kParts[] = {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM", "libglapi"};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) -> int {
        const char* name = info->dlpi_name;
        // The main program is listed with an empty name and is skipped.
        if (!name || !*name) return 0;
        for (const char* part : kParts) {
          if (std::strstr(name, part)) {
            // RTLD_NOLOAD gives a handle only for a library that is already mapped, and
            // RTLD_NODELETE pins it. The dlclose then returns just the reference taken here.
            if (void* h = dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
            break;
          }
        }
        // Zero continues the walk; any other value would end it before the remaining libraries
        // were seen.
        return 0;
      },
      nullptr);
}
}  // namespace

SdlWindow::SdlWindow() : input_(std::make_shared<WindowInput>()) {}

SdlWindow::~SdlWindow() { Close(); }

// Reads the SDL error before Close, whose own SDL calls could replace it. Needs sdl_ to be set, so
// Open reports a library that did not load without it.
bool SdlWindow::Fail(const std::string& what) {
  error_ = what + ": " + sdl_->GetError();
  Log::Warning("Window: " + error_);
  Close();
  return false;
}

bool SdlWindow::Open(const Options& o) {
  Close();
  error_.clear();
  closeRequested_ = false;
  sdl_ = SdlLibrary::Get();
  if (!sdl_) {
    error_ = "cannot start the video system: " + SdlLibrary::LoadError();
    Log::Warning("Window: " + error_);
    return false;
  }
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("cannot start the video system");
  // Set only after a successful start, so Close stops the video system once per start.
  videoStarted_ = true;
  // Without a display SDL may fall back to drivers that show nothing; only a chosen one counts.
  const char* driver = sdl_->GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy" || name == "evdev") && !std::getenv("SDL_VIDEODRIVER")) {
    // Stored as SDL's own error because Fail builds its message from GetError.
    sdl_->SetError("no display to show a window on (only the '%s' video driver works)", name.c_str());
    return Fail("cannot open a window");
  }
  // SDL reads these attributes while creating the window and context, so they must be set before
  // CreateWindow.
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl_->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl_->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl_->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl_->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With a depth buffer the picture can be drawn straight into the window.
  sdl_->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl_->GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  int w = std::max(64, o.width), h = std::max(64, o.height);
  SDL_Rect usable{};
  if (o.fitToDisplay && sdl_->GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (w > usable.w || h > usable.h)) {
    // The tighter side decides, and 5% of it stays free. For 720x1280 on a usable 1920x1050, k =
    // min(2.667, 0.820) * 0.95 = 0.779, which gives 561x997.
    double k = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h) * 0.95;
    w = std::max(64, static_cast<int>(std::floor(w * k)));
    h = std::max(64, static_cast<int>(std::floor(h * k)));
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = sdl_->CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return Fail("cannot create the window");
  context_ = sdl_->GL_CreateContext(window_);
  if (!context_) return Fail("cannot create an OpenGL 3.3 core context");
  if (sdl_->GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) return Fail("cannot use the OpenGL context");
  // The walk sees only libraries that are loaded by now, so it has to come after the context
  // exists.
  KeepGraphicsDriverLoaded();
  // Records what the driver accepted, not what was asked for: a refused interval leaves vsync_
  // false.
  vsync_ = o.vsync && sdl_->GL_SetSwapInterval(1) == 0;
  if (!o.vsync) sdl_->GL_SetSwapInterval(0);
  RefreshSize();
  return true;
}

// Each step checks and clears its own member, so this works after a partly failed Open, when
// called twice, and before the first Open, when sdl_ is still null. The context goes before the
// window it was made for.
void SdlWindow::Close() {
  if (context_) {
    sdl_->GL_MakeCurrent(window_, nullptr);
    sdl_->GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    sdl_->DestroyWindow(window_);
    window_ = nullptr;
  }
  if (videoStarted_) {
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

// Reads the size in event units and in drawable pixels, which can be 720x1280 and 1440x2560 for
// the same window. If no drawable size is reported, the window size stands in, giving a scale of
// 1.
void SdlWindow::RefreshSize() {
  if (!window_) return;
  int ww = 0, wh = 0;
  sdl_->GetWindowSize(window_, &ww, &wh);
  sdl_->GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
    pixelWidth_ = ww;
    pixelHeight_ = wh;
  }
  input_->SetSizes(ww, wh, pixelWidth_, pixelHeight_);
  Screen::SetSize(pixelWidth_, pixelHeight_);
}

void SdlWindow::PumpEvents() {
  if (!sdl_) return;
  SDL_Event e;
  while (sdl_->PollEvent(&e)) {
    if (input_->HandleEvent(e)) continue;
    Engine* engine = Engine::Current();
    if (e.type == SDL_QUIT) {
      closeRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        // A resize by the user brings both events; refreshing twice yields the same sizes.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          // Only changes are reported: the game treats each report as coming back or leaving.
          bool f = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (f != focused_ && engine) engine->SetApplicationFocus(f);
          focused_ = f;
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
          bool p = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          // SDL also sends RESTORED when a maximised window returns to normal size. paused_ is
          // already false then, so nothing is reported.
          if (p != paused_ && engine) engine->SetApplicationPause(p);
          paused_ = p;
          break;
        }
        default: break;
      }
    }
  }
}

void SdlWindow::KeepScreenAwake(bool on) {
  if (!sdl_) return;
  if (on) {
    sdl_->DisableScreenSaver();
  } else {
    sdl_->EnableScreenSaver();
  }
}

void SdlWindow::SwapBuffers() {
  if (window_) sdl_->GL_SwapWindow(window_);
}

// Static, so a loader can take it as a plain function pointer; it reaches SDL through the shared
// library object and gives null if that is unavailable.
void* SdlWindow::GetProcAddress(const char* name) {
  const SdlLibrary* sdl = SdlLibrary::Get();
  return sdl ? sdl->GL_GetProcAddress(name) : nullptr;
}

}  // namespace engine
