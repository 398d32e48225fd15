#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::backends {

struct FlatVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

// Pixels [x0, x1) x [y0, y1), y up from the bottom as the positions.
struct PixelRect {
  int x0, y0, x1, y1;
};

// Triangles for the flat shader as plain data, in drawing order: runs of one picture and state
// over a pool of vertices, each run part of one piece (a graphic). The runs are the truth: what
// a pass leaves out it leaves out of them, what it moves it moves among them; the batcher draws
// them as they stand. No GL: the passes over it are tested on lists made by hand.
struct FlatList {
  struct Run {
    uint32_t texture;  // the picture's GL name
    // `mask`: samples the picture's alpha alone. `opaque`: every texel it samples is solid (the
    // white stand-in is). `uniform`: every texel has the same colour (the white stand-in), so a
    // quad of one colour may be cut into pieces drawing the same pixels.
    bool mask, opaque, uniform;
    size_t first, count;  // vertices
    size_t piece;
  };
  // What a piece brought: `own`, the first vertex of its own triangles (past an outline's copies;
  // none when it may not cover), what they sample (null: the white stand-in), and whether it is
  // one untextured, unturned quad of one colour that a clear could stand for.
  struct Piece {
    size_t own = SIZE_MAX;
    std::shared_ptr<Texture> picture;
    bool plain = false;
  };
  // A scissored clear of the box (unclipped) to the colour, before every run.
  struct Clear {
    PixelRect box;
    Color color;
    size_t piece;
  };

  void Begin() {
    vertices.clear();
    runs.clear();
    pieces.clear();
    clears.clear();
    covers.clear();
    broke_ = false;
  }
  // The triangles from here on are a piece of their own; returns it, to describe it.
  Piece& Break();
  // Continues the last run when it has this picture and state and the same piece, else starts one.
  void Use(uint32_t texture, bool mask = false, bool opaque = false, bool uniform = false);
  void Vertex(const Vector3& p, const Color& c, const Vector2& uv);
  // A quad of corners a, b, c, d (in order round the edge) with uvs ua..ud.
  void Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]);
  // Drops what was gathered since vertices.size() was `size`.
  void Truncate(size_t size);
  // Whether vertices [first, first + 6) are two triangles making one upright rectangle [lo, hi]
  // once over, and the uvs at its corners (lo.x lo.y, hi.x lo.y, lo.x hi.y, hi.x hi.y).
  bool Rectangle(size_t first, Vector2& lo, Vector2& hi, Vector2 (*uv)[4] = nullptr) const;
  // Vertices the runs draw.
  size_t drawn() const;

  std::vector<FlatVertex> vertices;
  std::vector<Run> runs;
  std::vector<Piece> pieces;
  std::vector<Clear> clears;
  // Pixels the list replaces with solid ones (its clears', its covering quads'), in piece order.
  std::vector<PixelRect> covers;

 private:
  bool broke_ = false;  // since the last run started
};

}  // namespace engine::backends
