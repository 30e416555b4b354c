#pragma once
// Hands the lower layers what the game above them provides: its physics layer names, the tutorial
// the field reports to, the windows the field opens, the store and windows the services reach and
// the bundle reader of the file helpers. The runner calls it at start-up; safe to call again.

void InstallGameHooks();
