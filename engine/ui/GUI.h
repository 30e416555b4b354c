#pragma once
// Immediate-mode drawing. Components register a drawing callback (Register) that runs once per
// frame in the render step while the component is active and enabled; the callback draws with
// Label. Headless runs record the calls; the renderer draws them over everything.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/render/GUILabelCall.h"
#include "engine/render/GUIStyle.h"

namespace engine {

class Component;

class GUI {
 public:
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
  static void Label(const Rect& position, const std::string& text);

  // The callback lives as long as the host: it is dropped when the host is destroyed.
  static EventToken Register(Component& host, std::function<void()> onGui);
  static void Unregister(EventToken token);

  // This frame's labels (the last drawing pass's, plus any drawn since).
  static const std::vector<GUILabelCall>& DrawCalls();
};

}  // namespace engine
