#include "engine/backends/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backends/FontLibraries.h"
#include "engine/backends/FontLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine::backends {
namespace {
constexpr int kLatin = 0, kLatinBold = 1, kChinese = 2;
constexpr uint64_t kKeepFrames = 120;
constexpr size_t kMaxFonts = 64;
// Scaling tweens ask for many sizes: past this many the glyph cache starts again.
constexpr size_t kMaxGlyphs = 60000;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kMaxPictureSize = 512;  // as Shape clamps the size
// The moving texts' pictures together; past it a moving text is drawn as it is.
constexpr size_t kMaxMovingBytes = size_t(32) << 20;

uint32_t NamedColor(const std::string& v) {
  static const std::map<std::string, uint32_t> names = {
      {"white", 0xFFFFFFFF}, {"black", 0x000000FF},  {"red", 0xFF0000FF},    {"green", 0x008000FF},
      {"blue", 0x0000FFFF},  {"yellow", 0xFFFF00FF}, {"orange", 0xFFA500FF}, {"cyan", 0x00FFFFFF},
      {"grey", 0x808080FF},  {"gray", 0x808080FF},   {"lime", 0x00FF00FF},   {"purple", 0x800080FF}};
  if (!v.empty() && v[0] == '#') {
    const std::string hex = v.substr(1);
    char* end = nullptr;
    const unsigned long x = std::strtoul(hex.c_str(), &end, 16);
    if (end && *end == 0) {
      if (hex.size() == 6) return static_cast<uint32_t>(x << 8 | 0xFF);
      if (hex.size() == 8) return static_cast<uint32_t>(x);
    }
    return kWhite;
  }
  const auto it = names.find(v);
  return it == names.end() ? kWhite : it->second;
}

bool BreaksAround(char32_t c) { return c >= 0x2E80; }  // CJK text wraps between any two characters

// Only called once SDL_ttf has started (ttfReady_ or a font open), so the library is there.
const TtfApi& Ttf() { return *FontLibraries::Ttf(); }
}  // namespace

