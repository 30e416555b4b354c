#pragma once
// A plain record of a frame rate and a size; the game does not use it.
struct FPSData {
  int FPS = 0;
  float BallSize = 0.0f;
};
