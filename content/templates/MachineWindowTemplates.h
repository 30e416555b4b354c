#pragma once
// The windows of the truck's pet, generator and character machines: "UI/Pet" with the pet browser
// and its ability bar, "UI/Generator" with the store, the tier list and the three upgrade rows,
// "UI/Skin" (the wardrobe) with a skin tab and a vehicle tab of cells, and the advanced skin's
// decoration "UI/Unit/SkinStar".

void RegisterMachineWindowTemplates();
