/*
 * Keeps a renderer's materials and its optional overrides. The shared calls use the list as it
 * stands, while the first call to materials() replaces each entry with an instance that OnDestroy
 * later unloads.
 */
#include "engine/render/Renderer.h"

namespace engine {

NZ_DEFINE_ABSTRACT_COMPONENT(Renderer) {
  t.Field("m_Materials", &Renderer::m_Materials)
      .Field("m_SortingOrder", &Renderer::m_SortingOrder)
      .Field("m_SortingLayerName", &Renderer::m_SortingLayerName);
}

Renderer::~Renderer() = default;

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // An empty block frees the storage, which also turns HasPropertyBlock false.
  if (block.isEmpty())
    block_.reset();
  else if (block_)
    *block_ = block;
  else
    block_ = std::make_unique<MaterialPropertyBlock>(block);
}

const MaterialPropertyBlock& Renderer::propertyBlock() const {
  // One empty block serves all renderers without overrides, so a reference can be returned without
  // allocating.
  static const MaterialPropertyBlock kNone;
  return block_ ? *block_ : kNone;
}

Material* Renderer::sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0].get(); }

void Renderer::SetSharedMaterial(Material* material) {
  if (m_Materials.empty())
    m_Materials.emplace_back(material);
  else
    m_Materials[0] = material;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (auto& m : m_Materials) out.push_back(m.get());
  return out;
}

std::vector<Material*> Renderer::materials() {
  if (!instanced_) {
    for (auto& m : m_Materials) {
      if (Material* shared = m.get()) {
        Material* inst = Material::CreateInstance(*shared);
        ownInstances_.emplace_back(inst);
        // The instance takes the slot itself, so sharedMaterial() returns it too from now on.
        m = inst;
      }
    }
    instanced_ = true;
  }
  return sharedMaterials();
}

Material* Renderer::material() {
  auto all = materials();
  return all.empty() ? nullptr : all[0];
}

void Renderer::OnDestroy() {
  // An instance that is already gone reads as null and is skipped.
  for (auto& m : ownInstances_)
    if (Material* inst = m.get()) Resources::UnloadAsset(inst);
  ownInstances_.clear();
}

}  // namespace engine
