/*
 * Swaps the attachments in a skeleton's slots for the regions of a skin atlas. A skin change loads
 * the atlas into currentAtlasAsset and dresses the renderer if it is valid; a rebuild dresses it
 * again from the atlas already held. List_ColorSlots carries the handled slots from one pass to
 * the next, while List_LastSlots is filled and emptied within a pass to find the slots the new
 * atlas leaves out.
 */
#include "state/SkeletonAutoAttach.h"

#include <algorithm>

#include "engine/anim/Atlas.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Slot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "state/SkinManager.h"

NZ_DEFINE_COMPONENT(SkeletonAutoAttach) {
  t.Field("autoUpdate", &SkeletonAutoAttach::autoUpdate)
      .Field("forceSetSkin", &SkeletonAutoAttach::forceSetSkin)
      .Field("inheritProperties", &SkeletonAutoAttach::inheritProperties)
      .Method("OnSkinChange", &SkeletonAutoAttach::OnSkinChange)
      .Method("TestForce", &SkeletonAutoAttach::TestForce);
}

namespace {
using SlotList = std::vector<std::shared_ptr<engine::Slot>>;

void Erase(SlotList& list, const std::shared_ptr<engine::Slot>& slot) {
  list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}
void AddOnce(SlotList& list, const std::shared_ptr<engine::Slot>& slot) {
  if (std::find(list.begin(), list.end(), slot) == list.end()) list.push_back(slot);
}

// The slot's current attachment showing `region` instead; a plain region attachment when it has
// none or it is not a region attachment.
std::shared_ptr<engine::Attachment> Pointed(const engine::Slot& slot, std::shared_ptr<const engine::AtlasRegion> region,
                                            float scale) {
  if (auto current = std::dynamic_pointer_cast<engine::RegionAttachment>(slot.attachment()))
    return current->GetRemappedClone(std::move(region), false, scale);
  return engine::RegionAttachment::FromRegion(std::move(region), scale);
}
}  // namespace

std::string SkeletonAutoAttach::AtlasPath(const std::string& skinKey) { return "Skin/" + skinKey + "_Atlas"; }

std::string SkeletonAutoAttach::SlotNameOf(const std::string& regionName) {
  const std::size_t cut = regionName.rfind('_');
  // "cloth01_head" gives "head". A name without "_" stands for itself, so the blank region looks
  // for a slot called "clothes000".
  return cut == std::string::npos ? regionName : regionName.substr(cut + 1);
}

bool SkeletonAutoAttach::FollowsSkins() const { return autoUpdate && SkinManager::Instance() && !forceSetSkin; }

void SkeletonAutoAttach::Start() {
  skeletonRenderer = GetComponent<engine::SkeletonRenderer>();
  // Subscribed before the first dressing: if the renderer is not valid yet, OnSkinChange() only
  // loads the atlas and a later rebuild puts it on.
  if (engine::SkeletonRenderer* r = skeletonRenderer.get())
    rebuilt_ = r->OnRebuild().Subscribe([this](engine::SkeletonRenderer& rebuilt) { UpdateRendererAttach(rebuilt); });
  OnSkinChange();
  // Decided once here; changing autoUpdate or forceSetSkin after Start() neither adds nor ends the
  // subscription.
  if (FollowsSkins()) skinChanged_ = SkinManager::Instance()->OnUseSkinChange.Subscribe([this] { OnSkinChange(); });
}

// Both callbacks capture `this`, so they must be dropped before the component goes, as the
// renderer or the skin manager may raise events after it.
void SkeletonAutoAttach::OnDestroy() {
  rebuilt_.Reset();
  skinChanged_.Reset();
}

void SkeletonAutoAttach::OnSkinChange() {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  // A forced skin wins over the worn one, but even then nothing happens without a SkinManager.
  const std::string key = forceSetSkin ? forceSetSkin->Key() : skins->UseSkin();
  currentAtlasAsset = engine::Resources::Load<engine::Atlas>(AtlasPath(key));
  engine::SkeletonRenderer* r = skeletonRenderer.get();
  if (r && r->valid()) UpdateRendererAttach(*r);
}

// Loads and shows the forced skin directly, without the SkinManager that OnSkinChange() requires.
void SkeletonAutoAttach::TestForce() {
  if (!forceSetSkin) return;
  currentAtlasAsset = engine::Resources::Load<engine::Atlas>(AtlasPath(forceSetSkin->Key()));
  engine::SkeletonRenderer* r = skeletonRenderer.get();
  if (r && r->valid()) UpdateRendererAttach(*r);
}

// Treats the slots named by the default atlas as already dressed, so that the first skin put on
// can blank those it does not cover. One matching region is enough to list a slot.
void SkeletonAutoAttach::InitDefaultSkinData(engine::SkeletonRenderer& renderer) {
  engine::Skeleton* skeleton = renderer.skeleton();
  if (!SkinManager::Instance() || !skeleton) return;
  engine::Atlas* atlas = engine::Resources::Load<engine::Atlas>(kDefaultAtlas);
  if (!atlas) return;
  for (const auto& slot : skeleton->slots())
    for (const auto& region : atlas->regions())
      if (SlotNameOf(region->name) == slot->name()) {
        AddOnce(List_ColorSlots, slot);
        break;
      }
}

void SkeletonAutoAttach::UpdateRendererAttach(engine::SkeletonRenderer& renderer) {
  if (List_ColorSlots.empty()) InitDefaultSkinData(renderer);
  engine::Atlas* atlas = currentAtlasAsset.get();
  engine::Skeleton* skeleton = renderer.skeleton();
  if (!atlas || !skeleton) return;
  // The slots handled so far start as candidates for blanking, and those the atlas names are
  // struck out in the loop. If "head" and "bag" were dressed and the new atlas names only "head",
  // "bag" is left over.
  for (const auto& slot : List_ColorSlots) AddOnce(List_LastSlots, slot);
  List_ColorSlots.clear();
  const float scale = skeleton->data().scale;
  std::shared_ptr<const engine::AtlasRegion> blank = atlas->FindRegion(kBlankRegion);
  for (const auto& region : atlas->regions()) {
    const std::string slotName = SlotNameOf(region->name);
    std::shared_ptr<engine::Slot> slot = skeleton->FindSlot(slotName);
    if (!slot) {
      // The blank region is a filler image and usually has no slot of its own, so its miss is not
      // logged.
      if (region->name != kBlankRegion) engine::Log::Error("No Slot: " + region->name + "===" + slotName);
      continue;
    }
    if (slot->attachment() && inheritProperties)
      slot->SetAttachment(Pointed(*slot, region, scale));
    else
      slot->SetAttachment(engine::RegionAttachment::FromRegion(region, scale));
    // Two regions can name one slot, as "a_head" and "b_head" do; the later one stays visible and
    // the slot is listed once.
    AddOnce(List_ColorSlots, slot);
    Erase(List_LastSlots, slot);
  }
  for (const auto& slot : List_LastSlots) {
    // An atlas without the blank region leaves these slots showing what they had.
    if (blank) slot->SetAttachment(Pointed(*slot, blank, scale));
    // Blanked slots stay listed, so the next pass considers them again and keeps them blank until
    // an atlas names them.
    AddOnce(List_ColorSlots, slot);
  }
  List_LastSlots.clear();
}
