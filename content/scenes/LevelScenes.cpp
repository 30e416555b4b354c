/*
 * Registers the level clips and six scenes that read their layout on each load; an unreadable
 * layout leaves the scene without built content.
 */
#include "content/scenes/LevelScenes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/templates/LevelBuilder.h"
#include "engine/core/Scenes.h"

void RegisterLevelScenes() {
  LevelBuilder::RegisterClips();
  for (int i = 1; i <= 6; ++i) {
    const std::string name = std::string("Level0") + std::to_string(i);
    engine::Scenes::Register(name, [name](engine::Scene&) {
      if (auto layout = LevelBuilder::ReadLayout(name)) LevelBuilder::Build(*layout);
    });
  }
}