TextRenderer::TextRenderer(GpuCache* counts) : counts_(counts), atlas_(counts) {
  std::string why;
  if (!FontLibraries::Ttf(&why)) {
    Log::User(LogLevel::Warning, "text cannot be drawn: SDL_ttf cannot be loaded (" + why + ")");
    return;
  }
  if (Ttf().Init() != 0) {
    Log::User(LogLevel::Warning, std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  latin_ = FontLocator::Latin();
  chinese_ = FontLocator::Chinese();
  if (latin_.empty())
    Log::User(LogLevel::Warning,
              "no font found in the assets or through fontconfig (install fonts-dejavu-core): texts are not drawn");
  if (chinese_.empty())
    Log::User(LogLevel::Warning,
              "no Chinese font found in the assets or through fontconfig (install fonts-wqy-microhei): Chinese "
              "text falls back to " +
                  (latin_.empty() ? std::string("nothing") : latin_));
}

TextRenderer::~TextRenderer() {
  for (auto& [key, b] : blocks_) glDeleteTextures(1, &b.texture);
  for (auto& [key, f] : fonts_)
    if (f) Ttf().CloseFont(f);
  if (ttfReady_) Ttf().Quit();
}

TTF_Font* TextRenderer::Font(int which, int px, bool bold, bool italic) {
  // Bold is not shipped: fontconfig's is looked for on its first use, else the regular font is
  // drawn bold.
  if (which == kLatinBold && !latinBold_) latinBold_ = FontLocator::Find("DejaVu Sans:bold");
  if (which == kLatinBold && latinBold_->empty()) which = kLatin;
  const bool fakeBold = bold && which != kLatinBold;
  const int style = (fakeBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  const auto key = std::make_tuple(which, px, style);
  const auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = which == kChinese ? chinese_ : which == kLatinBold ? *latinBold_ : latin_;
  // Through SDL's file reading, as every asset: a shipped font may lie in an app package.
  TTF_Font* f = file.empty() ? nullptr : Ttf().OpenFontRW(SDL_RWFromFile(file.c_str(), "rb"), 1, px);
  if (!f && !file.empty()) Log::User(LogLevel::Warning, "font " + file + " cannot be opened: " + TTF_GetError());
  if (f) Ttf().SetFontStyle(f, style);
  fonts_[key] = f;
  return f;
}

TTF_Font* TextRenderer::FontFor(char32_t c, int px, bool bold, bool italic) {
  TTF_Font* latin = Font(bold ? kLatinBold : kLatin, px, bold, italic);
  if (!latin || c < 0x80 || Ttf().GlyphIsProvided32(latin, c)) return latin;
  TTF_Font* cjk = chinese_.empty() ? nullptr : Font(kChinese, px, bold, italic);
  return cjk && Ttf().GlyphIsProvided32(cjk, c) ? cjk : latin;
}

const std::string& TextRenderer::FileOf(TTF_Font* font) const {
  static const std::string none;
  if (!font) return none;
  for (const auto& [key, f] : fonts_)
    if (f == font) {
      const int which = std::get<0>(key);
      return which == kChinese                                           ? chinese_
             : which == kLatinBold && latinBold_ && !latinBold_->empty() ? *latinBold_
                                                                         : latin_;
    }
  return none;
}

std::string TextRenderer::FontFileFor(char32_t c) {
  if (!ttfReady_) return {};
  return FileOf(FontFor(c, 16, false, false));
}

const TextRenderer::LineMetrics* TextRenderer::Metrics(int px) {
  if (const auto it = lines_.find(px); it != lines_.end()) return &it->second;
  TTF_Font* base = Font(kLatin, px, false, false);
  if (!base) return nullptr;
  return &(lines_[px] = LineMetrics{Ttf().FontLineSkip(base), Ttf().FontHeight(base), Ttf().FontAscent(base)});
}

TextRenderer::CachedGlyph* TextRenderer::GlyphOf(char32_t c, int px, bool bold, bool italic, bool draw) {
  const uint64_t key = uint64_t(c) << 12 | uint64_t(px) << 2 | (bold ? 2u : 0u) | (italic ? 1u : 0u);
  auto [it, fresh] = glyphs_.try_emplace(key);
  CachedGlyph& g = it->second;
  TTF_Font* f = nullptr;
  if (fresh) {
    f = FontFor(c, px, bold, italic);
    const LineMetrics* base = Metrics(px);
    if (!f || !base) {
      glyphs_.erase(it);
      return nullptr;
    }
    int minx = 0;
    Ttf().GlyphMetrics32(f, c, &minx, nullptr, nullptr, nullptr, &g.advance);
    // The font library puts a glyph that reaches left of its pen that far into its picture.
    g.originX = std::max(0, -minx);
    g.top = base->ascent - Ttf().FontAscent(f);
    g.provided = Ttf().GlyphIsProvided32(f, c) != 0;
  }
  if (draw && !g.drawn) {
    g.drawn = true;
    if (!f) f = FontFor(c, px, bold, italic);
    SDL_Surface* drawn =
        f ? Ttf().RenderUTF8_Blended(f, Utf8::Encode(std::u32string(1, c)).c_str(), SDL_Color{255, 255, 255, 255})
          : nullptr;
    ++rasterised_;
    // The library's blended pictures are 32-bit; their alpha is the glyph's coverage.
    SDL_Surface* s = drawn && drawn->format->BytesPerPixel == 4
                         ? drawn
                         : (drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (s) {
      const Uint32 mask = s->format->Amask;
      const Uint8 shift = s->format->Ashift;
      g.width = s->w;
      g.height = s->h;
      g.coverage.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
      for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
          g.coverage[static_cast<size_t>(y * s->w + x)] = static_cast<uint8_t>((row[x] & mask) >> shift);
      }
      if (s != drawn) SDL_FreeSurface(s);
      g.blank = std::all_of(g.coverage.begin(), g.coverage.end(), [](uint8_t v) { return v == 0; });
      // A glyph on a page keeps no copy of its own.
      if (!g.blank && !offAtlas_ && atlas_.Add(g.coverage.data(), g.width, g.height, g.slot)) {
        g.coverage.clear();
        g.coverage.shrink_to_fit();
      }
    }
    if (drawn) SDL_FreeSurface(drawn);
  } else if (draw && !offAtlas_ && g.slot.page < 0 && !g.blank && !g.coverage.empty() &&
             atlas_.Add(g.coverage.data(), g.width, g.height, g.slot)) {
    // Drawn for a moving text's picture, now wanted on a page.
    g.coverage.clear();
    g.coverage.shrink_to_fit();
  }
  return &g;
}

void TextRenderer::SetWarmGlyphs(std::u32string chars, int fromPx, int toPx) {
  warmChars_ = std::move(chars);
  warmFrom_ = std::clamp(fromPx, 1, 512);
  warmTo_ = std::clamp(toPx, 0, 512);
  warmNext_ = 0;
}

int TextRenderer::PrepareGlyphs(int budget) {
  int left = 0;
  if (ttfReady_ && !latin_.empty() && !warmChars_.empty() && warmTo_ >= warmFrom_) {
    const size_t total = warmChars_.size() * static_cast<size_t>(warmTo_ - warmFrom_ + 1);
    for (; warmNext_ < total && budget > 0; ++warmNext_) {
      // Size by size, so each size's font is opened once.
      const int px = warmFrom_ + static_cast<int>(warmNext_ / warmChars_.size());
      const char32_t c = warmChars_[warmNext_ % warmChars_.size()];
      // A size's glyphs on one page, so a text of that size is one run of quads.
      if (warmNext_ % warmChars_.size() == 0) atlas_.Reserve(WarmRows(px));
      CachedGlyph* g = GlyphOf(c, px, false, false, false);
      if (g && !g->drawn) {
        GlyphOf(c, px, false, false, true);
        --budget;
      }
    }
    left = static_cast<int>(total - warmNext_);
  }
  // A frame's few glyphs go up as a band of rows, not as a page.
  atlas_.Commit();
  return left;
}

int TextRenderer::WarmRows(int px) {
  const LineMetrics* m = Metrics(px);
  if (!m) return 0;
  const int perShelf = std::max(1, GlyphAtlas::kPageSize / (px * 2 / 3 + 3));
  const int shelves = (static_cast<int>(warmChars_.size()) + perShelf - 1) / perShelf;
  return shelves * (m->height + 1);
}

void TextRenderer::PrepareAtlas() {
  if (!ttfReady_ || latin_.empty()) return;
  // The pages the set's sizes take, reserved as PrepareGlyphs reserves them.
  int pages = 1, rows = 0;
  if (!warmChars_.empty())
    for (int px = warmFrom_; px <= warmTo_; ++px) {
      const int need = WarmRows(px);
      if (rows + need > GlyphAtlas::kPageSize && rows > 0) {
        ++pages;
        rows = 0;
      }
      rows += need;
    }
  atlas_.Open(pages);
}

TextRenderer::Layout TextRenderer::Arrange(const std::vector<Glyph>& glyphs, int px, float lineSpacing,
                                           float boxWidth) {
  Layout out;
  const LineMetrics* metrics = Metrics(px);
  if (!metrics) return out;  // the font would not open at this size: nothing to lay out
  const LineMetrics& base = *metrics;
  out.skip = static_cast<float>(base.skip) * lineSpacing;
  size_t begin = 0, lastBreak = SIZE_MAX;
  float width = 0, widthAtBreak = 0;
  auto finish = [&](size_t end, float w) {
    out.lines.push_back({begin, end, w});
    out.width = std::max(out.width, w);
  };
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t c = glyphs[i].c;
    if (c == U'\n') {
      finish(i, width);
      begin = i + 1;
      width = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    const CachedGlyph* g = GlyphOf(c, px, glyphs[i].bold, glyphs[i].italic, false);
    const auto a = static_cast<float>(g ? g->advance : 0);
    if (boxWidth > 0 && width + a > boxWidth + 0.5f && i > begin && c != U' ') {
      if (lastBreak != SIZE_MAX && lastBreak > begin) {
        // Break at the last space or CJK boundary; the space itself is dropped.
        const bool space = glyphs[lastBreak - 1].c == U' ';
        finish(space ? lastBreak - 1 : lastBreak, widthAtBreak);
        begin = lastBreak;
        width -= widthAtBreak;
        if (space) {
          const CachedGlyph* sp = GlyphOf(U' ', px, false, false, false);
          width -= static_cast<float>(sp ? sp->advance : 0);
        }
      } else {
        finish(i, width);
        begin = i;
        width = 0;
      }
      lastBreak = SIZE_MAX;
    }
    if (c == U' ') {
      widthAtBreak = width;
      width += a;
      lastBreak = i + 1;
      continue;
    }
    if (BreaksAround(c) && i > begin) {
      lastBreak = i;
      widthAtBreak = width;
    }
    width += a;
    if (BreaksAround(c)) {
      lastBreak = i + 1;
      widthAtBreak = width;
    }
  }
  finish(glyphs.size(), width);
  out.height = out.skip * static_cast<float>(out.lines.size() - 1) + static_cast<float>(base.height);
  return out;
}

std::vector<TextRenderer::Placed> TextRenderer::Place(const Shaped& shaped, Align align, int& width, int& height) {
  const Layout& layout = shaped.layout;
  const std::vector<Glyph>& glyphs = shaped.glyphs;
  width = static_cast<int>(std::ceil(layout.width)) + 2;
  std::vector<int> lineWidths;
  std::vector<Placed> placed;
  std::vector<size_t> lineStarts;
  for (const Line& line : layout.lines) {
    lineStarts.push_back(placed.size());
    // The pen starts where the first glyph's picture starts, as the font library's line does.
    int pen = 0, right = 0;
    bool first = true;
    for (size_t i = line.begin; i < line.end; ++i) {
      const CachedGlyph* g = GlyphOf(glyphs[i].c, shaped.px, glyphs[i].bold, glyphs[i].italic, true);
      if (!g) continue;
      if (first) pen = g->originX;
      first = false;
      placed.push_back({g, glyphs[i].rgba, pen - g->originX, 0});
      right = std::max({right, pen + g->advance, pen - g->originX + g->width});
      pen += g->advance;
    }
    lineWidths.push_back(right);
    width = std::max(width, right);
  }
  lineStarts.push_back(placed.size());
  height = std::max(1, static_cast<int>(std::ceil(layout.height)));
  for (size_t l = 0; l + 1 < lineStarts.size(); ++l) {
    const int free = width - lineWidths[l];
    const int offset = align == Align::Left ? 0 : align == Align::Center ? free / 2 : free;
    const int y0 = static_cast<int>(std::lround(layout.skip * static_cast<float>(l)));
    for (size_t i = lineStarts[l]; i < lineStarts[l + 1]; ++i) {
      placed[i].x += offset;
      placed[i].y = y0 + placed[i].glyph->top;
    }
  }
  return placed;
}

TextRenderer::Block TextRenderer::Compose(const std::vector<Placed>& placed, int blockWidth, int blockHeight,
                                          bool coverageOnly) {
  const size_t texel = coverageOnly ? 1 : 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight) * texel, 0);
  for (const Placed& p : placed) {
    const CachedGlyph& g = *p.glyph;
    if (g.blank) continue;
    const unsigned r = p.rgba >> 24, gr = p.rgba >> 16 & 0xFF, b = p.rgba >> 8 & 0xFF, a = p.rgba & 0xFF;
    for (int gy = 0; gy < g.height; ++gy) {
      const int y = p.y + gy;
      if (y < 0 || y >= blockHeight) continue;
      const uint8_t* row = g.Row(atlas_, gy);
      for (int gx = 0; gx < g.width; ++gx) {
        const int x = p.x + gx;
        const unsigned cover = row[gx];
        if (cover == 0 || x < 0 || x >= blockWidth) continue;
        uint8_t* d =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(blockWidth) + static_cast<size_t>(x)) * texel];
        // Glyphs that overlap (a kerned pair, a slanted one) cover each other.
        const unsigned src = cover * a / 255, keep = d[texel - 1] * (255 - src) / 255, out = src + keep;
        if (out == 0) continue;
        if (!coverageOnly) {
          d[0] = static_cast<uint8_t>((r * src + d[0] * keep) / out);
          d[1] = static_cast<uint8_t>((gr * src + d[1] * keep) / out);
          d[2] = static_cast<uint8_t>((b * src + d[2] * keep) / out);
        }
        d[texel - 1] = static_cast<uint8_t>(out);
      }
    }
  }
  Block block;
  glGenTextures(1, &block.texture);
  glBindTexture(GL_TEXTURE_2D, block.texture);
  if (coverageOnly) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, blockWidth, blockHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // White with the coverage for alpha, as a glyph page reads: no dark fringe once filtered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, blockWidth, blockHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  if (counts_) counts_->CountTextUpload(pixels.size());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  block.width = block.textureWidth = blockWidth;
  block.height = block.textureHeight = blockHeight;
  block.bytes = pixels.size();
  return block;
}

