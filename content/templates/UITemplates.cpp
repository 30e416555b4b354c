#include "content/templates/UITemplates.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "ui/UIManager.h"

void RegisterUITemplates() {
  engine::Resources::RegisterTemplate("UI/UIRoot", [] {
    engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
    root->AddComponent<UIManager>();
    return root;
  });
}
