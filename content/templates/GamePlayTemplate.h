#pragma once
// The in-play screen's template "UI/GamePlay".

void RegisterGamePlayTemplate();
