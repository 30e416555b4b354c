#pragma once
// The game scene "GameScene": the joystick input, the player with its body, the truck with its six
// machines, points, cargo box and "Car" collider, the road with its two triggers and three scenery
// objects, and the camera rig with its clips. Each level scene is loaded into it additively.
void RegisterGameScene();
