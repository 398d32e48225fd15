#pragma once

#include <cstddef>

#include "engine/backends/FlatList.h"
#include "engine/backends/TextureOpacity.h"

namespace engine::backends {

// Finds what a UI list replaces with solid pixels and leaves out what lies wholly beneath it.
// A cover is a quad of a piece's own triangles of colour alpha exactly 1 at its six vertices, two
// triangles making an upright rectangle with upright uvs, whose picture is solid at every texel
// its whole pixels can sample: drawn with the usual blend it replaces them exactly, so it becomes
// a run of its own marked opaque (drawn unblended). Triangles before a cover that lie wholly in its
// pixels are left out, and an earlier quad of one colour on a uniform picture is cut into the
// pieces around it (at most kMostPieces). The list's clears cover their pixels too. Run it before
// anything moves runs: a cover hides only what was gathered before it.
class UiCoverPass {
 public:
  static constexpr size_t kMostPieces = 16;
  // Fills `list.covers` (in piece order, clipped to the screen); returns the vertices it left out
  // or cut away (a cut quad counted whole, its pieces as new).
  static size_t Run(FlatList& list, TextureOpacity& opacity, int width, int height);

 private:
  struct Covering {
    PixelRect pixels;
    size_t from;  // the covering quad's first vertex
  };
  static bool Covers(const FlatList& list, size_t quad, const std::shared_ptr<Texture>& picture,
                     TextureOpacity& opacity, PixelRect& px);
  static size_t Hide(FlatList& list, const std::vector<Covering>& covers);
};

}  // namespace engine::backends
