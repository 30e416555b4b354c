#pragma once
// The wardrobe, opened at the truck's character machine: a tab of skin cells and a tab of vehicle
// cells. Whatever is being tried on but not owned when it closes is put back to what was in use
// when it opened. It keeps the sorting and transparency of its template.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine
class SkinItem;

class UISkin : public UIWindowBase {
  NZ_COMPONENT(UISkin, UIWindowBase)

 public:
  // The last wardrobe created.
  static UISkin* Instance();

  engine::Ref<SkinItem> Obj_SkinItem;
  std::vector<engine::Ref<engine::Button>> Btn_Tab;
  std::vector<engine::Ref<engine::ScrollRect>> TabScroll;
  engine::Vector3 CameraDir;
  engine::Vector3 CameraAngle;
  float CameraDuration = 3.0f;
  float CameraFOV = 16.0f;
  engine::Ref<SkinItem> selectSkin;
  engine::Ref<SkinItem> selectVehicle;
  std::string defaultSkin;
  std::string defaultVehicle;

  void SetSkinSelect(SkinItem* item);
  void SetVehicleSelect(SkinItem* item);
  void SelectTab(int index);
  void ButtonEvent_Tab(int index);
  void ButtonEvent_VehicleCancle();
  void ButtonEvent_Close();
  void Close() override;

  // Only sets the instance: the template's sorting stays.
  void Awake() override;
  void Start() override;
};
