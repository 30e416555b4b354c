#pragma once
// A level's scenery; it picks the transition between levels.
enum class ELevelSceneType : int { City = 0, Desert = 1, Forest = 2 };
