/*
 * Packs glyph coverage in shelves onto square pages held in memory and mirrors each page in a GL
 * texture. Add writes the pixels and widens the page's dirty rectangle; Ensure, for one glyph, or
 * Commit, for all pages, then has Upload send that rectangle and empty it. Pages fill in order and
 * open_ only moves forward until Clear, so room left on an earlier page is not used again.
 */
#include "engine/backends/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::backends {
namespace {
constexpr int kGap = 1;  // blank texels between glyphs
}

GlyphAtlas::~GlyphAtlas() { Clear(); }

void GlyphAtlas::Open(int pages) {
  // open_ stays where it is: pages made ahead are blank, and Next moves onto them before it makes
  // new ones.
  while (static_cast<int>(pages_.size()) < pages) {
    pages_.emplace_back().pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    Upload(pages_.back());
  }
}

GlyphAtlas::Page& GlyphAtlas::Next() {
  // With no pages yet, open_ is already the index of the first one. Adding a page may move the
  // others, so references taken before this call are void.
  if (!pages_.empty()) ++open_;
  if (open_ >= pages_.size()) pages_.emplace_back();
  return pages_[open_];
}

bool GlyphAtlas::Add(const uint8_t* coverage, int w, int h, Slot& slot) {
  // The gap counts too, so the largest side is 1023 texels.
  if (w <= 0 || h <= 0 || w + kGap > kPageSize || h + kGap > kPageSize) return false;
  Page* page = pages_.empty() ? &Next() : &pages_[open_];
  // At shelfX 1000 a glyph 30 wide would end at 1031, past 1024, so it starts a new shelf below
  // the tallest glyph of this one.
  if (page->shelfX + w + kGap > kPageSize) {
    page->shelfY += page->shelfHeight;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + h + kGap > kPageSize) page = &Next();
  if (page->pixels.empty()) page->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
  slot.page = static_cast<int>(open_);
  slot.x = page->shelfX;
  slot.y = page->shelfY;
  // The order is the count before this glyph: the third gets 2 and is on the texture once uploaded
  // is 3 or more.
  slot.order = page->added++;
  for (int y = 0; y < h; ++y)
    std::memcpy(&page->pixels[static_cast<size_t>(slot.y + y) * kPageSize + static_cast<size_t>(slot.x)],
                coverage + static_cast<size_t>(y) * static_cast<size_t>(w), static_cast<size_t>(w));
  page->shelfX += w + kGap;
  page->shelfHeight = std::max(page->shelfHeight, h + kGap);
  page->dirtyTop = std::min(page->dirtyTop, slot.y);
  page->dirtyBottom = std::max(page->dirtyBottom, slot.y + h);
  page->dirtyLeft = std::min(page->dirtyLeft, slot.x);
  page->dirtyRight = std::max(page->dirtyRight, slot.x + w);
  return true;
}

void GlyphAtlas::Reserve(int rows) {
  // More rows than a page has would not fit on a new page either, so none is started.
  if (pages_.empty() || rows > kPageSize) return;
  const Page& page = pages_[open_];
  // Counts from below the open shelf: 900 + 20 + 110 is 1030, so 110 rows go to the next page.
  if (page.shelfY + page.shelfHeight + rows <= kPageSize) return;
  Next();
}

const uint8_t* GlyphAtlas::Row(const Slot& slot, int y) const {
  return &pages_[static_cast<size_t>(slot.page)]
              .pixels[static_cast<size_t>(slot.y + y) * kPageSize + static_cast<size_t>(slot.x)];
}

bool GlyphAtlas::Ensure(const Slot& slot) {
  if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return false;
  Page& page = pages_[static_cast<size_t>(slot.page)];
  if (slot.order >= page.uploaded) Upload(page);
  return true;
}

void GlyphAtlas::Commit() {
  for (Page& page : pages_)
    if (page.added > page.uploaded) Upload(page);
}

void GlyphAtlas::Upload(Page& page) {
  if (page.pixels.empty()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (page.texture) {
    // Only the rectangle written since: the texels of the glyphs before stay as they are (a big
    // glyph or two take few of a band's columns).
    const int top = std::min(page.dirtyTop, page.dirtyBottom), left = std::min(page.dirtyLeft, page.dirtyRight);
    // With nothing written the edges are 1024 and 0; the min above brings both to 0, so the size
    // is 0 and not negative.
    const int rows = page.dirtyBottom - top, columns = page.dirtyRight - left;
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Source rows lie a whole page width apart though only some columns are sent. This is context
    // state, so it is put back to 0 for other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kPageSize);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, columns, rows, GL_RED, GL_UNSIGNED_BYTE,
                    &page.pixels[static_cast<size_t>(top) * kPageSize + static_cast<size_t>(left)]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (counts_) counts_->CountTextUpload(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  } else {
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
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
    if (counts_) counts_->CountTextUpload(page.pixels.size());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  page.uploaded = page.added;
  // An inside-out rectangle, so the first glyph added sets all four edges through min and max.
  page.dirtyTop = page.dirtyLeft = kPageSize;
  page.dirtyBottom = page.dirtyRight = 0;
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
  // Next indexes pages_ with open_, so a value left over from the dropped pages would point
  // outside.
  open_ = 0;
}

}  // namespace engine::backends
