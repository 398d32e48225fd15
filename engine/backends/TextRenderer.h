#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backends/GlyphAtlas.h"
#include "engine/backends/GpuCache.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::backends {

// Lays out and rasterises texts with SDL2_ttf. Latin comes from DejaVu Sans, and the runs of a
// string the Latin font has no glyphs for from a Chinese font (SDL2_ttf never falls back by
// itself). Pictures are cached by what was asked and dropped when unused for a while. A new
// picture is put together from glyph pictures cached by size, so a changed number costs the font
// library nothing once its digits were drawn; a window prepares the glyphs it will need while
// its loading screen runs (SetWarmGlyphs, PrepareGlyphs). Drawn glyphs go onto a glyph atlas, and
// Lay gives a text as quads of them: an upright text then needs no picture of its own. A text
// whose size changes from frame to frame (a scaling tween) is drawn, until it holds still, from
// one picture made at a size on a coarse grid at or above the drawn size and scaled down, so the
// tween's frames draw no glyphs and make no pictures of their own.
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
    int width = 0, height = 0;                // pixels drawn; texture row 0 is the top line
    int textureWidth = 0, textureHeight = 0;  // its texels: more than drawn for a scaled one
    size_t bytes = 0;                         // on the GPU
    float fontSize = 0;                       // the size used (best fit may shrink it)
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

  // One glyph of a laid-out text: its rectangle in the text's block (pixels, y down from the
  // top, as a picture of the text would hold it), where it lies on its atlas page, its colour.
  struct GlyphQuad {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the top
    uint32_t rgba = 0xFFFFFFFFu;
  };
  struct Laid {
    std::vector<GlyphQuad> quads;
    int width = 0, height = 0;  // of the block, as Get's picture would be
    float fontSize = 0;
    uint64_t lastUsed = 0;
    bool picture = false;  // a glyph larger than an atlas page: drawn as Get's picture
  };
  // The text Get would draw, as glyph quads on atlas pages that are on the GPU (glyphs new to a
  // page go up at once). Null when Get must draw it: a glyph larger than a page, or a text whose
  // size changes (Get gives the scaled picture).
  const Laid* Lay(const Request& request);
  // A glyph quad's texture.
  GLuint pageTexture(int page) const { return atlas_.texture(page); }
  // While on, every new picture adds a line to report() (off by default: it grows).
  void SetReporting(bool on) { reporting_ = on; }
  const std::vector<Drawn>& report() const { return report_; }
  void ClearReport() { report_.clear(); }
  // Bytes of the text pictures and glyph pages held on the GPU.
  size_t textureBytes() const;
  // Frees pictures unused for a while.
  void EndFrame();
  bool hasFont() const { return !latin_.empty(); }
  bool hasChinese() const { return !chinese_.empty(); }
  // The font file a code point is drawn from (empty without fonts).
  std::string FontFileFor(char32_t c);
  // Texts held: pictures and laid-out texts.
  size_t cached() const { return blocks_.size() + laid_.size(); }
  size_t pictures() const { return blocks_.size(); }
  // Texts drawn scaled while their size changes, held (a picture each at most).
  size_t moving() const;
  size_t glyphPages() const { return atlas_.pages(); }

  // The glyphs to prepare ahead of use: `chars` in the regular style at every pixel size from
  // `fromPx` to `toPx`, size by size.
  void SetWarmGlyphs(std::u32string chars, int fromPx, int toPx);
  // Draws up to `budget` glyphs of that set not drawn yet onto the atlas and puts them on the GPU
  // (the rows of the pages they went onto); returns how many still wait.
  int PrepareGlyphs(int budget);
  // Opens the atlas pages that set will fill, textures and all (before the first frame).
  void PrepareAtlas();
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
    bool blank = false;  // no pixel covered
    int width = 0, height = 0;
    GlyphAtlas::Slot slot;          // on a page, or
    std::vector<uint8_t> coverage;  // its own, when larger than a page
    const uint8_t* Row(const GlyphAtlas& atlas, int y) const {
      return slot.page >= 0 ? atlas.Row(slot, y) : &coverage[static_cast<size_t>(y) * static_cast<size_t>(width)];
    }
  };
  // The regular Latin font's line metrics at one size.
  struct LineMetrics {
    int skip = 0, height = 0, ascent = 0;
  };
  const LineMetrics* Metrics(int px);
  // The atlas rows the warm set's glyphs of one size take, about.
  int WarmRows(int px);
  CachedGlyph* GlyphOf(char32_t c, int px, bool bold, bool italic, bool draw);
  TTF_Font* Font(int which, int px, bool bold, bool italic);
  TTF_Font* FontFor(char32_t c, int px, bool bold, bool italic);
  const std::string& FileOf(TTF_Font* font) const;
  Layout Arrange(const std::vector<Glyph>& glyphs, int px, float lineSpacing, float boxWidth);
  // A request as glyphs, the size used and their lines; false when there is nothing to draw.
  struct Shaped {
    std::vector<Glyph> glyphs;
    Layout layout;
    int top = 0, px = 0;
  };
  bool Shape(const Request& q, Shaped& out);
  static std::string KeyOf(const Request& q);
  // Every drawn glyph of a shaped text at its place in the block: x, y of its picture's top left.
  struct Placed {
    const CachedGlyph* glyph;
    uint32_t rgba;
    int x, y;
  };
  std::vector<Placed> Place(const Shaped& s, Align align, int& width, int& height);
  // A picture of the placed glyphs; of their coverage alone (white, one byte a texel) when asked.
  Block Compose(const std::vector<Placed>& placed, int width, int height, bool coverageOnly = false);
  void Report(const Request& q, const Shaped& s, int newGlyphs);
  // A text apart from its size, as one that scales keeps it from frame to frame.
  static std::string IdentityOf(const Request& q);
  struct Motion;
  // The text's record when it was asked at another size and not at this one the frame before
  // (sizes a quarter pixel apart, as KeyOf tells them); null when it is not moving.
  Motion* Moving(const Request& q);
  // Whether the font library has drawn every glyph of the text at the size it is laid out at.
  bool GlyphsDrawn(const Request& q);
  // The picture a moving text is drawn from, scaled to its size; null when it is drawn exactly
  // (not moving, or moving through sizes whose glyphs are drawn).
  const Block* Scaled(const Request& q);
  // Composes a picture, its glyphs kept off the atlas unless they are on it already.
  bool Picture(const Request& q, Block& made, bool offAtlas);
  void DropPicture(Motion& m);

  GpuCache* counts_ = nullptr;
  std::string latin_, chinese_;
  std::optional<std::string> latinBold_;  // looked for on first use
  bool ttfReady_ = false;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // which, px, style
  std::unordered_map<std::string, Block> blocks_;
  std::unordered_map<std::string, Laid> laid_;
  struct Motion {
    uint64_t frame = 0;                     // the last frame it was asked in
    std::vector<long> sizes, sizesBefore;   // asked that frame, and the frame before it
    std::string pictureKey;                 // in blocks_, empty before the first
    float pictureSize = 0;                  // font size it was made at
    float pictureFor = 0, pictureTall = 0;  // box width and height over font size it was made for
    Block shown;                            // the picture at the size last drawn
    uint64_t decided = UINT64_MAX;          // the frame and size Scaled last chose for, and what
    long decidedSize = 0;
    bool scaledNow = false;
  };
  std::unordered_map<std::string, Motion> motions_;
  bool offAtlas_ = false;  // glyphs drawn now keep their own coverage
  GlyphAtlas atlas_;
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
