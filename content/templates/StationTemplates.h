#pragma once
// The station windows of the truck built here: the upgrade window "UI/Upgrade" with its eight
// rows on two tabs and the next-model panel, the level map "UI/Level" with its houses and clouds,
// their clips, and the particle effects of an upgrade ("Particles/chui", "Particles/shengji").
#include <string>

namespace stationtemplates {

// The houses on the map; the level table holds at least as many levels.
constexpr int kHouses = 6;

// "House" + number from 1: a house's object name on the map.
std::string HouseName(int index);

}  // namespace stationtemplates

void RegisterStationTemplates();
