#pragma once
// "ApplicationScene", the first scene with the start-up object, and "GameScene".

void RegisterStartupScenes();
