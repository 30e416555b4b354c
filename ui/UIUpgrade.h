#pragma once
// The upgrade station window, opened at the truck's upgrade machine: the upgrade rows on tabs, and,
// once the vacuum model in use has its four own stats at their last level and a further model
// exists, a panel in place of those four rows that switches to the next model for coins or a video.
// While it is open the camera looks at the truck's upgrade view.
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class UpgradeItem;

class UIUpgrade : public UIWindowBase {
  NZ_COMPONENT(UIUpgrade, UIWindowBase)

 public:
  // The last window created; none once it is gone.
  static UIUpgrade* Instance();

  engine::Ref<engine::Text> Label_Title;
  std::vector<engine::Ref<engine::SceneObject>> Tab;
  std::vector<engine::Ref<engine::Button>> Btn_Tab;
  std::vector<engine::Ref<UpgradeItem>> AllUpgradeItem;
  // The vacuum model's own four rows; the tutorial's hand points at the first one's price.
  std::vector<engine::Ref<UpgradeItem>> VacuumItem;
  engine::Ref<engine::SceneObject> RootVacuumItem;
  engine::Ref<engine::SceneObject> RootVacuumMax;
  engine::Ref<engine::Image> Im_VacuumIcon;
  engine::Ref<engine::Text> Label_VacuumLv;
  engine::Ref<engine::Text> Label_VacuumUpgradeMoney;
  engine::Ref<engine::Text> Label_VacuumUpgradeVideoMoney;
  engine::Ref<engine::Button> Btn_VacuumUpgradeCoin;
  engine::Ref<engine::Button> Btn_VacuumUpgradeVideo;
  int vacuumUpgradeMoney = 0;

  void CheckVacuumMax();
  void UpdateItemButton();
  void SelectTab(int index);
  void VacuumUpgrade();
  // The player switches to the next vacuum model, window or not; false (nothing changes) when
  // there is none, or its configuration is missing.
  static bool NextVacuumModel();
  // The four vacuum rows again, for the model just put on.
  void ShowNewModel();

  void ButtonEvent_Close();
  void ButtonEvent_Tab(int index);
  void ButtonEvent_VacuumUpgradeCoin();
  void ButtonEvent_VacuumUpgradeVideo();
  void Close() override;

  void Awake() override;
  void Start() override;
};
