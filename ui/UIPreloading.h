#pragma once
// The scene-change loading window: opened with a load action, it waits half a second and runs it.
// The action loads a level (the given one, or the saved one) or a named scene. It also carries
// a routine of loading dots and a fade-out that closes it.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UIWindowBase.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class LevelConfig;

class UIPreloading : public UIWindowBase {
  NZ_COMPONENT(UIPreloading, UIWindowBase)

 public:
  engine::Ref<engine::CanvasGroup> m_Group;
  engine::Ref<engine::Text> Label_Txt;
  // Seconds between dot steps.
  float m_Duration = 0.1f;
  int m_PointMaxNum = 3;
  // Length of the fade-out.
  float m_CloseDutation = 2.0f;
  // Handed to the load action; none makes a level action pick the saved level.
  engine::Ref<LevelConfig> loadConfig;
  std::function<void(LevelConfig*)> OnOpenEvent;

  // Loads `nextConfig` (replacing the loaded scenes), or the saved level when none is given.
  void OpenLevel(LevelConfig* nextConfig);
  void OpenMainScene();
  void OpenRoomScene();
  void SetAlpha0();

  void Start() override;
  // The dots: one more every m_Duration, back to one after m_PointMaxNum. Never ends by itself.
  engine::Routine PreLoad();
  // Counts m_CloseDutation down by the fixed step once a frame; m_Group stays opaque until one
  // second is left and fades out over it; then the window closes.
  engine::Routine CloseAlpha();
  void Close() override;

  // The level the level action loads when it is given none; stores it as the last played level.
  static LevelConfig* PickSavedLevel();

 private:
  engine::Routine Run();
};
