/*
 * Gives one colour for a time out of two separate key lists. The constructor sorts both lists, and
 * Evaluate depends on that order when it looks for the first key later than t and blends it with
 * the key before. Colour and alpha are looked up apart, so their keys need not share times.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
  // Stable, so keys at the same time keep the order given; such a pair makes a hard step, and from
  // that time on the later one counts.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Constant(const Color& c) { return Gradient({{c, 0}}, {{c.a, 0}}); }

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  if (!colorKeys.empty()) {
    auto next = std::find_if(colorKeys.begin(), colorKeys.end(), [&](const ColorKey& k) { return k.time > t; });
    if (next == colorKeys.begin())
      out = next->color;
    else if (next == colorKeys.end())
      out = colorKeys.back().color;
    else {
      const ColorKey& a = *(next - 1);
      const float span = next->time - a.time;
      // With keys at 0.2 and 0.6, t = 0.3 gives a share of 0.1 / 0.4 = 0.25.
      out = Color::Lerp(a.color, next->color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  // The alpha inside the colour keys is dropped here; only alpha keys can make the result less
  // than opaque.
  out.a = 1;
  if (!alphaKeys.empty()) {
    auto next = std::find_if(alphaKeys.begin(), alphaKeys.end(), [&](const AlphaKey& k) { return k.time > t; });
    if (next == alphaKeys.begin())
      out.a = next->alpha;
    else if (next == alphaKeys.end())
      out.a = alphaKeys.back().alpha;
    else {
      const AlphaKey& a = *(next - 1);
      const float span = next->time - a.time;
      out.a = a.alpha + (next->alpha - a.alpha) * (span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return out;
}

}  // namespace engine
