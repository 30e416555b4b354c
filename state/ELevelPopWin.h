#pragma once
// A window a level may open when it ends; only None is defined.
enum class ELevelPopWin : int { None = 0 };
