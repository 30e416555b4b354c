#pragma once
// One house of the level map: the level's number and stars, its lock, and the cool-down a finished
// level waits before it can be entered again. A selected house offers an enter button that leaves
// the level in play for this one: the level is closed (snapshot or cool-down), the bag is sold on
// the way out, and the truck drives off toward the chosen level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class LevelConfig;

class LevelItem : public engine::Behaviour {
  NZ_COMPONENT(LevelItem, engine::Behaviour)

 public:
  // The cool-down a finished level gets when the player leaves it through the map, seconds.
  static constexpr int kRefreshSeconds = 1800;

  engine::Ref<engine::RectTransform> RectBG;
  engine::Ref<engine::SceneObject> RootTop;
  engine::Ref<engine::SceneObject> RootBottom;
  engine::Ref<engine::SceneObject> RootLock;
  engine::Ref<engine::SceneObject> RootCurrent;
  engine::Ref<engine::Button> Btn_House;
  engine::Ref<engine::Button> Btn_InLevel;
  engine::Ref<engine::Image> Im_IconGray;
  std::vector<engine::Ref<engine::Image>> Im_Star;
  engine::Ref<engine::Text> Label_Index;
  engine::Ref<engine::Text> Label_RefreshTime;
  engine::Ref<engine::Animation> ClockAni;
  engine::Ref<engine::Animation> RootAni;
  engine::Ref<LevelConfig> config;
  int refreshTime = 0;
  bool b_IsVideoReset = false;

  void Init(LevelConfig* data);
  void CheckUnlockState();
  void SetIsSelect(bool value);
  float IconWidth() const;
  // Lowers the cool-down by `sec` (0 only shows it); true when it has run out.
  bool ReduceRefreshTime(int sec);
  void PlayUnlock();
  bool IsLocked() const;

  void ButtonEvent_House();
  void ButtonEvent_VideoFresh();
  void ButtonEvent_InLevel();
};
