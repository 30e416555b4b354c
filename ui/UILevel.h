#pragma once
// The level map, opened at the truck's level machine: a vertically scrolling picture with one house
// per level. A red mark stands beside the furthest house the map has revealed; when the saved
// progress has moved past it, the map scrolls and moves the mark to the new house, which plays its
// unlock. While open, the map blocks the joystick and counts down the cool-downs once a second.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "ui/UIWindowBase.h"

namespace engine {
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace engine
class LevelItem;

class UILevel : public UIWindowBase {
  NZ_COMPONENT(UILevel, UIWindowBase)

 public:
  static constexpr const char* KEY_MAPUNLOCK = "LevelMapUnlock";

  // The last map created; none once it is gone.
  static UILevel* Instance();

  std::vector<engine::Ref<LevelItem>> levelItems;
  engine::Ref<engine::RectTransform> RectContent;
  engine::Ref<engine::RectTransform> redMark;
  engine::Ref<engine::RectTransform> centerRect;
  engine::Ref<engine::RectTransform> rootRect;
  engine::Ref<engine::RawImage> topMap;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Vector2 markOffset{30.0f, 20.0f};
  std::vector<engine::Ref<LevelItem>> List_LevelRefresh;
  float lastTime = 0.0f;
  engine::Ref<LevelItem> selectItem;

  // Index of the furthest house the map has revealed; saved at once.
  int MapUnlock() const { return mapUnlock_; }
  void SetMapUnlock(int value);

  void AddLevelItemRefresh(LevelItem* item);
  void RemoveLevelItemRefresh(LevelItem* item);
  void SetSelect(LevelItem* item);
  // The change of the scrollbar's value that brings a point to the view's centre.
  float GetScrollValue(const engine::Vector3& worldPosition) const;
  // The scrollbar's value (0 = the bottom of the map).
  float ScrollValue() const;
  void SetScrollValue(float value);

  void ButtonEvent_Close();
  void Close() override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Opening();
  // The mark's anchored position beside house `index`, from the house's place in the content.
  engine::Vector2 MarkBeside(int index, const engine::Vector2& housePoint) const;

  int mapUnlock_ = 0;
};
