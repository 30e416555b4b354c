/*
 * Maps paths to builder functions and turns them into atlases on load. Register stores the
 * builder, and LoadAtlas runs it on an empty Atlas, which it fills through AddRegion. Regions are
 * shared and immutable, so holders can outlive the atlas.
 */
#include "engine/anim/Atlas.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::function<void(Atlas&)>>& Builders() {
  static std::map<std::string, std::function<void(Atlas&)>> b;
  return b;
}

std::unique_ptr<Asset> LoadAtlas(const std::string& path) {
  auto it = Builders().find(path);
  // An unregistered path gives null.
  if (it == Builders().end()) return nullptr;
  auto a = std::make_unique<Atlas>();
  a->SetIdentity(path);
  it->second(*a);
  return a;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<Atlas>(&LoadAtlas);
  return true;
}();
}  // namespace

Atlas::~Atlas() = default;

void Atlas::Register(const std::string& path, std::function<void(Atlas&)> build) {
  (void)g_loaderRegistered;
  Builders()[path] = std::move(build);
}

std::shared_ptr<const AtlasRegion> Atlas::AddRegion(AtlasRegion region) {
  auto r = std::make_shared<const AtlasRegion>(std::move(region));
  regions_.push_back(r);
  return r;
}

std::shared_ptr<const AtlasRegion> Atlas::AddRegion(const std::string& name, int x, int y, int width, int height,
                                                    int pageWidth, int pageHeight, const std::string& page) {
  AtlasRegion r;
  r.name = name;
  r.page = page;
  r.x = x;
  r.y = y;
  r.width = width;
  r.height = height;
  // With x 64 and width 32 on a 256-pixel page, u is 0.25 and u2 is 0.375. Without a positive page
  // size the default 0..1 coordinates stay, which also avoids dividing by zero.
  if (pageWidth > 0 && pageHeight > 0) {
    r.u = static_cast<float>(x) / pageWidth;
    r.v = static_cast<float>(y) / pageHeight;
    r.u2 = static_cast<float>(x + width) / pageWidth;
    r.v2 = static_cast<float>(y + height) / pageHeight;
  }
  return AddRegion(std::move(r));
}

// Searches from the newest region back, so the latest of several with one name is found.
std::shared_ptr<const AtlasRegion> Atlas::FindRegion(std::string_view name) const {
  for (auto it = regions_.rbegin(); it != regions_.rend(); ++it)
    if ((*it)->name == name) return *it;
  return nullptr;
}

}  // namespace engine
