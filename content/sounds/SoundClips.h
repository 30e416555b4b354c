#pragma once
// Registers the game's sound clips, made in code, under "Audio/" + clip name: one for every clip
// name of the sound table. Safe to call again.

void RegisterSoundClips();
