/*
 * Forwards immediate-mode labels and drawing callbacks to UiSystem, which holds them; nothing is
 * stored here.
 */
#include "engine/ui/GUI.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  UiSystem::Get().RecordLabel({position, text, style});
}

void GUI::Label(const Rect& position, const std::string& text) { Label(position, text, GUIStyle()); }

EventToken GUI::Register(Component& host, std::function<void()> onGui) {
  return UiSystem::Get().AddGuiDrawer(host, std::move(onGui));
}

void GUI::Unregister(EventToken token) {
  // Without a current engine this does nothing, so a token may be released after the engine has
  // gone.
  if (Engine::Current()) UiSystem::Get().RemoveGuiDrawer(token);
}

const std::vector<GUILabelCall>& GUI::DrawCalls() { return UiSystem::Get().guiCalls(); }

}  // namespace engine
