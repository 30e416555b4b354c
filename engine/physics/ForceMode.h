#pragma once
// How AddForce / AddTorque read their vector. Forces and accelerations act over the next step;
// impulses and velocity changes act at once (on the next step's start).
namespace engine {

enum class ForceMode {
  Force = 0,           // mass * distance / time^2, scaled by the step time and divided by mass
  Acceleration = 1,    // distance / time^2, scaled by the step time, mass ignored
  Impulse = 2,         // mass * distance / time, divided by mass
  VelocityChange = 3,  // distance / time, mass ignored
};

}  // namespace engine
