/*
 * Holds a renderer's material slots and works out the values it draws with. materials_ and owned_
 * run in parallel, and each method that changes the slots keeps their lengths equal. A property is
 * looked up in the slot's block, then in the whole renderer's block, then in the slot's material.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// All slots start unowned, even those holding the original's instances. Until the copy asks for
// its own, it still shows changes the original makes to them.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      block_(other.block_),
      slotBlocks_(other.slotBlocks_) {}

// Property blocks stay: they belong to slot numbers, so a block set for slot 1 applies to whatever
// material now sits there.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    // Without this the next material() call would hand out the shared material itself, and writes
    // to it would reach other renderers.
    owned_[0] = false;
  }
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  // Owned slots are skipped, so later calls return the same instances with their changes intact.
  // Empty slots stay null and unowned.
  for (size_t i = 0; i < materials_.size(); ++i)
    if (!owned_[i] && materials_[i]) {
      materials_[i] = materials_[i]->Instantiate();
      owned_[i] = true;
    }
  return materials_;
}

// Instantiates slot 0 alone; the other slots stay shared.
std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  if (!owned_[0] && materials_[0]) {
    materials_[0] = materials_[0]->Instantiate();
    owned_[0] = true;
  }
  return materials_[0];
}

bool Renderer::HasInstancedMaterials() const {
  for (bool o : owned_)
    if (o) return true;
  return false;
}

void Renderer::SetPropertyBlock(const PropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) {
    block_ = block;
    return;
  }
  // Grows on demand: setting slot 2 first makes three entries, and the empty 0 and 1 defer to the
  // whole renderer's block.
  if (static_cast<size_t>(materialIndex) >= slotBlocks_.size())
    slotBlocks_.resize(static_cast<size_t>(materialIndex) + 1);
  slotBlocks_[static_cast<size_t>(materialIndex)] = block;
}

// Copies one block whole and merges nothing: a slot block with a single property hides the general
// block here, while BlockFor falls back property by property.
void Renderer::GetPropertyBlock(PropertyBlock& out, int materialIndex) const {
  if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < slotBlocks_.size() &&
      !slotBlocks_[static_cast<size_t>(materialIndex)].empty())
    out = slotBlocks_[static_cast<size_t>(materialIndex)];
  else
    out = block_;
}

bool Renderer::HasPropertyBlock(int materialIndex) const {
  if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < slotBlocks_.size() &&
      !slotBlocks_[static_cast<size_t>(materialIndex)].empty())
    return true;
  return !block_.empty();
}

// Null means that no block sets the name and the material decides. The pointer leads into this
// renderer's own storage, so it must not be kept across SetPropertyBlock, which may resize
// slotBlocks_.
const PropertyBlock* Renderer::BlockFor(int materialIndex, std::string_view name) const {
  if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < slotBlocks_.size() &&
      slotBlocks_[static_cast<size_t>(materialIndex)].Has(name))
    return &slotBlocks_[static_cast<size_t>(materialIndex)];
  return block_.Has(name) ? &block_ : nullptr;
}

// Null for an index out of range as well as for an empty slot, so one check in the Resolved
// methods covers both before they fall back to clear, zero or null.
Material* Renderer::MaterialAt(int materialIndex) const {
  if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= materials_.size()) return nullptr;
  return materials_[static_cast<size_t>(materialIndex)].get();
}

Color Renderer::ResolvedColor(std::string_view name, int i) const {
  if (const PropertyBlock* b = BlockFor(i, name)) return b->GetColor(name);
  const Material* m = MaterialAt(i);
  return m ? m->GetColor(name) : Color::Clear();
}

float Renderer::ResolvedFloat(std::string_view name, int i) const {
  if (const PropertyBlock* b = BlockFor(i, name)) return b->GetFloat(name);
  const Material* m = MaterialAt(i);
  return m ? m->GetFloat(name) : 0.0f;
}

std::shared_ptr<Texture> Renderer::ResolvedTexture(std::string_view name, int i) const {
  if (const PropertyBlock* b = BlockFor(i, name)) return b->GetTexture(name);
  const Material* m = MaterialAt(i);
  return m ? m->GetTexture(name) : nullptr;
}

Vector4 Renderer::ResolvedVector(std::string_view name, int i) const {
  if (const PropertyBlock* b = BlockFor(i, name)) return b->GetVector(name);
  const Material* m = MaterialAt(i);
  return m ? m->GetVector(name) : Vector4(0);
}

bool Renderer::ResolvedHas(std::string_view name, int i) const {
  if (BlockFor(i, name)) return true;
  const Material* m = MaterialAt(i);
  return m && m->HasProperty(name);
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3(0)); }

void Renderer::OnEnabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Add(this);
}
void Renderer::OnDisabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Remove(this);
}
}  // namespace engine
