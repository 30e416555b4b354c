#pragma once
// The first window of every run: fills its slider over at least 3.2 s of frame time while the
// start-up brings up the tracking client and queries the consent status, lets the consent flow
// ask where needed, then loads "GameScene".
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class UILaunchLoading : public UIWindowBase {
  NZ_COMPONENT(UILaunchLoading, UIWindowBase)

 public:
  static constexpr float TOTAL_TIME = 3.2f;

  engine::Ref<engine::Image> Im_Logo;
  engine::Ref<engine::Slider> m_Slider;

  void Start() override;
  // Loads "GameScene" in place of the start-up scene.
  void DoCloseEvent();
  void Close() override;

 private:
  engine::Routine Run();
};
