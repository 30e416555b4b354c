/*
 * Finds a texture's size by looking up its runtime type in a table of query functions.
 */
#include "engine/render/TextureSize.h"

#include <map>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Built on first use, so other files can register during static initialisation in whatever order
// they start.
std::map<std::type_index, TextureSize::Query>& Queries() {
  static std::map<std::type_index, TextureSize::Query> q = [] {
    std::map<std::type_index, TextureSize::Query> m;
    m[std::type_index(typeid(RenderTexture))] = [](const Object& o) {
      auto& t = static_cast<const RenderTexture&>(o);
      return Vector2(static_cast<float>(t.width()), static_cast<float>(t.height()));
    };
    return m;
  }();
  return q;
}
}  // namespace

std::optional<Vector2> TextureSize::Of(const Object* texture) {
  if (!texture) return std::nullopt;
  // The match is on the exact runtime type: a class derived from a registered one needs its own
  // entry.
  auto it = Queries().find(std::type_index(typeid(*texture)));
  if (it == Queries().end()) return std::nullopt;
  return it->second(*texture);
}

void TextureSize::Register(std::type_index type, Query query) { Queries()[type] = std::move(query); }

}  // namespace engine