std::string TextRenderer::KeyOf(const Request& q) {
  std::string key = q.text;
  key += '\x1f' + std::to_string(std::lround(q.fontSize * 4)) + ',' + std::to_string(std::lround(q.minSize * 4)) + ',' +
         std::to_string(std::lround(q.boxWidth)) + ',' + std::to_string(std::lround(q.boxHeight)) + ',' +
         std::to_string(std::lround(q.lineSpacing * 100)) + ',' + (q.bestFit ? 'f' : '-') + (q.bold ? 'b' : '-') +
         (q.italic ? 'i' : '-') + (q.richText ? 'r' : '-') + static_cast<char>('0' + static_cast<int>(q.align));
  return key;
}

bool TextRenderer::Shape(const Request& q, Shaped& out) {
  // Rich-text tags become glyph colours and styles.
  std::vector<Glyph>& glyphs = out.glyphs;
  std::vector<uint32_t> colors{kWhite};
  int bold = q.bold ? 1 : 0, italic = q.italic ? 1 : 0;
  const std::u32string text = Utf8::Decode(q.text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (q.richText && text[i] == U'<') {
      const size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        const std::string tag = Utf8::Encode(text.substr(i + 1, close - i - 1));
        bool known = true;
        if (tag == "b")
          ++bold;
        else if (tag == "/b")
          bold = std::max(0, bold - 1);
        else if (tag == "i")
          ++italic;
        else if (tag == "/i")
          italic = std::max(0, italic - 1);
        else if (tag.rfind("color=", 0) == 0)
          colors.push_back(NamedColor(tag.substr(6)));
        else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0 || tag == "/size") {
        } else
          known = false;
        if (known) {
          i = close;
          continue;
        }
      }
    }
    if (text[i] == U'\r') continue;
    glyphs.push_back({text[i], colors.back(), bold > 0, italic > 0});
  }
  if (glyphs.empty()) return false;
  const int top = std::clamp(static_cast<int>(std::lround(q.fontSize)), 1, 512);
  if (!Metrics(top)) return false;  // the font file would not open
  int px = top;
  Layout layout = Arrange(glyphs, px, q.lineSpacing, q.boxWidth);
  auto fits = [&](const Layout& l) { return l.width <= q.boxWidth + 0.5f && l.height <= q.boxHeight + 0.5f; };
  if (q.bestFit && !fits(layout)) {
    // The largest size that fits, down to the minimum.
    int lo = std::clamp(static_cast<int>(std::lround(q.minSize)), 1, top), hi = top - 1;
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(Arrange(glyphs, mid, q.lineSpacing, q.boxWidth))) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    px = best;
    layout = Arrange(glyphs, px, q.lineSpacing, q.boxWidth);
  }
  // Lines below the box are left out (the first line always stays), so no text runs out of
  // its widget at the bottom.
  if (q.boxHeight > 0) {
    while (layout.lines.size() > 1 && layout.height > q.boxHeight + 0.5f) {
      layout.lines.pop_back();
      layout.height -= layout.skip;
    }
    layout.width = 0;
    for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
  }
  out.layout = std::move(layout);
  out.top = top;
  out.px = px;
  return true;
}

