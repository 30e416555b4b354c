/*
 * Installs the game hooks, then registers scenes, object templates and sounds in one fixed
 * sequence.
 */
#include "content/Content.h"

#include "content/GameHooks.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "content/sounds/SoundClips.h"
#include "content/templates/FieldTemplates.h"
#include "content/templates/GuideTemplates.h"
#include "content/templates/MachineWindowTemplates.h"
#include "content/templates/PlayUITemplates.h"
#include "content/templates/PropsTemplates.h"
#include "content/templates/UITemplates.h"

void RegisterContent() {
  InstallGameHooks();
  // Scenes first: their registration order is their build index.
  RegisterStartupScenes();
  // These follow the startup scenes and precede the levels, so a scene added to an earlier group
  // shifts the build index of all that come after it.
  RegisterGameScene();
  RegisterLevelScenes();
  RegisterUITemplates();
  RegisterPlayUITemplates();
  RegisterFieldTemplates();
  RegisterGuideTemplates();
  RegisterPropsTemplates();
  RegisterMachineWindowTemplates();
  RegisterSoundClips();
}
