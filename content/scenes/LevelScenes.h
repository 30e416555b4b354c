#pragma once
// The level scenes "Level01" .. "Level06", each built from its layout content/levels/<name>.json
// when it loads.
void RegisterLevelScenes();
