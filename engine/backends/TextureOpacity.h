#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::backends {

// Which pictures are solid at every texel, and which regions of them are. Drawn at full alpha
// such a picture replaces what lies beneath, so it can go to the driver with blending off, and
// what the UI draws before it there can be left out. Each version of a picture's pixels is
// scanned once; the regions' table is built at the first region asked of that version.
class TextureOpacity {
 public:
  bool Opaque(const std::shared_ptr<Texture>& texture);
  // Whether every texel a quad sampling uv [lo, hi] (0..1, row 0 at v = 0) at `texelsPerPixel`
  // (the larger of its two scales) can reach is solid: the rectangle widened by what linear
  // filtering and the smaller levels blend in, and across the edge of a repeating picture.
  bool SolidWithin(const std::shared_ptr<Texture>& texture, const Vector2& lo, const Vector2& hi, float texelsPerPixel);
  // Pictures scanned and still remembered (those freed are forgotten as the table grows).
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    bool opaque = false;
    // Summed counts of non-solid texels, (width + 1) x (height + 1); empty until asked.
    std::vector<uint32_t> holes;
  };
  Entry& Find(const std::shared_ptr<Texture>& texture);
  void ForgetFreed();
  std::unordered_map<const Texture*, Entry> entries_;
  size_t sweepAt_ = 64;
};

}  // namespace engine::backends
