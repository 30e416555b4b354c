#pragma once
// Brings the game up at the first level as a player's start does: the data managers, the
// interface root and the game scene, stepped until the truck has brought the player in and the
// in-play screen is open (or a bound runs out). Content must be registered first.
#include <functional>

namespace nztest {

// Steps frames with `step` (one frame a call); true once the in-play screen is open.
bool StartAtFirstLevel(const std::function<void()>& step);

}  // namespace nztest
