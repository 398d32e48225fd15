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
// sky or background colour), meshes with their materials' colours, tints, emission, flash and
// textures under the first directional light, the nearest point and spot lights and the
// ambient colour, in the scene's fog; particles as camera-facing quads; outlines of the outline
// highlighters and outline shells of renderers whose properties ask for one. Unlit when the
// shader name says "Unlit".
class SceneRenderer {
 public:
  SceneRenderer(GpuCache& cache, GlProgram& mesh, GlProgram& flat);
  void Draw(int width, int height);
  // The frame's counts (bench and logs).
  // False when the running world has no mesh or particle renderer: only the background is drawn,
  // which needs no multisampling.
  static bool HasRenderers();
  int drawnMeshes() const { return drawnMeshes_; }
  int drawnParticles() const { return drawnParticles_; }

 private:
  void DrawCamera(const Camera& camera, bool first, int width, int height);
  void DrawSky(const Camera& camera, bool first);
  // How one mesh is drawn: as it is, or flat in one colour (outline rings and shells).
  struct Pass {
    float outline = 0;
    bool flat = false;
    Color color = Color::White();
    Vector3 shell{1, 1, 1};
    Vector3 shellOffset{0, 0, 0};
  };
  void SetLights(const Vector3& eye);
  void SetFog();
  void DrawMesh(MeshRenderer& r, const Pass& pass);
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
