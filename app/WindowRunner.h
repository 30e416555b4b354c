#pragma once
// The game in a desktop window: SDL2 window and input, the OpenGL renderer, SDL sound, real-time
// frames paced to the target frame rate (60 unless the game sets one), the frame-time overlay and
// the closing screenshot. A run of a set number of frames simulates its time as a headless run
// does, so the same options give the same picture.
#include <functional>

#include "app/RunnerOptions.h"
#include "app/Summary.h"

namespace nozzle {

struct WindowHooks {
  // Registers the content and loads the first scene (the engine is current). 0 when the game
  // started, else the exit code to end the run with.
  std::function<int()> startGame;
  // Reports the run while the engine still runs.
  std::function<void(const RunStats&)> finish;
};

// Runs until the window closes, the game quits or the frame/second limit is reached. False when
// no window with an OpenGL 3.3 context could be opened; nothing of the game ran then.
bool RunWindowed(const RunnerOptions& options, const WindowHooks& hooks, int& exitCode);

}  // namespace nozzle
