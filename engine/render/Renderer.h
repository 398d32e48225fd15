#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn with materials (meshes, particles). Holds one material per slot,
// shared by default; material()/materials() swap the slots for this renderer's own instances
// the first time they are asked for. A property block overrides material properties for this
// renderer only, without touching the shared material.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the original's materials (instances included) and makes its own instances
  // again when asked, so clones never write into each other's materials.
  Renderer(const Renderer& other);

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copies of its materials (made on first use).
  const std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> material();
  bool HasInstancedMaterials() const;

  // Replaces the block for every slot (materialIndex -1) or for one slot. An empty block removes.
  void SetPropertyBlock(const PropertyBlock& block, int materialIndex = -1);
  // Copies the block in force for the slot (the slot's own, else the whole renderer's).
  void GetPropertyBlock(PropertyBlock& out, int materialIndex = -1) const;
  bool HasPropertyBlock(int materialIndex = -1) const;

  // What the renderer draws with: the property block's value over the material's.
  Color ResolvedColor(std::string_view name, int materialIndex = 0) const;
  float ResolvedFloat(std::string_view name, int materialIndex = 0) const;
  std::shared_ptr<Texture> ResolvedTexture(std::string_view name, int materialIndex = 0) const;
  Vector4 ResolvedVector(std::string_view name, int materialIndex = 0) const;
  bool ResolvedHas(std::string_view name, int materialIndex = 0) const;

  // World-space box of what is drawn.
  virtual Bounds bounds() const;

  // Joins and leaves the world's draw list (RenderWorld).
  void OnEnabled() override;
  void OnDisabled() override;

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;

 private:
  const PropertyBlock* BlockFor(int materialIndex, std::string_view name) const;
  Material* MaterialAt(int materialIndex) const;

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot holds this renderer's own instance
  PropertyBlock block_;
  std::vector<PropertyBlock> slotBlocks_;
};

}  // namespace engine
