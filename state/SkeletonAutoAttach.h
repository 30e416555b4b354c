#pragma once
// Dresses a skeletal character in a skin: the slots named by the skin atlas's regions show those
// regions, slots the previous skin dressed and this one does not get the blank image. It follows
// the worn skin unless a skin is forced, and dresses again whenever the renderer rebuilds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "state/SkinConfig.h"

namespace engine {
class Atlas;
class SkeletonRenderer;
class Slot;
}  // namespace engine

class SkeletonAutoAttach : public engine::Behaviour {
  NZ_COMPONENT(SkeletonAutoAttach, engine::Behaviour)

 public:
  static constexpr const char* kDefaultAtlas = "Skin/cloth01_Atlas";
  static constexpr const char* kBlankRegion = "clothes000";

  bool autoUpdate = true;
  engine::Ref<SkinConfig> forceSetSkin;
  bool inheritProperties = true;
  std::vector<std::shared_ptr<engine::Slot>> List_ColorSlots;
  std::vector<std::shared_ptr<engine::Slot>> List_LastSlots;
  engine::Ref<engine::SkeletonRenderer> skeletonRenderer;
  engine::Ref<engine::Atlas> currentAtlasAsset;

  // "Skin/" + key + "_Atlas".
  static std::string AtlasPath(const std::string& skinKey);
  // The slot a region dresses: the text after the region name's last "_", else the whole name.
  static std::string SlotNameOf(const std::string& regionName);

  void OnSkinChange();
  void UpdateRendererAttach(engine::SkeletonRenderer& renderer);
  void TestForce();

  void Start() override;
  void OnDestroy() override;

 private:
  void InitDefaultSkinData(engine::SkeletonRenderer& renderer);
  bool FollowsSkins() const;
  engine::Subscription rebuilt_, skinChanged_;
};