void TextRenderer::Report(const Request& q, const Shaped& s, int newGlyphs) {
  if (!reporting_) return;
  Drawn d{q.text, static_cast<float>(s.top), static_cast<float>(s.px), q.bestFit, {}, newGlyphs};
  for (const Glyph& g : s.glyphs) {
    if (g.c < 0x20 || g.c == U' ' || g.c == 0x3000) continue;  // control and blank characters draw nothing
    const CachedGlyph* cached = GlyphOf(g.c, s.px, g.bold, g.italic, false);
    if (!cached || !cached->provided) d.missing.push_back(g.c);
  }
  report_.push_back(std::move(d));
}

bool TextRenderer::Picture(const Request& q, Block& made, bool offAtlas) {
  const size_t rasterisedBefore = rasterised_;
  Shaped shaped;
  if (!Shape(q, shaped)) return false;
  int width = 0, height = 0;
  offAtlas_ = offAtlas;
  const std::vector<Placed> placed = Place(shaped, q.align, width, height);
  offAtlas_ = false;
  // A moving text's picture of white glyphs is their coverage alone: a quarter of the bytes.
  const bool white =
      offAtlas && std::all_of(placed.begin(), placed.end(), [](const Placed& p) { return p.rgba == kWhite; });
  made = Compose(placed, width, height, white);
  made.fontSize = static_cast<float>(shaped.px);
  Report(q, shaped, static_cast<int>(rasterised_ - rasterisedBefore));
  made.lastUsed = frame_;
  return true;
}

