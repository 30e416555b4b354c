#pragma once
// Registers every scene and object template of the game with the engine. Safe to call again.

void RegisterContent();
