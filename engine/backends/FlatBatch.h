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
// change no pixel), and triangles of an opaque texture solid at every corner are drawn with
// blending off: the same pixels, but a software driver then neither reads what lies beneath
// nor keeps what an opaque full tile covers.
class FlatBatch {
 public:
  FlatBatch();
  ~FlatBatch();
  FlatBatch(const FlatBatch&) = delete;
  FlatBatch& operator=(const FlatBatch&) = delete;

  void Begin() {
    vertices_.clear();
    runs_.clear();
    breaks_.clear();
    covers_.clear();
  }
  // Starts (or continues) a run with this texture; returns the index of the next vertex.
  // `opaque`: every texel of the texture is solid (the white stand-in for "no texture" is).
  // `uniform`: every texel has the same colour (the white stand-in), so a quad of one colour
  // may be cut into pieces drawing the same pixels.
  uint32_t Use(GLuint texture, bool mask = false, bool opaque = false, bool uniform = false);
  void Vertex(const Vector3& p, const Color& c, const Vector2& uv);
  // A quad of corners a, b, c, d (in order round the edge) with uvs ua..ud.
  void Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]);
  // Drops the vertices from `size` on (what was gathered since vertices().size() was `size`).
  void Truncate(size_t size);
  // With reordering on, the triangles gathered from here on are a piece of their own (a
  // graphic), and Draw moves each piece back to an earlier run of its texture and mask when no
  // piece it would pass lies under it (bounding boxes a pixel wider than its triangles): the same
  // pixels, in fewer draw calls. Off, Draw keeps the order as gathered.
  void Break();
  void SetReorder(bool on) { reorder_ = on; }
  // Pixels [x0, x1) x [y0, y1) (y up, as the positions) that the quad gathered at vertices
  // [quad, quad + 6) replaces: under the usual alpha blending, Draw leaves out the triangles gathered
  // before it that lie wholly in them, and cuts the quads of one colour on a uniform texture
  // gathered before it into the pieces around them. The caller vouches that every pixel the quad
  // draws is solid (there it is drawn unblended); gather the next triangles after a Use.
  struct PixelRect {
    int x0, y0, x1, y1;
  };
  void Cover(const PixelRect& pixels, size_t quad);
  // Whether vertices [first, first + 6) are two triangles making one upright rectangle [lo, hi]
  // once over, and the uvs at its corners (lo.x lo.y, hi.x lo.y, lo.x hi.y, hi.x hi.y).
  bool Rectangle(size_t first, Vector2& lo, Vector2& hi, Vector2 (*uv)[4] = nullptr) const;
  // Quads of one colour are cut around at most this many pieces; past it they are drawn whole.
  static constexpr size_t kMostPieces = 16;
  // Vertices the last Draw left out or cut away under covers (before cutting added its own).
  size_t hiddenVertices() const { return hidden_; }
  // Draws what was gathered with the program bound and its uMvp set.
  void Draw(const GlProgram& program);
  bool empty() const { return vertices_.empty(); }
  const std::vector<FlatVertex>& vertices() const { return vertices_; }
  // Draw calls the last Draw made (runs left empty by clear triangles make none).
  size_t drawCalls() const { return calls_; }
  // Vertices of the last Draw drawn with blending off (solid triangles of opaque textures).
  size_t unblendedVertices() const { return unblended_; }
  // The summed area of the triangles the last Draw sent, in the units of the positions (pixels
  // under a pixel projection): the fill a software driver pays for, overdraw included.
  double drawnArea() const { return area_; }
  // Vertices the last Draw sent to the driver.
  size_t drawnVertices() const { return vertices_.size(); }

  // With reporting on, every draw call of the last Draw: what it drew and the pixels it covered,
  // to find where a frame's fill goes.
  struct DrawnCall {
    GLuint texture;
    bool mask, blended;
    size_t vertices;
    double area;
  };
  void SetReporting(bool on) { reporting_ = on; }
  const std::vector<DrawnCall>& calls() const { return report_; }

 private:
  // Whether the bound blending leaves a pixel as it was where the source alpha is 0.
  static bool ClearDrawsNothing();
  void DropClearTriangles();
  void Reorder();
  void HideCovered();

  struct Run {
    GLuint texture;
    bool mask, opaque, uniform;
    GLsizei first, count;
  };
  struct Covering {
    PixelRect pixels;
    size_t from;  // the covering quad's first vertex
  };
  // Adds the piece [lo, hi] of the rectangle quad at `quad` (uvs and colour taken from it).
  void Piece(std::vector<FlatVertex>& out, size_t quad, const Vector2& qlo, const Vector2& qhi, const Vector2& lo,
             const Vector2& hi) const;
  // Draws vertices [first, first + count) of a run, solid spans of an opaque run unblended.
  void DrawRun(const Run& r, bool splitSolid);
  bool Solid(size_t triangle) const;
  double Area(size_t first, size_t end) const;
  void Call(const Run& r, size_t first, size_t end, bool blended);
  std::vector<FlatVertex> vertices_;
  std::vector<Run> runs_;
  std::vector<size_t> breaks_;  // vertex indices where a piece starts, ascending
  std::vector<Covering> covers_;
  size_t hidden_ = 0;
  bool reorder_ = false;
  size_t calls_ = 0;
  size_t unblended_ = 0;
  double area_ = 0;
  bool reporting_ = false;
  std::vector<DrawnCall> report_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::backends
