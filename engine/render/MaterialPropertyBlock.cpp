/*
 * Looks up shader values by name. An unset name reads as zero or null, so callers with another
 * default use FindVector or the Has methods.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture.h"

namespace engine {

// Setting null keeps the entry, so HasTexture still answers true.
void MaterialPropertyBlock::SetTexture(const std::string& name, Texture* texture) { textures_[name] = texture; }

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  auto it = floats_.find(std::string(name));
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  auto it = vectors_.find(std::string(name));
  return it == vectors_.end() ? Vector4() : it->second;
}

const Vector4* MaterialPropertyBlock::FindVector(std::string_view name) const {
  auto it = vectors_.find(std::string(name));
  // Points into the map: setting the name again changes the value seen through it.
  return it == vectors_.end() ? nullptr : &it->second;
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  auto it = textures_.find(std::string(name));
  return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
