#pragma once
// An attachment that shows one atlas region, placed relative to its bone.
#include <memory>

#include "engine/anim/Attachment.h"
#include "engine/anim/AtlasRegion.h"
#include "engine/core/Color.h"

namespace engine {

class RegionAttachment : public Attachment {
 public:
  explicit RegionAttachment(std::string name) : Attachment(std::move(name)) {}

  // Named after the region, sized by it at `scale`, rotation 0.
  static std::shared_ptr<RegionAttachment> FromRegion(std::shared_ptr<const AtlasRegion> region, float scale = 1.0f);

  std::shared_ptr<Attachment> Copy() const override;
  // A copy showing `region` instead, keeping name, placement and colour; with
  // `useOriginalRegionSize` its size becomes the new region's full size at `scale`.
  std::shared_ptr<RegionAttachment> GetRemappedClone(std::shared_ptr<const AtlasRegion> region,
                                                     bool useOriginalRegionSize = true, float scale = 1.0f) const;

  std::shared_ptr<const AtlasRegion> region;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color = Color::white;
};

}  // namespace engine
