/*
 * Fills a wardrobe cell from a skin or vehicle config and acts on its buttons. Init stores the
 * kind and config, and Describe turns them, with the matching manager's state, into one Item that
 * the other methods work from. Nothing about ownership is cached in the cell, so each action asks
 * the managers again. A diamond purchase goes through Obtained, while a video reward calls the
 * static Obtain and then updates the cell if it can.
 */
#include "ui/SkinItem.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/EUnlockType.h"
#include "state/GameData.h"
#include "state/SkinConfig.h"
#include "state/SkinManager.h"
#include "state/TUtility.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "ui/UISkin.h"

NZ_DEFINE_COMPONENT(SkinItem) {
  t.Field("Im_Select", &SkinItem::Im_Select)
      .Field("Im_BG", &SkinItem::Im_BG)
      .Field("Im_Icon", &SkinItem::Im_Icon)
      .Field("Root_Light", &SkinItem::Root_Light)
      .Field("Root_Lock", &SkinItem::Root_Lock)
      .Field("Label_LockInfo", &SkinItem::Label_LockInfo)
      .Field("Label_Price", &SkinItem::Label_Price)
      .Field("Btn_Buy", &SkinItem::Btn_Buy)
      .Field("Btn_Video", &SkinItem::Btn_Video)
      .Field("Sp_NormalBG", &SkinItem::Sp_NormalBG)
      .Field("Sp_SpecialBG", &SkinItem::Sp_SpecialBG)
      .Field("ItemType", &SkinItem::ItemType)
      .Method("ButtonEvent_Click", &SkinItem::ButtonEvent_Click)
      .Method("ButtonEvent_Buy", &SkinItem::ButtonEvent_Buy);
}

// A snapshot of the config and the manager's state at the moment of the call. The default, with
// valid false, stands for a cell whose config or manager is missing.
struct SkinItem::Item {
  bool valid = false;
  std::string key;
  EUnlockType type = EUnlockType::None;
  int price = 0;
  bool owned = false;
  bool inUse = false;
};

namespace {
// A component is switched through its scene object, while a scene object is switched directly,
// hence the two overloads. Both ignore an empty reference.
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject().SetActive(on);
}
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}
}  // namespace

// The selection has no field of its own: the active state of the mark is the state, so a cell
// without a mark reads as not selected.
bool SkinItem::IsSelect() const { return Im_Select && Im_Select->gameObject().activeSelf(); }
void SkinItem::SetSelect(bool on) { Show(Im_Select, on); }
// True only while the lock is on show. An item on offer for diamonds or a video is not owned
// either, yet it gives false here once ShowOwnership has run.
bool SkinItem::IsLock() const { return Root_Lock && Root_Lock->activeSelf(); }

SkinItem::Item SkinItem::Describe() const {
  Item item;
  if (ItemType == EItemType::Skin) {
    const SkinConfig* skin = skinConfig.get();
    SkinManager* skins = SkinManager::Instance();
    // The early return leaves valid false. Where valid is true the manager existed, which
    // ButtonEvent_Click relies on.
    if (!skin || !skins) return item;
    // The values stand in the order of Item's fields, so a new or moved field there needs the same
    // change here and in the vehicle branch.
    item = {true, skin->Key(), skin->skinType, skin->Price, skins->CheckSkinOwn(skin->Key()),
            skins->UseSkin() == skin->Key()};
  } else {
    const VehicleConfig* vehicle = vehicleConfig.get();
    VehicleManager* vehicles = VehicleManager::Instance();
    if (!vehicle || !vehicles) return item;
    item = {true, vehicle->Key(), vehicle->skinType, vehicle->Price, vehicles->CheckOwn(vehicle->Key()),
            vehicles->UseKey() == vehicle->Key()};
  }
  return item;
}

void SkinItem::ShowOwnership() {
  const Item item = Describe();
  if (item.owned) {
    if (item.inUse) {
      // The cell sets its own mark first, so the mark shows even when there is no wardrobe
      // instance to tell.
      SetSelect(true);
      if (UISkin* wardrobe = UISkin::Instance()) {
        if (ItemType == EItemType::Vehicle)
          wardrobe->SetVehicleSelect(this);
        else
          wardrobe->SetSkinSelect(this);
      }
    }
    Show(Btn_Buy, false);
    Show(Btn_Video, false);
    Show(Root_Lock, false);
  } else {
    // At most one of the three parts is shown: buy for Money, video for Video, and the lock for
    // every other type. An item that could not be described has type None and so gets the lock.
    Show(Btn_Buy, item.type == EUnlockType::Money);
    Show(Btn_Video, item.type == EUnlockType::Video);
    Show(Root_Lock, item.type != EUnlockType::Money && item.type != EUnlockType::Video);
  }
}

void SkinItem::Init(SkinConfig* skin) {
  gameObject().SetActive(true);
  // The kind and the config must be set before ShowOwnership runs, because Describe picks its
  // branch by the kind and reads the config from the field. A null config is stored too, which
  // makes later taps find no valid item.
  ItemType = EItemType::Skin;
  skinConfig = skin;
  if (!skin) return;
  if (Im_BG) Im_BG->SetSprite(skin->Advanced ? Sp_SpecialBG.get() : Sp_NormalBG.get());
  if (Im_Icon) Im_Icon->SetSprite(engine::SpriteLibrary::Load(skin->Icon()));
  if (Label_LockInfo) Label_LockInfo->SetText(skin->LockInfo ? skin->LockInfo->GetTranslation() : std::string());
  if (Label_Price) Label_Price->SetText(std::to_string(skin->Price));
  if (skin->Advanced) {
    Show(Root_Light, true);
    if (engine::SceneObject* star = engine::InstantiateTemplate("UI/Unit/SkinStar", &transform())) {
      star->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
      // Sibling indexes start at 0, so the star becomes the cell's fourth child.
      star->transform().SetSiblingIndex(3);
    }
  }
  ShowOwnership();
}