const TextRenderer::Block* TextRenderer::Get(const Request& q) {
  if (q.text.empty() || latin_.empty() || !ttfReady_) return nullptr;
  if (const Block* scaled = Scaled(q)) return scaled;
  const std::string key = KeyOf(q);
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  Block& slot = blocks_[key];
  slot.lastUsed = frame_;
  if (!Picture(q, slot, false)) return nullptr;
  return slot.texture ? &slot : nullptr;
}

std::string TextRenderer::IdentityOf(const Request& q) {
  std::string key = q.text;
  key += '\x1f' + std::to_string(std::lround(q.lineSpacing * 100)) + ',' + (q.bestFit ? 'f' : '-') +
         (q.bold ? 'b' : '-') + (q.italic ? 'i' : '-') + (q.richText ? 'r' : '-') +
         static_cast<char>('0' + static_cast<int>(q.align));
  return key;
}

TextRenderer::Motion* TextRenderer::Moving(const Request& q) {
  Motion& m = motions_[IdentityOf(q)];
  if (m.frame != frame_) {
    m.sizesBefore = m.frame + 1 == frame_ ? std::move(m.sizes) : std::vector<long>{};
    m.sizes.clear();
    m.frame = frame_;
  }
  const long size = std::lround(q.fontSize * 4);
  if (std::find(m.sizes.begin(), m.sizes.end(), size) == m.sizes.end()) m.sizes.push_back(size);
  // One of it the frame before, at another size: it scales. Two of it at their own sizes do not.
  if (m.sizesBefore.size() == 1 && m.sizesBefore[0] != size) return &m;
  DropPicture(m);  // held still, it is drawn exactly again
  return nullptr;
}

