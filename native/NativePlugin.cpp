/*
 * Holds the installed plugin and turns its replies into engine messages, which are dropped when no
 * engine is current.
 */
#include "native/NativePlugin.h"

#include "base/PerRun.h"
#include "engine/core/Engine.h"

namespace {
std::shared_ptr<NativePlugin>& Installed() {
  static PerRun<std::shared_ptr<NativePlugin>> plugin;
  return *plugin;
}
}  // namespace

void NativePlugin::Install(std::shared_ptr<NativePlugin> plugin) { Installed() = std::move(plugin); }

// Borrowed, and null until a plugin is installed.
NativePlugin* NativePlugin::Current() { return Installed().get(); }

void NativePlugin::PostReply(int tag, const std::string& value, int action) {
  // Tag 7, value "ok" and action 16 become "7#$#ok#$#16".
  PostRaw(std::to_string(tag) + "#$#" + value + "#$#" + std::to_string(action));
}

void NativePlugin::PostRaw(const std::string& text) {
  if (engine::Engine* e = engine::Engine::Current()) e->PostMessage("_BZLibraryEngine_", "Native_Callback", text);
}
