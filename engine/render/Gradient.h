#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Colour keys (rgb at a time 0..1) and alpha keys (alpha at a time), each interpolated
// linearly and held beyond the first and last key. No keys: white, opaque.
struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  Gradient() = default;
  // Keys are sorted by time.
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  static Gradient Constant(const Color& c);
  Color Evaluate(float t) const;
};

}  // namespace engine
