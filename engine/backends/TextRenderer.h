#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backends/GpuCache.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::backends {

// Lays out and rasterises texts with SDL2_ttf. Latin comes from DejaVu Sans, and the runs of a
// string the Latin font has no glyphs for from a Chinese font (SDL2_ttf never falls back by
// itself). Pictures are cached by what was asked and dropped when unused for a while. A new
// picture is put together from glyph pictures cached by size, so a changed number costs the font
// library nothing once its digits were drawn; a window prepares the glyphs it will need while
// its loading screen runs (SetWarmGlyphs, PrepareGlyphs).
class TextRenderer {
 public:
  enum class Align { Left, Center, Right };
  struct Request {
    std::string text;
    float fontSize = 14;  // pixels
    float minSize = 10;
    bool bestFit = false;
    bool bold = false, italic = false;
    float lineSpacing = 1;
    bool richText = true;
    float boxWidth = 0, boxHeight = 0;  // pixels
    Align align = Align::Left;
  };
  struct Block {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels; texture row 0 is the top line
    float fontSize = 0;         // the size used (best fit may shrink it)
    uint64_t lastUsed = 0;
  };

  // Uploads are counted in `counts` when given (a frame's uploads include its new texts).
  explicit TextRenderer(GpuCache* counts = nullptr);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // What was laid out for one new picture: the size asked and the size used (best fit may
  // shrink it), and the characters no font has a glyph for (drawn as the font's box).
  struct Drawn {
    std::string text;
    float askedSize = 0, usedSize = 0;
    bool bestFit = false;
    std::u32string missing;
    int newGlyphs = 0;  // glyphs the font library drew for it (none when all were cached)
  };

  // Null when there is nothing to draw (empty text, no font).
  const Block* Get(const Request& request);
  // While on, every new picture adds a line to report() (off by default: it grows).
  void SetReporting(bool on) { reporting_ = on; }
  const std::vector<Drawn>& report() const { return report_; }
  void ClearReport() { report_.clear(); }
  // Bytes of the text pictures held on the GPU.
  size_t textureBytes() const;
  // Frees pictures unused for a while.
  void EndFrame();
  bool hasFont() const { return !latin_.empty(); }
  bool hasChinese() const { return !chinese_.empty(); }
  // The font file a code point is drawn from (empty without fonts).
  std::string FontFileFor(char32_t c);
  size_t cached() const { return blocks_.size(); }

  // The glyphs to prepare ahead of use: `chars` in the regular style at every pixel size from
  // `fromPx` to `toPx`, size by size.
  void SetWarmGlyphs(std::u32string chars, int fromPx, int toPx);
  // Draws up to `budget` glyphs of that set not drawn yet; returns how many still wait.
  int PrepareGlyphs(int budget);
  // Glyphs drawn by the font library so far (a cached glyph is drawn once per size and style).
  size_t glyphsRasterised() const { return rasterised_; }

 private:
  struct Glyph {
    char32_t c;
    uint32_t rgba;  // 0xRRGGBBAA, white unless a colour tag says otherwise
    bool bold, italic;
  };
  struct Line {
    size_t begin, end;
    float width;
  };
  struct Layout {
    std::vector<Line> lines;
    float width = 0, height = 0, skip = 0;
  };
  // One character at one size and style, from the font that draws it: its advance and, once
  // drawn, its coverage with the pen at `originX` and the top `top` pixels below the line's top.
  struct CachedGlyph {
    int advance = 0;
    int originX = 0, top = 0;
    bool provided = true;  // false: the font draws its box
    bool drawn = false;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
  };
  // The regular Latin font's line metrics at one size.
  struct LineMetrics {
    int skip = 0, height = 0, ascent = 0;
  };
  const LineMetrics* Metrics(int px);
  CachedGlyph* GlyphOf(char32_t c, int px, bool bold, bool italic, bool draw);
  TTF_Font* Font(int which, int px, bool bold, bool italic);
  TTF_Font* FontFor(char32_t c, int px, bool bold, bool italic);
  const std::string& FileOf(TTF_Font* font) const;
  Layout Arrange(const std::vector<Glyph>& glyphs, int px, float lineSpacing, float boxWidth);
  Block Render(const std::vector<Glyph>& glyphs, const Layout& layout, int px, Align align);

  GpuCache* counts_ = nullptr;
  std::string latin_, latinBold_, chinese_;
  bool ttfReady_ = false;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // which, px, style
  std::unordered_map<std::string, Block> blocks_;
  std::unordered_map<uint64_t, CachedGlyph> glyphs_;  // character, size, style
  std::unordered_map<int, LineMetrics> lines_;
  size_t rasterised_ = 0;
  std::u32string warmChars_;
  int warmFrom_ = 0, warmTo_ = -1;
  size_t warmNext_ = 0;
  uint64_t frame_ = 0;
  bool reporting_ = false;
  std::vector<Drawn> report_;
};

}  // namespace engine::backends
