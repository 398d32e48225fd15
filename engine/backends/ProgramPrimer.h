#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace engine::backends {

// Draws nothing with a program once in each state a frame will draw with it, into the bound
// framebuffer. A software driver compiles a program's pixel code anew at its first draw in each
// new state (blending, depth, the target's format, each sampled picture's format, size class,
// filter and wrap): tens of ms each, which priming moves out of the frames that count. The
// triangles sit at one point, so no pixel changes. Leaves blending off, depth writes on, no
// program, vertex array or texture bound.
class ProgramPrimer {
 public:
  ProgramPrimer() = default;
  ~ProgramPrimer();
  ProgramPrimer(const ProgramPrimer&) = delete;
  ProgramPrimer& operator=(const ProgramPrimer&) = delete;

  // A mesh program (vertices laid out as GpuCache's meshes): opaque, blended over written depth,
  // blended without depth writes; with `textured`, over each kind of picture a mesh samples
  // (mipmapped and clamped, sides a power of two or not: GpuCache's pictures), else over `white`.
  void Mesh(GLuint program, bool textured, GLuint white);
  // The flat program (FlatBatch's vertices) blended and unblended over each kind of picture the
  // UI and the particles sample: `white`, mipmapped pictures, point-filtered ones, text pictures
  // (full colour, and white coverage for a text that changes size) and glyph pages. With `depth`, depth-tested without
  // writes (particles); else depth off.
  void Flat(GLuint program, bool depth, GLuint white);
  // The flat program writing depth alone, passing always (the 3D pass's covered rectangles).
  void DepthOnly(GLuint program, GLuint white);
  // Draws made so far (one per state and picture).
  int draws() const { return draws_; }

 private:
  // The driver's compiled code also depends on whether each side of a picture is a power of
  // two, so the UI's pictures come in every mix of the two.
  enum Kind {
    kMipmapped,
    kMipmappedOdd,
    kMipmappedWide,
    kMipmappedTall,
    kText,
    kTextSquare,
    kTextOdd,
    kTextWide,
    kMovingText,
    kMovingTextSquare,
    kMovingTextOdd,
    kMovingTextWide,
    kGlyphPage,
    kKinds
  };
  void Make();
  GLuint Picture(Kind kind);
  void DrawIn(GLuint vao, bool indexed, bool blend, bool depthWrite);

  GLuint meshVao_ = 0, meshBuffer_ = 0, meshIndices_ = 0;
  GLuint flatVao_ = 0, flatBuffer_ = 0;
  std::vector<GLuint> pictures_ = std::vector<GLuint>(kKinds, 0);
  int draws_ = 0;
};

}  // namespace engine::backends
