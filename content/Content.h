#pragma once
// Registers every scene and object template of the game with the engine and joins the layers'
// hooks. Safe to call again.

void RegisterContent();
