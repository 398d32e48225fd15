#pragma once

#include "engine/backends/FlatList.h"

namespace engine::backends {

// Turns the plain pieces of a UI list (one solid, untextured, unturned quad) into scissored
// clears of the pixels whose centres they cover, which a software driver fills without shading:
// when no piece kept before it touches them, or when it covers the whole screen (all before it
// is hidden and dropped). A translucent one wholly inside the topmost clear under it, with no
// kept piece touching it, becomes a clear of the colour an 8-bit picture's blend gives there.
class UiClearPass {
 public:
  // Returns the pixels the clears fill.
  static double Run(FlatList& list, int width, int height);
  // `src` blended over the 8-bit colour `under` as an 8-bit picture blends: each product rounded
  // to the nearest step.
  static Color Blended(const Color& src, const Color& under);
};

}  // namespace engine::backends
