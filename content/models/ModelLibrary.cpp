/*
 * Keeps one palette texture, one material and a cache of finished meshes for the models. Mesh
 * looks a key up and, when it is new, runs the design on a builder that asks Swatch for the texel
 * of each colour. Swatch and the accessors reach the shared state through State, which creates it
 * on first use.
 */
#include "content/models/ModelLibrary.h"

#include <cmath>
#include <map>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace {

struct Library {
  engine::Ref<engine::Texture2D> palette;
  engine::Ref<engine::Material> material;
  // Its size is also the index of the next free texel, so entries must not be removed singly: a
  // later colour would overwrite a texel in use.
  std::map<std::uint32_t, engine::Vector2> swatches;
  std::map<std::string, std::shared_ptr<const engine::Mesh>> meshes;
};

PerRun<Library> library;

// Packs the bytes as 0xRRGGBBAA. The casts come first because 255 << 24 does not fit a signed int.
std::uint32_t Key(const engine::Color32& c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

Library& State() {
  Library& lib = *library;
  if (!lib.palette || !lib.material) {
    // Swatches and meshes go too, since their coordinates belong to the old palette.
    lib = Library();
    engine::Texture2D* t = engine::Texture2D::Create(ModelLibrary::kPaletteSize, ModelLibrary::kPaletteSize,
                                                     engine::TextureFormat::RGBA32, "ModelPalette");
    // One texel per colour: sampling must never blend neighbours.
    t->filterMode = engine::FilterMode::Point;
    t->wrapMode = engine::TextureWrapMode::Clamp;
    t->SetPixels(std::vector<engine::Color>(ModelLibrary::kPaletteSize * ModelLibrary::kPaletteSize, engine::Color::white));
    t->Apply();
    engine::Material* m = engine::Material::Create("Default", "ModelPalette");
    m->SetColor("_Color", engine::Color::white);
    m->SetMainTexture(t);
    lib.palette = engine::Ref<engine::Texture2D>(t);
    lib.material = engine::Ref<engine::Material>(m);
  }
  return lib;
}

}  // namespace

engine::Material* ModelLibrary::Material() { return State().material.get(); }

engine::Texture2D* ModelLibrary::Palette() { return State().palette.get(); }

engine::Vector2 ModelLibrary::Swatch(const engine::Color& color) {
  Library& lib = State();
  const engine::Color32 c(color);
  auto it = lib.swatches.find(Key(c));
  if (it != lib.swatches.end()) return it->second;
  const int n = static_cast<int>(lib.swatches.size());
  if (n >= kPaletteSize * kPaletteSize) {
    engine::Log::Warning("The model palette is full; a colour falls back to white");
    return engine::Vector2(0.5f / kPaletteSize, 0.5f / kPaletteSize);
  }
  // Texels fill row by row, and the added half aims at a texel's centre. In a palette 32 wide,
  // index 33 would be x = 1, y = 1.
  const int x = n % kPaletteSize, y = n / kPaletteSize;
  // Stores the rounded colour, the same one the key was made from.
  lib.palette->SetPixel(x, y, engine::Color(c));
  lib.palette->Apply();
  const engine::Vector2 uv((static_cast<float>(x) + 0.5f) / kPaletteSize, (static_cast<float>(y) + 0.5f) / kPaletteSize);
  lib.swatches.emplace(Key(c), uv);
  return uv;
}

std::shared_ptr<const engine::Mesh> ModelLibrary::Mesh(const std::string& key,
                                                       const std::function<void(MeshBuilder&)>& design,
                                                       const std::function<void(MeshBuilder&)>& shadow) {
  Library& lib = State();
  auto it = lib.meshes.find(key);
  // On a hit neither lambda runs, so one key must always mean one design.
  if (it != lib.meshes.end()) return it->second;
  MeshBuilder builder([](const engine::Color& c) { return Swatch(c); });
  if (design) design(builder);
  std::shared_ptr<const engine::Mesh> caster;
  if (shadow) {
    // Only its shape counts: no colours.
    MeshBuilder coarse(nullptr);
    // This builder has no swatch, so a shadow design should not call Paint.
    shadow(coarse);
    caster = coarse.Build();
  }
  auto mesh = builder.Build(caster);
  lib.meshes.emplace(key, mesh);
  return mesh;
}
