/*
 * Builds the wardrobe's two tabs of cells, points the camera at the character machine and keeps
 * track of the highlighted cells. Start records the skin and vehicle in use, fills tab 0 from the
 * skin table and tab 1 from the vehicle table, then shows tab 0. Close compares what is in use by
 * then with what is owned, and falls back to the recorded values where needed. The recording
 * therefore has to happen before the player can try anything on.
 */
#include "ui/UISkin.h"

#include "base/PerRun.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/SkinConfig.h"
#include "state/SkinManager.h"
#include "state/SkinSetting.h"
#include "state/TUtility.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "state/VehicleSetting.h"
#include "ui/SkinItem.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UISkin) {
  t.Field("Obj_SkinItem", &UISkin::Obj_SkinItem)
      .Field("Btn_Tab", &UISkin::Btn_Tab)
      .Field("TabScroll", &UISkin::TabScroll)
      .Field("CameraDir", &UISkin::CameraDir)
      .Field("CameraAngle", &UISkin::CameraAngle)
      .Field("CameraDuration", &UISkin::CameraDuration)
      .Field("CameraFOV", &UISkin::CameraFOV)
      .Method("SelectTab", &UISkin::SelectTab)
      .Method("ButtonEvent_Tab", &UISkin::ButtonEvent_Tab)
      .Method("ButtonEvent_VehicleCancle", &UISkin::ButtonEvent_VehicleCancle)
      .Method("ButtonEvent_Close", &UISkin::ButtonEvent_Close);
}

namespace {
engine::Ref<UISkin>& Slot() {
  static PerRun<engine::Ref<UISkin>> instance;
  return *instance;
}

// A copy of the cell template inside a tab's content.
SkinItem* NewCell(SkinItem* source, engine::ScrollRect* tab) {
  // A missing template, tab or content area gives no cell, and the loops in Start then skip that
  // entry, so a partly wired window still opens.
  if (!source || !tab || !tab->content()) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(source->gameObject(), tab->content());
  return copy ? copy->GetComponent<SkinItem>() : nullptr;
}

// The old cell is cleared before the new one is set. When both are the same cell it therefore ends
// up selected; the reverse order would switch it off. A null item just clears the highlight.
void Highlight(engine::Ref<SkinItem>& slot, SkinItem* item) {
  if (SkinItem* previous = slot.get()) previous->SetSelect(false);
  if (item) item->SetSelect(true);
  slot = item;
}
}  // namespace

UISkin* UISkin::Instance() { return Slot().get(); }

void UISkin::Awake() { Slot() = this; }

void UISkin::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  SkinManager* skins = SkinManager::Instance();
  VehicleManager* vehicles = VehicleManager::Instance();
  // An empty defaultVehicle is a normal value: it means no vehicle was in use at opening.
  defaultSkin = skins ? skins->UseSkin() : std::string();
  defaultVehicle = vehicles ? vehicles->UseKey() : std::string();
  engine::ScrollRect* skinTab = !TabScroll.empty() ? TabScroll[0].get() : nullptr;
  engine::ScrollRect* vehicleTab = TabScroll.size() > 1 ? TabScroll[1].get() : nullptr;
  if (SkinSetting* table = SkinSetting::Instance())
    for (auto& skin : table->Skins)
      if (SkinItem* cell = NewCell(Obj_SkinItem.get(), skinTab)) cell->Init(skin.get());
  if (VehicleSetting* table = VehicleSetting::Instance())
    for (auto& vehicle : table->Vehicles)
      if (SkinItem* cell = NewCell(Obj_SkinItem.get(), vehicleTab)) cell->Init(vehicle.get());
  CarController* car = CarController::Instance();
  CarMachine* machine = car ? car->GetMachine(CarMachine::Character) : nullptr;
  engine::Transform* point = machine ? machine->Point() : nullptr;
  // The view is forced only when the car, its character machine and the machine's point all exist;
  // otherwise the camera stays where it was.
  if (CameraController* camera = CameraController::Instance(); camera && point)
    camera->SetTargetViewModeForce(point, CameraFOV, CameraDir, CameraAngle);
  SelectTab(0);
  QuillfenHelper::Track("character", {1, std::string()});
}

void UISkin::SetSkinSelect(SkinItem* item) { Highlight(selectSkin, item); }

void UISkin::SetVehicleSelect(SkinItem* item) { Highlight(selectVehicle, item); }

// The chosen tab's button is made non-interactable, so it cannot be pressed again while its page
// shows. Buttons and pages are walked separately because the lists may differ in length. An index
// outside both, such as 5 with two tabs, hides all pages and leaves all buttons enabled.
void UISkin::SelectTab(int index) {
  for (std::size_t i = 0; i < Btn_Tab.size(); ++i)
    if (Btn_Tab[i]) Btn_Tab[i]->SetInteractable(static_cast<int>(i) != index);
  for (std::size_t i = 0; i < TabScroll.size(); ++i)
    if (TabScroll[i]) TabScroll[i]->gameObject().SetActive(static_cast<int>(i) == index);
}

void UISkin::ButtonEvent_Tab(int index) {
  SelectTab(index);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UISkin::ButtonEvent_VehicleCancle() {
  if (SkinItem* cell = selectVehicle.get()) cell->SetSelect(false);
  selectVehicle = nullptr;
  // The empty key means no vehicle. Close skips the ownership check for it, so taking the vehicle
  // off lasts after the window is gone.
  if (VehicleManager* vehicles = VehicleManager::Instance()) vehicles->SetUse(std::string());
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UISkin::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UISkin::Close() {
  // Without this guard a second call would add the camera callback again and send the closing
  // event twice.
  if (IsClosing()) return;
  AddCloseCallback([] {
    if (CameraController* camera = CameraController::Instance()) camera->SetDefaultViewMode(true);
  });
  UIWindowBase::Close();
  // Owned choices stay as they are; only an unowned one is replaced. If the player opened with
  // skin A and is trying on unowned skin B, A is put back. These lines read members after the base
  // Close, so the window object must still exist when that call returns.
  if (SkinManager* skins = SkinManager::Instance(); skins && !skins->CheckSkinOwn(skins->UseSkin()))
    skins->SetUseSkin(defaultSkin);
  if (VehicleManager* vehicles = VehicleManager::Instance();
      vehicles && !vehicles->UseKey().empty() && !vehicles->CheckOwn(vehicles->UseKey()))
    vehicles->SetUse(defaultVehicle);
  QuillfenHelper::Track("character", {4, std::string()});
}
