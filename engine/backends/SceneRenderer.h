#pragma once

#include <memory>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/GlProgram.h"
#include "engine/backends/GpuCache.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleRenderer;
}  // namespace engine

namespace engine::backends {

// Draws the 3D world of the running runtime: every camera by depth (the first clears to its
// sky or background colour), meshes with their materials' colours and textures under the first
// directional light plus the ambient colour, particles as camera-facing quads, and outlines of
// the outline highlighters around their renderers. Unlit when the shader name says "Unlit".
class SceneRenderer {
 public:
  SceneRenderer(GpuCache& cache, GlProgram& mesh, GlProgram& flat);
  void Draw(int width, int height);
  // The frame's counts (bench and logs).
  int drawnMeshes() const { return drawnMeshes_; }
  int drawnParticles() const { return drawnParticles_; }

 private:
  void DrawCamera(const Camera& camera, bool first, int width, int height);
  void DrawSky(const Camera& camera, bool first);
  void DrawMesh(MeshRenderer& r, const Matrix4& viewProj, float outline, const Color* outlineColor);
  void DrawParticles(ParticleRenderer& r, const Camera& camera, const Matrix4& viewProj);

  GpuCache& cache_;
  GlProgram& mesh_;
  GlProgram& flat_;
  FlatBatch batch_;
  std::shared_ptr<Texture> dot_;  // soft round particle
  int drawnMeshes_ = 0;
  int drawnParticles_ = 0;
};

}  // namespace engine::backends
