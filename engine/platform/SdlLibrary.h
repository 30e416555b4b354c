#pragma once
// The SDL2 functions the window, its input and the sound device use, resolved from the library
// when a window or sound device first opens. Headless runs never load it (with the display and
// sound-server libraries it pulls in).
#include <SDL.h>

#include <string>

namespace engine {

#define NZ_SDL_FUNCTIONS(X)                                                                       \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetError) X(GetCurrentVideoDriver)              \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(PollEvent)        \
  X(DisableScreenSaver) X(EnableScreenSaver) X(GL_SetAttribute) X(GL_CreateContext)               \
  X(GL_MakeCurrent) X(GL_DeleteContext) X(GL_SetSwapInterval) X(GL_GetDrawableSize)               \
  X(GL_SwapWindow) X(GL_GetProcAddress) X(OpenAudioDevice) X(PauseAudioDevice) X(CloseAudioDevice)

class SdlLibrary {
 public:
  // The library with every function resolved, or null when it cannot be loaded (LoadError() says
  // why, for the caller's message). Loaded once, on the first call.
  static const SdlLibrary* Get();
  static const std::string& LoadError();

#define NZ_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  NZ_SDL_FUNCTIONS(NZ_SDL_MEMBER)
#undef NZ_SDL_MEMBER

 private:
  struct State;
  static const State& Instance();
  SdlLibrary() = default;
  bool Load(std::string& error);
};

}  // namespace engine
