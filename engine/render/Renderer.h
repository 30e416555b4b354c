#pragma once
// Base of the components a window renderer draws (meshes, sprites, particles, skeletons): the
// materials, a property block of per-object overrides, and the sorting order among renderers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
  NZ_COMPONENT(Renderer, Component)

 public:
  ~Renderer() override;

  // Declared fields.
  std::vector<Ref<Material>> m_Materials;
  int m_SortingOrder = 0;
  std::string m_SortingLayerName = "Default";

  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  const std::string& sortingLayerName() const { return m_SortingLayerName; }
  void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }

  // The first material as shared with other renderers.
  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  // The first material as an instance of this renderer's own (made on first use; changing it
  // leaves other renderers alone). Null without any material.
  Material* material();
  std::vector<Material*> materials();

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock(); }
  const MaterialPropertyBlock& propertyBlock() const;
  bool HasPropertyBlock() const { return block_ != nullptr; }

  void OnDestroy() override;

 private:
  // Held apart and only while it holds something: most renderers of a level never get one.
  std::unique_ptr<MaterialPropertyBlock> block_;
  std::vector<Ref<Material>> ownInstances_;
  bool instanced_ = false;
};

}  // namespace engine
