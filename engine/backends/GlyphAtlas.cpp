#include "engine/backends/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::backends {
namespace {
constexpr int kGap = 1;  // blank texels between glyphs
}

GlyphAtlas::~GlyphAtlas() { Clear(); }

bool GlyphAtlas::Add(const uint8_t* coverage, int w, int h, Slot& slot) {
  if (w <= 0 || h <= 0 || w + kGap > kPageSize || h + kGap > kPageSize) return false;
  if (pages_.empty()) pages_.emplace_back();
  Page* page = &pages_.back();
  if (page->shelfX + w + kGap > kPageSize) {
    page->shelfY += page->shelfHeight;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + h + kGap > kPageSize) {
    page->full = true;
    pages_.emplace_back();
    page = &pages_.back();
  }
  if (page->pixels.empty()) page->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
  slot.page = static_cast<int>(pages_.size()) - 1;
  slot.x = page->shelfX;
  slot.y = page->shelfY;
  slot.order = page->added++;
  for (int y = 0; y < h; ++y)
    std::memcpy(&page->pixels[static_cast<size_t>(slot.y + y) * kPageSize + static_cast<size_t>(slot.x)],
                coverage + static_cast<size_t>(y) * static_cast<size_t>(w), static_cast<size_t>(w));
  page->shelfX += w + kGap;
  page->shelfHeight = std::max(page->shelfHeight, h + kGap);
  return true;
}

void GlyphAtlas::Reserve(int rows) {
  if (pages_.empty() || rows > kPageSize) return;
  Page& page = pages_.back();
  if (page.shelfY + page.shelfHeight + rows <= kPageSize) return;
  page.full = true;
  pages_.emplace_back();
}

const uint8_t* GlyphAtlas::Row(const Slot& slot, int y) const {
  return &pages_[static_cast<size_t>(slot.page)]
              .pixels[static_cast<size_t>(slot.y + y) * kPageSize + static_cast<size_t>(slot.x)];
}

bool GlyphAtlas::Ensure(const Slot& slot, uint64_t frame) {
  if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return false;
  Page& page = pages_[static_cast<size_t>(slot.page)];
  if (slot.order < page.uploaded) return true;
  if (page.pinned == frame) {
    page.wanted = true;
    return false;
  }
  Upload(page);
  return true;
}

GLuint GlyphAtlas::Pin(int page, uint64_t frame) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return 0;
  pages_[static_cast<size_t>(page)].pinned = frame;
  return pages_[static_cast<size_t>(page)].texture;
}

void GlyphAtlas::Commit(bool all) {
  for (Page& page : pages_) {
    if (page.added > page.uploaded && (all || page.full || page.wanted)) Upload(page);
    page.wanted = false;
  }
}

void GlyphAtlas::Upload(Page& page) {
  if (page.pixels.empty() || page.added == page.uploaded) return;
  if (page.texture) glDeleteTextures(1, &page.texture);
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Texts are drawn upright on whole pixels, a texel to a pixel: the nearest texel is exact.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // White glyphs whose alpha is the coverage, as the composed pictures read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  page.uploaded = page.added;
  if (counts_) counts_->CountTextUpload(page.pixels.size());
}

size_t GlyphAtlas::textureBytes() const {
  size_t bytes = 0;
  for (const Page& page : pages_)
    if (page.texture) bytes += page.pixels.size();
  return bytes;
}

void GlyphAtlas::Clear() {
  for (Page& page : pages_)
    if (page.texture) glDeleteTextures(1, &page.texture);
  pages_.clear();
}

}  // namespace engine::backends
