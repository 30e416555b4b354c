#pragma once
// The generator window, opened at the truck's generator machine: the owned tier, the stored units
// with their coin value and a button that sells the whole store, and on tabs the list of tiers
// (bought with diamonds) and the speed, sale-price and storage rows. While it is open every
// accrual of the generator refreshes the store, and the camera looks at the machine.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine
class GeneratorCoin;
class GeneratorUpgrade;

class UIGenerator : public UIWindowBase {
  NZ_COMPONENT(UIGenerator, UIWindowBase)

 public:
  // The last window created.
  static UIGenerator* Instance();

  std::vector<engine::Ref<engine::SceneObject>> Tab;
  std::vector<engine::Ref<engine::Button>> Btn_Tab;
  engine::Vector3 CameraDir;
  engine::Vector3 CameraAngle;
  engine::Ref<engine::Button> Btn_Sell;
  engine::Ref<engine::Image> Im_NowCoinIcon;
  engine::Ref<engine::Text> Label_StoreNum;
  engine::Ref<engine::Text> Label_Fill;
  engine::Ref<engine::Slider> SliderStore;
  engine::Ref<GeneratorCoin> Obj_Coin;
  std::vector<engine::Ref<GeneratorUpgrade>> UpgradeItem;
  int sellMoney = 0;
  std::vector<engine::Ref<GeneratorCoin>> List_Item;

  // The owned tier's icon, the store and the sell button.
  void UpdateCoin();
  // The entries around the owned tier, after a tier was bought.
  void OnUpgradeCoin();
  void UpdateUpgradeButton();
  void SelectTab(int index);
  void ButtonEvent_Tab(int index);
  void ButtonEvent_Sell();
  void ButtonEvent_Close();
  void Close() override;

  // Coins for `count` units at a tier price and a sale multiplier: the whole product first, then
  // the multiplier, rounded up.
  static int SellValue(int count, int tierPrice, float multiplier);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  engine::Subscription countUpdate_;
};
