#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/backends/GpuCache.h"

namespace engine::backends {

// Glyph coverage packed onto one-channel pages, row by row, so a text is drawn as quads of its
// glyphs and a new string makes no picture. A page goes up to the GPU as a new texture: the one
// before may still be read by the frame in the driver's queue, so it is never written over. Nor
// is a page's texture replaced in a frame that was handed it (Pin) for a text already gathered:
// such a page goes up at the next Commit, at the start of a frame.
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

  // Copies a w x h coverage picture (rows top first) onto a page; false when it does not fit one.
  bool Add(const uint8_t* coverage, int w, int h, Slot& slot);
  // Starts a new page unless `rows` more rows fit on the open one (a set of glyphs that belongs
  // together, one size of them, then lies on one page).
  void Reserve(int rows);
  // Row y of the glyph at `slot`.
  const uint8_t* Row(const Slot& slot, int y) const;
  // Whether the glyph is on its page's texture, putting the page up now if no text of frame
  // `frame` was handed its texture; else the page goes up at the next Commit.
  bool Ensure(const Slot& slot, uint64_t frame);
  // Puts on the GPU the pages with glyphs not up yet that were asked for or are full, or all of
  // them with `all`.
  void Commit(bool all);
  // The page's texture for a quad gathered in frame `frame`.
  GLuint Pin(int page, uint64_t frame);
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
    uint32_t added = 0, uploaded = 0;  // glyphs on the page, and on its texture
    bool full = false, wanted = false;
    uint64_t pinned = ~uint64_t(0);  // the frame last handed its texture
  };
  void Upload(Page& page);

  GpuCache* counts_ = nullptr;
  std::vector<Page> pages_;
};

}  // namespace engine::backends
