#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine::backends {

class GlProgram;

struct FlatVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

// Triangles for the flat shader, gathered and drawn in one buffer upload: consecutive
// triangles with the same texture and mask mode share one draw call. Under the usual
// alpha blending, triangles whose corners are all fully transparent are left out (they
// change no pixel).
class FlatBatch {
 public:
  FlatBatch();
  ~FlatBatch();
  FlatBatch(const FlatBatch&) = delete;
  FlatBatch& operator=(const FlatBatch&) = delete;

  void Begin() {
    vertices_.clear();
    runs_.clear();
  }
  // Starts (or continues) a run with this texture; returns the index of the next vertex.
  uint32_t Use(GLuint texture, bool mask = false);
  void Vertex(const Vector3& p, const Color& c, const Vector2& uv);
  // A quad of corners a, b, c, d (in order round the edge) with uvs ua..ud.
  void Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]);
  // Draws what was gathered with the program bound and its uMvp set.
  void Draw(const GlProgram& program);
  bool empty() const { return vertices_.empty(); }
  size_t drawCalls() const { return runs_.size(); }
  // Vertices the last Draw sent to the driver.
  size_t drawnVertices() const { return vertices_.size(); }

 private:
  // Whether the bound blending leaves a pixel as it was where the source alpha is 0.
  static bool ClearDrawsNothing();
  void DropClearTriangles();

  struct Run {
    GLuint texture;
    bool mask;
    GLsizei first, count;
  };
  std::vector<FlatVertex> vertices_;
  std::vector<Run> runs_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::backends
