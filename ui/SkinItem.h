#pragma once
// One cell of the wardrobe: a skin or a vehicle. A tap wears an owned item for good or tries on one
// not owned (without saving); the buy and video buttons obtain it with diamonds or a rewarded
// video, as its unlock type says.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine
class SkinConfig;
class VehicleConfig;

class SkinItem : public engine::Behaviour {
  NZ_COMPONENT(SkinItem, engine::Behaviour)

 public:
  enum class EItemType : int { Skin = 0, Vehicle = 1 };

  engine::Ref<engine::Image> Im_Select;
  engine::Ref<engine::Image> Im_BG;
  engine::Ref<engine::Image> Im_Icon;
  engine::Ref<engine::SceneObject> Root_Light;
  engine::Ref<engine::SceneObject> Root_Lock;
  engine::Ref<engine::Text> Label_LockInfo;
  engine::Ref<engine::Text> Label_Price;
  engine::Ref<engine::Button> Btn_Buy;
  engine::Ref<engine::Button> Btn_Video;
  engine::Ref<engine::Sprite> Sp_NormalBG;
  engine::Ref<engine::Sprite> Sp_SpecialBG;
  EItemType ItemType = EItemType::Skin;
  engine::Ref<SkinConfig> skinConfig;
  engine::Ref<VehicleConfig> vehicleConfig;

  bool IsSelect() const;
  void SetSelect(bool on);
  bool IsLock() const;

  void Init(SkinConfig* skin);
  void Init(VehicleConfig* vehicle);
  void ButtonEvent_Click();
  // The buy and the video button both call it.
  void ButtonEvent_Buy();

  // The player owns and wears the item for good, with or without the wardrobe.
  static void Obtain(EItemType kind, const std::string& key);

 private:
  // What the cell sells, whichever kind it is.
  struct Item;
  Item Describe() const;
  // Buy, video and lock as the item's ownership gives; an item in use is selected in the wardrobe.
  void ShowOwnership();
  void Obtained();
  // The tab's highlight moves to this cell.
  void Highlight();
};
