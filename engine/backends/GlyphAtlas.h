#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/backends/GpuCache.h"

namespace engine::backends {

// Glyph coverage packed onto one-channel pages, row by row, so a text is drawn as quads of its
// glyphs and a new string makes no picture. A page's texture is made once, whole (ahead with
// Open, else at its first upload), and what is added later goes up as the rectangle it was
// written into: texels a frame already reads never change, so a text gathered before an upload
// draws the same.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Where a glyph's coverage lies; page -1 when it is on no page.
  struct Slot {
    int page = -1;
    int x = 0, y = 0;
    uint32_t order = 0;  // its place among the glyphs of its page
  };

  // Uploads are counted in `counts` when given, as text uploads.
  explicit GlyphAtlas(GpuCache* counts = nullptr) : counts_(counts) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Makes pages and their (blank) textures until there are `pages`: a window does so before its
  // first frame for the glyphs it prepares, so no frame makes a page.
  void Open(int pages);
  // Copies a w x h coverage picture (rows top first) onto a page; false when it does not fit one.
  bool Add(const uint8_t* coverage, int w, int h, Slot& slot);
  // Starts the next page unless `rows` more rows fit on the open one (a set of glyphs that
  // belongs together, one size of them, then lies on one page).
  void Reserve(int rows);
  // Row y of the glyph at `slot`.
  const uint8_t* Row(const Slot& slot, int y) const;
  // Whether the glyph is on its page's texture, putting what its page gained up now.
  bool Ensure(const Slot& slot);
  // Puts up what every page gained since its last upload.
  void Commit();
  // The page's texture (0 before its first upload). Its texels read (1, 1, 1, coverage).
  GLuint texture(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[page].texture : 0;
  }
  size_t pages() const { return pages_.size(); }
  size_t textureBytes() const;
  // Drops every page (their slots are void).
  void Clear();

 private:
  struct Page {
    std::vector<uint8_t> pixels;
    GLuint texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    uint32_t added = 0, uploaded = 0;           // glyphs on the page, and on its texture
    int dirtyTop = kPageSize, dirtyBottom = 0;  // rows written since the last upload
    int dirtyLeft = kPageSize, dirtyRight = 0;  // and columns
  };
  Page& Next();
  void Upload(Page& page);

  GpuCache* counts_ = nullptr;
  std::vector<Page> pages_;
  size_t open_ = 0;  // the page glyphs go onto
};

}  // namespace engine::backends
