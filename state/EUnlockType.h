#pragma once
// How an item is obtained. Money means bought with diamonds.
enum class EUnlockType : int { None = 0, Free = 1, Money = 2, Video = 3 };
