#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/backends/GpuCache.h"

namespace engine::backends {

// Glyph coverage packed onto one-channel pages, row by row, so a text is drawn as quads of its
// glyphs and a new string makes no picture. Pages go up to the GPU only in Commit, at the start
// of a frame, as new textures: the texture before may still be read by the frame in the
// driver's queue, so it is never written over, and no text gathered in a frame loses its page.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;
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
  // Row y of the glyph at `slot`.
  const uint8_t* Row(const Slot& slot, int y) const;
  // Whether the glyph is on its page's texture.
  bool Up(const Slot& slot) const;
  // Asks for the slot's page to go up at the next Commit.
  void Want(const Slot& slot);
  // Puts on the GPU the pages with glyphs not up yet that were asked for or are full, or all of
  // them with `all`.
  void Commit(bool all);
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
  };
  void Upload(Page& page);

  GpuCache* counts_ = nullptr;
  std::vector<Page> pages_;
};

}  // namespace engine::backends
