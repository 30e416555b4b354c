#pragma once
// The tutorial's markers: the ground arrow "LevelPrefab/GuideArrow" that turns from the player
// toward a machine, the arrow floating above the machine "LevelPrefab/GuideArrowTop", and the hand
// "UI/Unit/GuideHand" over the first upgrade's price.

void RegisterGuideTemplates();
