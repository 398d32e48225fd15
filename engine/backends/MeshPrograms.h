#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>

#include "engine/backends/GlProgram.h"

namespace engine::backends {

// What one mesh draw needs of the mesh shader; every other part is left out of its program.
struct MeshVariant {
  bool lit = true;
  bool normals = true;  // the mesh has normals (else flat shading from screen derivatives)
  int lights = 0;       // point and spot lights, 0..shaders::kMaxLights
  int fog = 0;          // 0 none, 1 linear, 2 exponential, 3 exponential squared
  bool textured = true;
  bool outline = false;  // the silhouette pushed out (outline rings)
  // Lit at the corners: for faceted meshes (GpuCache::GpuMesh::faceted) under no point or spot
  // light; only with lit and normals.
  bool vertexLit = false;

  static constexpr int kCount = 2 * 2 * 5 * 4 * 2 * 2 * 2;
  // A dense number in 0..kCount-1, and back.
  int Index() const;
  static MeshVariant FromIndex(int index);
  // The #define lines the shader texts read.
  std::string Defines() const;
  // A short name for traces: "lit L2 fog1 tex", "unlit flat ring".
  std::string Label() const;
  bool operator==(const MeshVariant&) const = default;
};

// The mesh shader's programs, one per variant, built on first use and kept: a scene uses few.
class MeshPrograms {
 public:
  // Uniform locations of one program (-1 where the variant leaves the uniform out).
  struct Uniforms {
    GLint model, viewProj, normalMatrix, shell, shellOffset, outline, viewport;
    GLint color, emission, flash, texture, cameraPosition, lightDirection, lightColor, ambient;
    GLint lightPosition, lightTint, spotDirection, fogColor, fogParams;
  };
  struct Program {
    GlProgram gl;
    Uniforms u{};
    uint64_t pass = 0;    // the camera pass whose uniforms it holds
    uint32_t lights = 0;  // which of the pass's point and spot lights it holds
  };

  explicit MeshPrograms(GlProgram::Dialect dialect = GlProgram::Dialect::Gl33) : dialect_(dialect) {}
  // Null when the variant does not build (error() says why; it is not tried again).
  Program* Get(const MeshVariant& v);
  // Whether the variant's program is built already (no compile on its next draw).
  bool Built(const MeshVariant& v) const;
  int builtCount() const;
  const std::string& error() const { return error_; }
  GlProgram::Dialect dialect() const { return dialect_; }

 private:
  GlProgram::Dialect dialect_;
  std::array<std::unique_ptr<Program>, MeshVariant::kCount> programs_{};
  std::array<bool, MeshVariant::kCount> failed_{};
  std::string error_;
};

}  // namespace engine::backends