bool TextRenderer::GlyphsDrawn(const Request& q) {
  Shaped shaped;
  if (!Shape(q, shaped)) return true;
  for (const Glyph& g : shaped.glyphs) {
    if (g.c == U'\n') continue;
    const CachedGlyph* c = GlyphOf(g.c, shaped.px, g.bold, g.italic, false);
    if (c && !c->drawn) return false;
  }
  return true;
}

size_t TextRenderer::moving() const {
  return static_cast<size_t>(
      std::count_if(motions_.begin(), motions_.end(), [](const auto& m) { return !m.second.pictureKey.empty(); }));
}

const TextRenderer::Block* TextRenderer::Scaled(const Request& q) {
  Motion* moving = Moving(q);
  if (!moving) return nullptr;
  Motion& m = *moving;
  // Decided once a frame and size: Lay and Get ask for the same text.
  const long asked = std::lround(q.fontSize * 4);
  if (m.decided == frame_ && m.decidedSize == asked) return m.scaledNow ? &m.shown : nullptr;
  m.decided = frame_;
  m.decidedSize = asked;
  m.scaledNow = false;
  const float f = q.fontSize;
  // At a size whose glyphs are drawn (a small text's are prepared) it is drawn exactly, as cheaply.
  if (f < 1 || f > kMaxPictureSize || GlyphsDrawn(q)) return nullptr;
  const float wide = q.boxWidth / f, tall = q.boxHeight / f;
  auto near = [](float a, float b) { return std::fabs(a - b) <= 0.02f * std::max(a, b) + 1e-3f; };
  auto it = m.pictureKey.empty() ? blocks_.end() : blocks_.find(m.pictureKey);
  // Scaled down at most by half, linear filtering keeps every texel in the picture.
  const bool fits = it != blocks_.end() && it->second.texture && m.pictureSize >= f && m.pictureSize <= 2 * f &&
                    near(m.pictureFor, wide) && near(m.pictureTall, tall);
  if (!fits) {
    size_t held = 0;
    for (const auto& [identity, other] : motions_)
      if (const auto o = other.pictureKey.empty() ? blocks_.end() : blocks_.find(other.pictureKey);
          o != blocks_.end() && &other != &m)
        held += o->second.bytes;
    if (held > kMaxMovingBytes) return nullptr;  // many at once: drawn as they are
    // The size it had the frame before, when its glyphs are drawn at it; else on a quarter
    // octave grid, so a tween over a few octaves makes a few pictures. A text that grew past its
    // picture gets an octave to grow into.
    const float before = static_cast<float>(m.sizesBefore.empty() ? 0 : m.sizesBefore[0]) / 4;
    const bool growing = it != blocks_.end() && m.pictureSize < f;
    const float grid = growing ? std::exp2(std::floor(std::log2(2 * f) * 4 + 1e-4f) / 4)
                               : std::exp2(std::ceil(std::log2(f) * 4 - 1e-4f) / 4);
    const float size =
        !growing && before >= f && before <= 2 * f ? before : std::clamp(grid, f, std::min(2 * f, kMaxPictureSize));
    const float k = size / f;
    Request r = q;
    r.fontSize = size;
    r.minSize = q.minSize * k;
    r.boxWidth = q.boxWidth * k;
    r.boxHeight = q.boxHeight * k;
    Block made;
    if (!Picture(r, made, true) || !made.texture) {
      if (made.texture) glDeleteTextures(1, &made.texture);
      return nullptr;
    }
    DropPicture(m);
    m.pictureKey = KeyOf(r) + "\x1e";  // apart from Get's picture of r, which may differ in size
    m.pictureSize = size;
    m.pictureFor = wide;
    m.pictureTall = tall;
    it = blocks_.insert_or_assign(m.pictureKey, made).first;
  }
  Block& picture = it->second;
  picture.lastUsed = frame_;
  const float k = f / m.pictureSize;
  m.shown = picture;
  m.shown.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * k)));
  m.shown.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * k)));
  m.shown.fontSize = picture.fontSize * k;
  m.scaledNow = true;
  return &m.shown;
}

