#pragma once
// The pickups, the black hole, the item offer panel and the in-play booster panel.
namespace engine {
class Transform;
}
class UIGamePlay;

void RegisterPropsTemplates();
// The booster panel inside the in-play screen, with its button template.
void BuildGamePlayPropsPanel(UIGamePlay* window, engine::Transform* root);
