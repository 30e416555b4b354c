/*
 * Builds region attachments from atlas regions, sharing the region while giving each attachment
 * its own size and placement.
 */
#include "engine/anim/RegionAttachment.h"

namespace engine {

std::shared_ptr<RegionAttachment> RegionAttachment::FromRegion(std::shared_ptr<const AtlasRegion> region, float scale) {
  // A null region gives an unnamed attachment of size 0.
  auto a = std::make_shared<RegionAttachment>(region ? region->name : std::string());
  if (region) {
    // Uses the size before stripping: 40 pixels cut from 64, at scale 0.5, gives 32.
    a->width = static_cast<float>(region->fullWidth()) * scale;
    a->height = static_cast<float>(region->fullHeight()) * scale;
  }
  a->region = std::move(region);
  return a;
}

std::shared_ptr<Attachment> RegionAttachment::Copy() const { return std::make_shared<RegionAttachment>(*this); }

std::shared_ptr<RegionAttachment> RegionAttachment::GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion,
                                                                     bool useOriginalRegionSize, float scale) const {
  auto a = std::make_shared<RegionAttachment>(*this);
  // A null region is accepted; the clone then shows none and keeps its old size.
  if (newRegion && useOriginalRegionSize) {
    a->width = static_cast<float>(newRegion->fullWidth()) * scale;
    a->height = static_cast<float>(newRegion->fullHeight()) * scale;
  }
  a->region = std::move(newRegion);
  return a;
}

}  // namespace engine
