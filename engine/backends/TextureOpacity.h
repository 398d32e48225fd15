#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine::backends {

// Which pictures are solid at every texel. Drawn at full alpha such a picture replaces what lies
// beneath, so it can go to the driver with blending off, which then neither reads nor mixes the
// target. Each version of a picture's pixels is scanned once.
class TextureOpacity {
 public:
  bool Opaque(const std::shared_ptr<Texture>& texture);
  // Pictures scanned and still remembered (those freed are forgotten as the table grows).
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    bool opaque = false;
  };
  void ForgetFreed();
  std::unordered_map<const Texture*, Entry> entries_;
  size_t sweepAt_ = 64;
};

}  // namespace engine::backends
