#pragma once
// The shared look of the built models: one palette texture, one material that draws with it,
// and each model's mesh built once per run by its key. Every object showing the same model shares
// one mesh and the one material, so a renderer can batch them.
#include <functional>
#include <memory>
#include <string>

#include "content/models/MeshBuilder.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class ModelLibrary {
 public:
  static constexpr int kPaletteSize = 32;  // texels across: room for 1024 colours

  // The mesh built under `key`, designed by `design` the first time the key is asked for;
  // `shadow`, when given, designs the coarser shape it casts its shadow with.
  static std::shared_ptr<const engine::Mesh> Mesh(const std::string& key,
                                                  const std::function<void(MeshBuilder&)>& design,
                                                  const std::function<void(MeshBuilder&)>& shadow = {});
  static engine::Material* Material();
  static engine::Texture2D* Palette();
  // The texture coordinate of the colour's texel, added to the palette on first use.
  static engine::Vector2 Swatch(const engine::Color& color);
};