void SkinItem::Init(VehicleConfig* vehicle) {
  gameObject().SetActive(true);
  ItemType = EItemType::Vehicle;
  vehicleConfig = vehicle;
  if (!vehicle) return;
  // Vehicles use the normal background here; the special one, the light and the star belong to
  // advanced skins.
  if (Im_BG) Im_BG->SetSprite(Sp_NormalBG.get());
  if (Im_Icon) Im_Icon->SetSprite(engine::SpriteLibrary::Load(vehicle->Icon()));
  if (Label_LockInfo)
    Label_LockInfo->SetText(vehicle->LockInfo ? vehicle->LockInfo->GetTranslation() : std::string());
  if (Label_Price) Label_Price->SetText(std::to_string(vehicle->Price));
  ShowOwnership();
}

void SkinItem::ButtonEvent_Click() {
  const Item item = Describe();
  // A tap on the item in use, or on a cell with no valid item, gives only the sound and the
  // vibration.
  if (item.valid && !item.inUse) {
    const bool skin = ItemType == EItemType::Skin;
    if (item.owned) {
      if (skin) {
        // The manager is used without a null test because a valid item means Describe has just
        // found it.
        SkinManager::Instance()->SetUseSkin(item.key);
      } else {
        VehicleManager::Instance()->SetUse(item.key);
      }
      if (UISkin* wardrobe = UISkin::Instance()) {
        if (skin)
          wardrobe->SetSkinSelect(this);
        else
          wardrobe->SetVehicleSelect(this);
      }
    } else if (skin) {
      // Trying an item on does not move the wardrobe's highlight; only the owned branch does that.
      SkinManager::Instance()->SetUseSkinNoSave(item.key);
    } else {
      VehicleManager::Instance()->SetUseNoSave(item.key);
    }
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

// Static and fed by values alone, so a reward can be granted without a cell. The item is added
// before it is put to use, so it is already owned when it becomes the one worn.
void SkinItem::Obtain(EItemType kind, const std::string& key) {
  const bool skin = kind == EItemType::Skin;
  if (skin) {
    if (SkinManager* skins = SkinManager::Instance()) {
      skins->AddSkin(key);
      skins->SetUseSkin(key);
    }
  } else if (VehicleManager* vehicles = VehicleManager::Instance()) {
    vehicles->AddVehicle(key);
    vehicles->SetUse(key);
  }
  QuillfenHelper::Track("character", {skin ? 2 : 3, key});
}

void SkinItem::Highlight() {
  if (UISkin* wardrobe = UISkin::Instance()) {
    if (ItemType == EItemType::Skin)
      wardrobe->SetSkinSelect(this);
    else
      wardrobe->SetVehicleSelect(this);
  }
}

// Adds the item, wears it for good and moves the tab's highlight here.
void SkinItem::Obtained() {
  const Item item = Describe();
  if (!item.valid) return;
  // The item is obtained before the highlight moves, so the wardrobe is told about a cell whose
  // item is already in use.
  Obtain(ItemType, item.key);
  Highlight();
}

void SkinItem::ButtonEvent_Buy() {
  const Item item = Describe();
  // An item already owned is never paid for again.
  if (item.valid && !item.owned) {
    const bool skin = ItemType == EItemType::Skin;
    // A balance equal to the price is enough: 100 diamonds buy an item priced 100. With fewer, the
    // video branch does not match either, so nothing is spent and only the sound and vibration
    // follow.
    if (item.type == EUnlockType::Money && GameData::GetDiamond() >= item.price) {
      Show(Btn_Buy, false);
      // The batch lives until the end of this block, so the payment and Obtained both fall inside
      // it. Narrowing its scope would split them.
      engine::Prefs::Batch purchase;  // the price and what it buys are saved together
      // The argument is a change, not a new total: with 300 diamonds and a price of 120, passing
      // -120 leaves 180.
      GameData::SetDiamond(-item.price, std::nullopt, true);
      Obtained();
      // Sent after the payment, so the last value is the balance that remains.
      QuillfenHelper::Track("useDiamond", {item.price, skin ? 8 : 9, GameData::GetDiamond()});
    } else if (item.type == EUnlockType::Video) {
      const auto placement = skin ? AdsManager::ERewardVideoType::RoleUnlock : AdsManager::ERewardVideoType::VehicleUnlock;
      // The kind and key are copied so that the reward grants the item chosen at the tap, even if
      // the cell has been given another one by the time the video ends.
      const EItemType kind = ItemType;
      const std::string key = item.key;
      AdsManager::ShowRewardedVideo(placement, nullptr,
                                    AdsManager::Reward([kind, key](bool) { Obtain(kind, key); }, engine::Ref<SkinItem>(this),
                                                       [](SkinItem& cell, bool) {
                                                         // This part only touches the display and gets the
                                                         // cell through the reference; the grant above does
                                                         // not depend on it.
                                                         Show(cell.Btn_Video, false);
                                                         cell.Highlight();
                                                       }));
    }
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}
