#include "engine/backends/TextureOpacity.h"

#include <iterator>
#include <vector>

namespace engine::backends {

bool TextureOpacity::Opaque(const std::shared_ptr<Texture>& texture) {
  if (!texture) return false;
  auto it = entries_.find(texture.get());
  // A freed picture's address may come back for a new one: only the same living picture counts.
  if (it != entries_.end() && it->second.source.lock() == texture && it->second.version == texture->version())
    return it->second.opaque;
  const std::vector<uint8_t>& px = texture->pixels();
  bool opaque = !px.empty();
  for (size_t i = 3; opaque && i < px.size(); i += 4) opaque = px[i] == 255;
  if (it == entries_.end()) {
    if (entries_.size() >= sweepAt_) ForgetFreed();
    it = entries_.emplace(texture.get(), Entry{}).first;
  }
  it->second = {texture, texture->version(), opaque};
  return opaque;
}

void TextureOpacity::ForgetFreed() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
  sweepAt_ = entries_.size() * 2 + 64;
}

}  // namespace engine::backends
