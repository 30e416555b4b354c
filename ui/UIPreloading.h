#pragma once
// The scene-change loading window, for now its level load: opened with a load action, it waits
// half a second and runs it. Its dots and fade-out join with the rest of the window.
#include <functional>

#include "engine/core/Routine.h"
#include "ui/UIWindowBase.h"

class LevelConfig;

class UIPreloading : public UIWindowBase {
  NZ_COMPONENT(UIPreloading, UIWindowBase)

 public:
  LevelConfig* loadConfig = nullptr;
  std::function<void(LevelConfig*)> OnOpenEvent;

  // Loads `nextConfig`, or the saved level when none is given.
  void OpenLevel(LevelConfig* nextConfig);
  void Start() override;
  void Close() override;

 private:
  engine::Routine Run();
};
