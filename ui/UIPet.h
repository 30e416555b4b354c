#pragma once
// The pet station window, opened at the truck's pet machine: the pets of the table one at a time
// behind left and right arrows, the shown pet standing at the machine's show point. A pet not
// owned is bought with diamonds or got through a rewarded video, as its unlock type says; an owned
// pet has one ability raised level by level for diamonds. Browsing onto an owned pet puts it in use.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class PetConfig;

class UIPet : public UIWindowBase {
  NZ_COMPONENT(UIPet, UIWindowBase)

 public:
  // The length of the level bar, in interface units.
  static constexpr float kBarLength = 553.0f;

  engine::Ref<engine::Image> Im_Icon;
  // Its parent is the level group, hidden for a pet not owned.
  engine::Ref<engine::Image> ProgressFill;
  engine::Ref<engine::SceneObject> Root_Lock;
  engine::Ref<engine::Text> Label_UnlcokInfo;
  engine::Ref<engine::RectTransform> Obj_Line;
  engine::Ref<engine::Button> Btn_Upgrade;
  engine::Ref<engine::Button> Btn_Max;
  engine::Ref<engine::Button> Btn_Left;
  engine::Ref<engine::Button> Btn_Right;
  engine::Ref<engine::Button> Btn_Buy;
  engine::Ref<engine::Button> Btn_Video;
  engine::Ref<engine::Text> Label_Price;
  engine::Ref<engine::Text> Label_Info;
  engine::Ref<engine::Text> Label_BuyDiamond;
  engine::Vector3 CameraDir;
  engine::Vector3 CameraAngle;
  int showIndex = 0;
  engine::Ref<PetConfig> currentConfig;
  // The shown pet's ability: its level-up step and its info step; empty without an ability.
  std::function<void()> onDoUpgrade;
  std::function<void()> onInfoUpdate;
  int nowLv = 0;
  int maxLv = 0;
  int nextMoney = 0;
  int petSkillLvQF = 0;
  std::vector<engine::Ref<engine::RectTransform>> List_Line;
  engine::Ref<engine::Transform> showPoint;

  void InitPet(PetConfig* config);
  void UpdateButtonState();
  void UpdateInfo();
  void UpdateAbility();
  void UpdateModel();
  void DoUpgrade();
  void AddCurrentPet();

  void ButtonEvent_Arrow(bool left);
  void ButtonEvent_Upgrade();
  void ButtonEvent_Buy();
  void ButtonEvent_Video();
  void ButtonEvent_Close();
  void Close() override;

  // A decimal ability value as shown: general format, at most 7 significant digits.
  static std::string FormatDecimal(float value);

  void Start() override;

 private:
  void UpdateArrows();
  void UpdateTicks();
};
