#pragma once
// The SDL2 functions the window, its input and the sound device use, resolved from the library
// when a window or sound device first opens. Headless runs never load it (with the display and
// sound-server libraries it pulls in).
#include <SDL.h>

#include <string>

#include "engine/core/LazyLibrary.h"

namespace engine {

#define NZ_SDL_FUNCTIONS(X)                                                                       \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetError) X(GetCurrentVideoDriver)              \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(PollEvent)        \
  X(DisableScreenSaver) X(EnableScreenSaver) X(GL_SetAttribute) X(GL_CreateContext)               \
  X(GL_MakeCurrent) X(GL_DeleteContext) X(GL_SetSwapInterval) X(GL_GetDrawableSize)               \
  X(GL_SwapWindow) X(GL_GetProcAddress) X(OpenAudioDevice) X(PauseAudioDevice) X(CloseAudioDevice)

class SdlLibrary : public LazyLibrary<SdlLibrary> {
 public:
  static constexpr const char* kSoname = "libSDL2-2.0.so.0";
  // The window and the sound device say themselves what is missing.
  static constexpr const char* kWithout = nullptr;
  bool Resolve(SharedLibrary& lib, std::string& error);

#define NZ_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  NZ_SDL_FUNCTIONS(NZ_SDL_MEMBER)
#undef NZ_SDL_MEMBER
};

}  // namespace engine