void TextRenderer::DropPicture(Motion& m) {
  if (m.pictureKey.empty()) return;
  if (auto it = blocks_.find(m.pictureKey); it != blocks_.end()) {
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    blocks_.erase(it);
  }
  m.pictureKey.clear();
}

const TextRenderer::Laid* TextRenderer::Lay(const Request& q) {
  if (q.text.empty() || latin_.empty() || !ttfReady_) return nullptr;
  if (Scaled(q)) return nullptr;  // Get gives the picture
  const std::string key = KeyOf(q);
  if (auto it = laid_.find(key); it != laid_.end()) {
    it->second.lastUsed = frame_;
    return it->second.picture ? nullptr : &it->second;
  }
  const size_t rasterisedBefore = rasterised_;
  Shaped shaped;
  Laid made;
  made.lastUsed = frame_;
  if (Shape(q, shaped)) {
    const std::vector<Placed> placed = Place(shaped, q.align, made.width, made.height);
    bool up = true;
    for (const Placed& p : placed) {
      const CachedGlyph& g = *p.glyph;
      if (g.blank || g.width <= 0 || g.height <= 0) continue;
      made.picture = made.picture || g.slot.page < 0;  // larger than a page
      // Cut to the block, as the picture would be.
      const int x0 = std::max(0, p.x), x1 = std::min(made.width, p.x + g.width);
      const int y0 = std::max(0, p.y), y1 = std::min(made.height, p.y + g.height);
      if (made.picture || x1 <= x0 || y1 <= y0) continue;
      up = atlas_.Ensure(g.slot) && up;
      constexpr auto kSize = static_cast<float>(GlyphAtlas::kPageSize);
      const int ax = g.slot.x + x0 - p.x, ay = g.slot.y + y0 - p.y;
      made.quads.push_back({g.slot.page, x0, y0, x1 - x0, y1 - y0, static_cast<float>(ax) / kSize,
                            static_cast<float>(ay) / kSize, static_cast<float>(ax + x1 - x0) / kSize,
                            static_cast<float>(ay + y1 - y0) / kSize, p.rgba});
    }
    // A page at a time: a text whose size straddles two pages is two runs, not one a glyph.
    std::stable_sort(made.quads.begin(), made.quads.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    made.fontSize = static_cast<float>(shaped.px);
    Report(q, shaped, static_cast<int>(rasterised_ - rasterisedBefore));
    if (!up && !made.picture) return nullptr;
  }
  Laid& slot = laid_[key] = std::move(made);
  return slot.picture ? nullptr : &slot;
}

size_t TextRenderer::textureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, b] : blocks_)
    if (b.texture) bytes += b.bytes;
  return bytes + atlas_.textureBytes();
}

void TextRenderer::EndFrame() {
  ++frame_;
  // Sizes change with scaling tweens: reopen fonts on demand rather than keep every size open.
  if (fonts_.size() > kMaxFonts) {
    for (auto& [key, f] : fonts_)
      if (f) Ttf().CloseFont(f);
    fonts_.clear();
  }
  if (glyphs_.size() > kMaxGlyphs) {
    // The laid-out texts point into the pages.
    glyphs_.clear();
    laid_.clear();
    atlas_.Clear();
    warmNext_ = 0;
  }
  // A text not asked the frame before cannot be moving: its picture goes at once.
  for (auto it = motions_.begin(); it != motions_.end();) {
    if (frame_ - it->second.frame > 1) {
      DropPicture(it->second);
      it = motions_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = laid_.begin(); it != laid_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? laid_.erase(it) : std::next(it);
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::backends
