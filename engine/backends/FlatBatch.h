#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/backends/FlatList.h"
#include "engine/core/Math.h"

namespace engine::backends {

class GlProgram;

// Draws a flat list's runs as they stand in one buffer upload, one draw call for each stretch of
// triangles with the same picture and state. Under the usual alpha blending, triangles whose
// corners are all fully transparent are left out (they change no pixel), and solid triangles of a
// run marked opaque are drawn with blending off: the same pixels, but a software driver then
// neither reads what lies beneath nor keeps what an opaque full tile covers.
class FlatBatch {
 public:
  FlatBatch();
  ~FlatBatch();
  FlatBatch(const FlatBatch&) = delete;
  FlatBatch& operator=(const FlatBatch&) = delete;

  using PixelRect = engine::backends::PixelRect;
  void Begin() { list_.Begin(); }
  // Starts (or continues) a run with this picture and state (see FlatList::Run).
  void Use(GLuint texture, bool mask = false, bool opaque = false, bool uniform = false) {
    list_.Use(texture, mask, opaque, uniform);
  }
  void Vertex(const Vector3& p, const Color& c, const Vector2& uv) { list_.Vertex(p, c, uv); }
  void Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]) { list_.Quad(p, c, uv); }
  FlatList& list() { return list_; }
  bool empty() const { return list_.runs.empty(); }
  // Draws the list with the program bound and its uMvp set.
  void Draw(const GlProgram& program);
  // Draw calls the last Draw made.
  size_t drawCalls() const { return calls_.size(); }
  // Vertices of the last Draw drawn with blending off.
  size_t unblendedVertices() const { return unblended_; }
  // The summed area of the triangles the last Draw sent, in the units of the positions (pixels
  // under a pixel projection): the fill a software driver pays for, overdraw included.
  double drawnArea() const { return area_; }
  // Vertices the last Draw sent to the driver.
  size_t drawnVertices() const { return upload_.size(); }

  // Every draw call of the last Draw: what it drew and the pixels it covered, to find where a
  // frame's fill goes.
  struct DrawnCall {
    GLuint texture;
    bool mask, blended;
    size_t vertices;
    double area;
  };
  const std::vector<DrawnCall>& calls() const { return calls_; }

 private:
  // Whether the bound blending leaves a pixel as it was where the source alpha is 0.
  static bool ClearDrawsNothing();
  FlatList list_;
  std::vector<FlatVertex> upload_;
  std::vector<DrawnCall> calls_;
  size_t unblended_ = 0;
  double area_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::backends
