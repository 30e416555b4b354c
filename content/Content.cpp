#include "content/Content.h"

#include "content/scenes/StartupScenes.h"
#include "content/templates/UITemplates.h"

void RegisterContent() {
  // Scenes first: their registration order is their build index.
  RegisterStartupScenes();
  RegisterUITemplates();
}
