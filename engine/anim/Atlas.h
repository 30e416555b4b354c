#pragma once
// A texture atlas: named regions on pages. Atlases are assets; one registered by path loads
// through Resources::Load<Atlas>(path).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AtlasRegion.h"
#include "engine/core/Resources.h"

namespace engine {

class Atlas : public Asset {
 public:
  Atlas() = default;
  ~Atlas() override;

  static void Register(const std::string& path, std::function<void(Atlas&)> build);

  // Adds a region (a later region of the same name replaces it for lookups).
  std::shared_ptr<const AtlasRegion> AddRegion(AtlasRegion region);
  // Shortcut: a region of `width` x `height` pixels at (x, y) on a page of the given size.
  std::shared_ptr<const AtlasRegion> AddRegion(const std::string& name, int x, int y, int width, int height,
                                               int pageWidth, int pageHeight, const std::string& page = "");
  std::shared_ptr<const AtlasRegion> FindRegion(std::string_view name) const;
  // In the order they were added.
  const std::vector<std::shared_ptr<const AtlasRegion>>& regions() const { return regions_; }

 private:
  std::vector<std::shared_ptr<const AtlasRegion>> regions_;
};

}  // namespace engine
