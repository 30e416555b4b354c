#pragma once
// What an award row gives.
enum class EAwarType : int { Coin = 0, Skin = 1, Gun = 2, Diamond = 3 };
