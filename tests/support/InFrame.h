#pragma once
// Runs a piece of test code inside a frame, where the game runs a click or a plugin reply: what it
// saves then commits with the frame, as in the game.
#include <functional>

#include "engine/core/Engine.h"

namespace nztest {

// Steps one frame, running `action` in its update pass.
void RunInFrame(engine::Engine& engine, std::function<void()> action);

}  // namespace nztest
