/*
 * Keeps values of four types in one map ordered by name, written through Set and read through
 * Find. Each typed getter asks the variant for its own type, so a missing name and a value of
 * another type both end as a null pointer and give the default. Reading does not add an entry.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

void MaterialProperties::Set(std::string_view name, Value v) {
  // The map compares without converting the key, so a string is built only for a new name.
  auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), std::move(v));
  else
    it->second = std::move(v);
}

// The pointer leads into the map and holds only until that entry is removed.
const MaterialProperties::Value* MaterialProperties::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

Color MaterialProperties::GetColor(std::string_view name) const {
  const Value* v = Find(name);
  const Color* c = v ? std::get_if<Color>(v) : nullptr;
  return c ? *c : Color::Clear();
}

float MaterialProperties::GetFloat(std::string_view name) const {
  const Value* v = Find(name);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : 0.0f;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const {
  const Value* v = Find(name);
  const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
  return t ? *t : nullptr;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
  const Value* v = Find(name);
  const Vector4* p = v ? std::get_if<Vector4>(v) : nullptr;
  return p ? *p : Vector4(0);
}

PropertyType MaterialProperties::TypeOf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return PropertyType::None;
  // The numbers are positions in Value's list of types, so a change to that order must be made
  // here too.
  switch (v->index()) {
    case 0:
      return PropertyType::Color;
    case 1:
      return PropertyType::Float;
    case 2:
      return PropertyType::Texture;
    default:
      return PropertyType::Vector;
  }
}

bool MaterialProperties::Remove(std::string_view name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

std::vector<std::string> MaterialProperties::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, value] : values_) out.push_back(name);
  return out;
}

}  // namespace engine
