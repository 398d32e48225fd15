#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

// A shader name and the named inputs it reads. A material has a property when it was given one
// (content builds each material with the properties its shader reads), so HasProperty answers
// "does this shader understand the name". Materials are shared by reference; a renderer that
// changes its own copy asks for an instance (MeshRenderer::material()).
class Material {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(std::string_view shader, std::string_view name = "Material") : name_(name), shader_(shader) {}

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string_view shader) { shader_ = shader; }

  bool HasProperty(std::string_view name) const { return properties_.Has(name); }
  void SetColor(std::string_view name, const Color& c) { properties_.SetColor(name, c); }
  void SetFloat(std::string_view name, float f) { properties_.SetFloat(name, f); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { properties_.SetTexture(name, std::move(t)); }
  void SetVector(std::string_view name, const Vector4& v) { properties_.SetVector(name, v); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }

  // The "_Color" and "_MainTex" properties.
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& c) { SetColor(kColor, c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTexture, std::move(t)); }

  const MaterialProperties& properties() const { return properties_; }
  MaterialProperties& properties() { return properties_; }
  int renderQueue = 2000;

  // A copy named "<name> (Instance)", marked as an instance.
  std::shared_ptr<Material> Instantiate() const;
  bool isInstance() const { return isInstance_; }

 private:
  std::string name_ = "Material";
  std::string shader_ = "Standard";
  MaterialProperties properties_;
  bool isInstance_ = false;
};

// Per-renderer overrides of material properties, applied over the shared material without
// changing or copying it.
class PropertyBlock : public MaterialProperties {};

}  // namespace engine
