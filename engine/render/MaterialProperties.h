#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class PropertyType { None, Color, Float, Texture, Vector };

// Named shader inputs: colours, floats, textures and 4-vectors. Setting a name of another type
// replaces it. Reading a missing name (or one of another type) gives the type's zero: clear
// black, 0, no texture, the zero vector.
class MaterialProperties {
 public:
  using Value = std::variant<Color, float, std::shared_ptr<Texture>, Vector4>;

  void SetColor(std::string_view name, const Color& c) { Set(name, c); }
  void SetFloat(std::string_view name, float f) { Set(name, f); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }
  void SetVector(std::string_view name, const Vector4& v) { Set(name, v); }

  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;

  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  PropertyType TypeOf(std::string_view name) const;
  bool Remove(std::string_view name);
  void Clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }
  size_t size() const { return values_.size(); }
  // Names in order.
  std::vector<std::string> Names() const;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  bool operator==(const MaterialProperties&) const = default;

 private:
  void Set(std::string_view name, Value v);
  const Value* Find(std::string_view name) const;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
