/*
 * Turns the enabled graphics of the UI draw list into one list of coloured triangles in screen
 * pixels, y up, and draws them over whatever picture is bound. Gather fills the batch's list
 * through AddGraphic, trims it with Cull and hands it to the passes; DrawGathered then goes
 * through Flush, which issues the clears and the batch and begins the batch again. The countdown
 * card and the message band share that batch and begin it themselves, so they belong after
 * DrawGathered, not between it and Gather. Text is laid out at its size on screen, so glyph pixels
 * match screen pixels when nothing turns it.
 */
#include "engine/backends/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backends/UiClearPass.h"
#include "engine/backends/UiCoverPass.h"
#include "engine/backends/UiReorderPass.h"
#include "engine/core/Entity.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiGroup.h"

namespace engine::backends {
namespace {
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The z is dropped: the projection in Flush spans only -1 to 1 and would clip a graphic standing
// deeper. Order in the list decides what lies on top.
Vector3 Apply(const Matrix4& m, const Vector2& p) {
  const Vector4 w = m * Vector4(p.x, p.y, 0, 1);
  return {w.x, w.y, 0};
}

TextRenderer::Align HorizontalOf(ui::TextAnchor a) {
  switch (a) {
    case ui::TextAnchor::UpperCenter:
    case ui::TextAnchor::MiddleCenter:
    case ui::TextAnchor::LowerCenter:
      return TextRenderer::Align::Center;
    case ui::TextAnchor::UpperRight:
    case ui::TextAnchor::MiddleRight:
    case ui::TextAnchor::LowerRight:
      return TextRenderer::Align::Right;
    default:
      return TextRenderer::Align::Left;
  }
}
// 0 top, 1 middle, 2 bottom.
int VerticalOf(ui::TextAnchor a) { return static_cast<int>(a) / 3; }
}  // namespace

// The three are held by reference, so they must outlive the renderer.
UiRenderer::UiRenderer(GpuCache& cache, GlProgram& flat, TextRenderer& text)
    : cache_(cache), flat_(flat), text_(text) {}

void UiRenderer::Gather(int width, int height) {
  // The counts restart here, while Flush adds to them: a card or band drawn after the gathered
  // list is counted with it.
  drawnGraphics_ = 0;
  width_ = width;
  height_ = height;
  hiddenVertices_ = 0;
  drawCalls_ = 0;
  drawnPixels_ = 0;
  clearedPixels_ = 0;
  calls_.clear();
  FlatList& list = batch_.list();
  list.Begin();
  const auto start = std::chrono::steady_clock::now();
  for (const ui::DrawEntry& e : ui::DrawList::Entries())
    if (e.graphic && e.graphic->isActiveAndEnabled()) {
      // Where this graphic's vertices start, so that Cull can measure and drop them alone. The
      // Break comes before AddGraphic, which describes its graphic in pieces.back().
      const size_t before = list.vertices.size();
      list.Break();
      AddGraphic(*e.graphic);
      Cull(before);
    }
  // The order of the passes matters. The cover pass reads the clears this one finds, and the
  // reordering comes last because a cover hides by vertex position: what was gathered before it,
  // which holds only while the runs are still in gathered order.
  if (passes_.clears) clearedPixels_ = UiClearPass::Run(list, width, height);
  if (passes_.covers) hiddenVertices_ = UiCoverPass::Run(list, opacity_, width, height);
  // The swap leaves the previous frame's rectangles in the list, hence the clear. Both vectors
  // keep their storage from frame to frame.
  covers_.swap(list.covers);
  list.covers.clear();
  if (passes_.reorder) UiReorderPass::Run(list);
  if (reporting_)
    gatherMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void UiRenderer::DrawGathered() { Flush(width_, height_); }

void UiRenderer::Flush(int width, int height) {
  // The clears go first: what the list holds lies over them.
  for (const FlatList::Clear& c : batch_.list().clears) {
    // The scissor confines glClear to the box, whose x1 and y1 lie just outside it: 10, 20 to 110,
    // 70 becomes 100 by 50 pixels. It is switched off again or it would clip the batch below. The
    // clear colour stays set afterwards, so later code that clears must set its own.
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.box.x0, c.box.y0, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0);
    glClearColor(c.color.r, c.color.g, c.color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (!batch_.empty()) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target's coverage stays right. A half transparent
    // pixel over an opaque one gives 0.5 + 1 * 0.5 = 1; with the colour's factors it would give
    // 0.25 + 0.5 = 0.75 and leave a hole in an opaque target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(flat_.id());
    // One unit is one pixel with the origin at the bottom left, the space in which the vertices
    // were gathered.
    const Matrix4 mvp = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &mvp[0][0]);
    glUniform1i(flat_.Uniform("uTexture"), 0);
    batch_.Draw(flat_);
    drawCalls_ += static_cast<int>(batch_.drawCalls());
    drawnPixels_ += batch_.drawnArea();
    if (reporting_) calls_.insert(calls_.end(), batch_.calls().begin(), batch_.calls().end());
  }
  // Outside the test above, as the clears may have been all the list held.
  batch_.Begin();
}

void UiRenderer::Cull(size_t from) {
  const std::vector<FlatVertex>& v = batch_.list().vertices;
  // A graphic that added no vertices has nothing to measure.
  if (from >= v.size()) return;
  float lx = v[from].x, hx = lx, ly = v[from].y, hy = ly;
  for (size_t i = from; i < v.size(); ++i) {
    lx = std::min(lx, v[i].x);
    hx = std::max(hx, v[i].x);
    ly = std::min(ly, v[i].y);
    hy = std::max(hy, v[i].y);
  }
  // A pixel wider all round than the vertices: whatever the driver's rounding, no pixel outside.
  // Wholly off the screen (a banner resting above its top edge) it changes no pixel: dropped.
  if (std::floor(lx) - 1 < static_cast<float>(width_) && 0 < std::ceil(hx) + 1 &&
      std::floor(ly) - 1 < static_cast<float>(height_) && 0 < std::ceil(hy) + 1)
    return;
  // On a screen 1920 high, a graphic whose lowest vertex is at 1925 gives 1924, not below 1920,
  // and goes; one starting at 1920.5 gives 1919 and stays. The box spans the outline's copies too,
  // so a graphic is dropped whole or not at all.
  batch_.list().Truncate(from);
  // AddGraphic counts a graphic whenever it adds vertices, so the count is taken back here.
  --drawnGraphics_;
}

void UiRenderer::SetReporting(bool on) { reporting_ = on; }

// Names are noted while gathering with reporting on. A text drawn as a block's picture is not
// noted, so a texture without a name is reported as text.
std::string UiRenderer::NameOf(GLuint texture) const {
  if (texture == cache_.white()) return "(solid)";
  const auto it = names_.find(texture);
  return it == names_.end() ? "(text)" : it->second;
}

void UiRenderer::AddGraphic(const ui::Graphic& g) {
  const ui::UiTransform* ui = g.uiTransform();
  if (!ui) return;
  const float groupAlpha = ui::UiGroup::EffectiveAlpha(g.entity());
  const Color tint = g.tint();
  const Color mul(tint.r, tint.g, tint.b, tint.a * groupAlpha);
  if (mul.a <= 0.001f) return;
  const Matrix4 m = ui->localToWorld();
  const ui::Outline* outline = g.entity().Get<ui::Outline>();
  if (outline && !outline->isActiveAndEnabled()) outline = nullptr;
  Color outlineColor;
  if (outline) {
    outlineColor = outline->effectColor();
    // The outline fades with its graphic: an effect alpha of 0.5, a graphic alpha of 0.8 and a
    // tint and group alpha of 0.5 together give 0.2.
    if (outline->useGraphicAlpha()) outlineColor.a *= g.color().a * mul.a;
  }
  const Vector2 d = outline ? outline->effectDistance() : Vector2(0, 0);
  // The outline is four copies, one towards each diagonal: a distance of (2, -2) also gives (-2,
  // -2), (2, 2) and (-2, 2). They are added before the graphic so that they lie behind it.
  const Vector2 shifts[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};

  if (const auto* t = dynamic_cast<const ui::Text*>(&g)) {
    const Color c = Mul(t->color(), mul);
    if (outline)
      for (const Vector2& s : shifts) AddText(*t, m, outlineColor, s, true);
    AddText(*t, m, c, {0, 0}, false);
    ++drawnGraphics_;
    return;
  }
  // Stays null for a graphic of neither kind, and for an image without a sprite; such a graphic
  // then counts as opaque and uniform below.
  std::shared_ptr<Texture> texture;
  if (const auto* image = dynamic_cast<const ui::Image*>(&g)) {
    if (image->sprite()) texture = image->sprite()->texture();
  } else if (const auto* raw = dynamic_cast<const ui::TextureImage*>(&g)) {
    texture = raw->texture();
  }
  const ui::UiMesh& plain = g.mesh();
  if (plain.indices.empty()) return;
  const auto* image = dynamic_cast<const ui::Image*>(&g);
  // Sliced may return the member sliced_, which its next call overwrites, so the mesh must not be
  // kept beyond this graphic.
  const ui::UiMesh& mesh = image && image->type() == ui::Image::Type::Sliced ? Sliced(*image, plain) : plain;
  FlatList& list = batch_.list();
  // A clear may stand for one untextured, unturned quad (UiClearPass).
  list.pieces.back().plain =
      !outline && !texture && mesh.vertices.size() == 4 && mesh.indices.size() == 6 && m[0][1] == 0 && m[1][0] == 0;
  const GLuint tex = cache_.Texture(texture);
  if (reporting_ && texture)
    names_[tex] = texture->name() + " " + std::to_string(texture->width()) + "x" + std::to_string(texture->height());
  const bool opaque = !texture || opacity_.Opaque(texture);
  // Appends the whole mesh once. The shift is added before the matrix, so it scales and turns with
  // the graphic. A solid colour replaces both the vertex colours and the tint.
  auto emit = [&](const Vector2& shift, const Color* solid, bool mask) {
    // The white stand-in is white whether masked or not, and the same colour all over.
    batch_.Use(tex, mask && texture, opaque, !texture);
    for (uint32_t i : mesh.indices) {
      if (i >= mesh.vertices.size()) continue;
      const ui::UiVertex& v = mesh.vertices[i];
      batch_.Vertex(Apply(m, v.position + shift), solid ? *solid : Mul(v.color, mul), v.uv);
    }
  };
  if (outline)
    for (const Vector2& s : shifts) emit(s, &outlineColor, true);
  // Set between the outline's copies and the graphic itself, since the cover pass looks for
  // covering quads from here on. With an outlined quad the copies take 4 * 6 = 24 vertices, so own
  // lies 24 past the piece's first and no copy is taken for a cover.
  list.pieces.back().own = list.vertices.size();
  list.pieces.back().picture = texture;
  emit({0, 0}, nullptr, false);
  ++drawnGraphics_;
}

const ui::UiMesh& UiRenderer::Sliced(const ui::Image& image, const ui::UiMesh& quad) {
  // Only a single quad is cut here; a mesh the image already sliced is drawn as it is.
  const std::shared_ptr<Sprite>& sprite = image.sprite();
  if (!sprite || !sprite->texture() || quad.vertices.size() != 4) return quad;
  const Vector4 border = sprite->border();  // left, bottom, right, top in sprite pixels
  if (border == Vector4(0, 0, 0, 0)) return quad;
  // The corners are found by minimum and maximum, so the order of the quad's vertices does not
  // matter.
  Vector2 lo = quad.vertices[0].position, hi = lo, uvLo = quad.vertices[0].uv, uvHi = uvLo;
  for (const ui::UiVertex& v : quad.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    uvLo = glm::min(uvLo, v.uv);
    uvHi = glm::max(uvHi, v.uv);
  }
  const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
  // Sprite pixels to canvas units (100 canvas units per sprite unit), shrunk when the
  // rectangle is smaller than the two borders.
  const float unit = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  // Borders of 40 and 40 units in a width of 60 give 60 / 80 = 0.75, so each takes 30 and they
  // meet without crossing. Without borders the comparison fails, which also avoids dividing by
  // zero.
  const float fx = std::min(1.0f, (border.x + border.z) * unit > w ? w / ((border.x + border.z) * unit) : 1.0f);
  const float fy = std::min(1.0f, (border.y + border.w) * unit > h ? h / ((border.y + border.w) * unit) : 1.0f);
  const float xs[4] = {lo.x, lo.x + border.x * unit * fx, hi.x - border.z * unit * fx, hi.x};
  const float ys[4] = {lo.y, lo.y + border.y * unit * fy, hi.y - border.w * unit * fy, hi.y};
  // The texture cuts are not shrunk: a squeezed corner still shows its whole border. A 16 pixel
  // border in a 64 pixel wide texture ends 0.25 in from the edge.
  const float us[4] = {uvLo.x, uvLo.x + border.x / tw, uvHi.x - border.z / tw, uvHi.x};
  const float vs[4] = {uvLo.y, uvLo.y + border.y / th, uvHi.y - border.w / th, uvHi.y};
  sliced_.Clear();
  const Color c = quad.vertices[0].color;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) sliced_.AddVertex({xs[i], ys[j]}, c, {us[i], vs[j]});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // The lower left corner of the cell in a grid of four vertices a row: the middle cell has a
      // = 5 and corners 5, 6, 9 and 10. The four in the middle are shared by neighbouring cells,
      // so no seam can open.
      const auto a = static_cast<uint32_t>(j * 4 + i);
      sliced_.AddTriangle(a, a + 4, a + 5);
      sliced_.AddTriangle(a, a + 5, a + 1);
    }
  return sliced_;
}

void UiRenderer::AddText(const ui::Text& t, const Matrix4& m, const Color& color, const Vector2& shift, bool mask) {
  if (color.a <= 0.001f) return;
  const ui::Rect r = t.uiTransform()->rect();
  const float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1]));
  // Both scales are divisors below, and a text flattened to nothing shows nothing.
  if (sx <= 1e-6f || sy <= 1e-6f) return;
  TextRenderer::Request q;
  q.text = t.text();
  // Sizes go to the text renderer in screen pixels: a font size of 30 under a scale of 1.5 is laid
  // out at 45, rather than stretched afterwards.
  q.fontSize = static_cast<float>(t.fontSize()) * sy;
  q.minSize = static_cast<float>(t.minSize()) * sy;
  q.bestFit = t.bestFit();
  q.bold = t.style() == ui::FontStyle::Bold || t.style() == ui::FontStyle::BoldItalic;
  q.italic = t.style() == ui::FontStyle::Italic || t.style() == ui::FontStyle::BoldItalic;
  q.lineSpacing = t.lineSpacing();
  q.richText = t.richText();
  q.boxWidth = r.width * sx;
  q.boxHeight = r.height * sy;
  q.align = HorizontalOf(t.alignment());
  // Upright and unmirrored, a text is its glyphs from the atlas, a texel to a pixel.
  const bool upright = m[0][0] > 0 && m[1][1] > 0 && std::fabs(m[0][1]) < 1e-6f && std::fabs(m[1][0]) < 1e-6f;
  const TextRenderer::Laid* laid = upright ? text_.Lay(q) : nullptr;
  const TextRenderer::Block* b = laid ? nullptr : text_.Get(q);
  if (!laid && !b) return;
  const int bw = laid ? laid->width : b->width, bh = laid ? laid->height : b->height;
  // Back to the rectangle's own units, because the matrix scales them again: a block 90 pixels
  // wide at a scale of 1.5 is 60 units here and 90 pixels once placed.
  const float w = static_cast<float>(bw) / sx, h = static_cast<float>(bh) / sy;
  float x = r.x;
  if (q.align == TextRenderer::Align::Center) x = r.x + (r.width - w) * 0.5f;
  if (q.align == TextRenderer::Align::Right) x = r.x + r.width - w;
  const int v = VerticalOf(t.alignment());
  // The block's top edge, with y up. In a rectangle from 10 to 110, a block 40 high set in the
  // middle has its top at 10 + 70 = 80 and its centre at 60.
  const float top = v == 0 ? r.y + r.height : v == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;
  if (laid) {
    // The block's top left on a whole pixel, as a picture of it would be placed.
    const Vector3 at = Apply(m, Vector2(x, top) + shift);
    AddGlyphs(*laid, std::round(at.x), std::round(at.y), color, mask);
    return;
  }
  Vector3 p[4] = {Apply(m, Vector2(x, top - h) + shift), Apply(m, Vector2(x + w, top - h) + shift),
                  Apply(m, Vector2(x + w, top) + shift), Apply(m, Vector2(x, top) + shift)};
  // Whole pixels keep the glyphs sharp when nothing rotates the text.
  if (std::fabs(m[0][1]) < 1e-6f && std::fabs(m[1][0]) < 1e-6f) {
    // All four corners move by what the top left needs, so the block keeps its size: a left edge
    // at 100.4 moves everything by -0.4. Mirrored but unturned text comes here too.
    const Vector3 snap(std::round(p[3].x) - p[3].x, std::round(p[3].y) - p[3].y, 0);
    for (Vector3& c : p) c += snap;
  }
  // The corners run from the bottom left, while the block's picture has its first row at the top,
  // so v is 1 at the bottom.
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  batch_.Use(b->texture, mask);
  batch_.Quad(p, color, uv);
}

void UiRenderer::AddGlyphs(const TextRenderer::Laid& laid, float left, float top, const Color& color, bool mask) {
  for (const TextRenderer::GlyphQuad& g : laid.quads) {
    // A coloured run tints the glyph as its picture would; an outline takes only its alpha.
    Color c = color;
    // Red is in the highest byte and alpha in the lowest, and all ones means no tint of its own:
    // 0xFF800080 is full red, about half green, no blue and about half alpha.
    if (g.rgba != 0xFFFFFFFFu) {
      const float a = static_cast<float>(g.rgba & 0xFF) / 255.0f;
      if (mask)
        c.a *= a;
      else
        c = Mul(color,
                Color(static_cast<float>(g.rgba >> 24) / 255.0f, static_cast<float>(g.rgba >> 16 & 0xFF) / 255.0f,
                      static_cast<float>(g.rgba >> 8 & 0xFF) / 255.0f, a));
    }
    const auto x0 = left + static_cast<float>(g.x), x1 = x0 + static_cast<float>(g.w);
    // Glyph offsets run down from the block's top while the screen runs up: with the top at 500, a
    // glyph at y 10 and 20 high spans 470 to 490.
    const auto y1 = top - static_cast<float>(g.y), y0 = y1 - static_cast<float>(g.h);
    const Vector3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
    const GLuint page = text_.pageTexture(g.page);
    if (reporting_) names_[page] = "(glyphs " + std::to_string(g.page) + ")";
    // A page samples as white with the glyph's coverage for alpha, which is what the mask makes
    // of it: an outline and its text share one run.
    batch_.Use(page, false);
    batch_.Quad(p, c, uv);
  }
}

// Fits a bold text into a box 1.6 times its size high, shrinking it to half size at the least, and
// centres it on the given point. The corner is rounded to whole pixels to keep the glyphs sharp.
void UiRenderer::AddScreenText(const std::string& s, float size, const Vector2& center, float boxWidth,
                               const Color& c) {
  TextRenderer::Request q;
  q.text = s;
  q.fontSize = size;
  q.minSize = size * 0.5f;
  q.bestFit = true;
  q.bold = true;
  q.boxWidth = boxWidth;
  q.boxHeight = size * 1.6f;
  q.align = TextRenderer::Align::Center;
  const TextRenderer::Block* b = text_.Get(q);
  if (!b) return;
  const float x = std::round(center.x - static_cast<float>(b->width) * 0.5f);
  const float y = std::round(center.y - static_cast<float>(b->height) * 0.5f);
  const auto w = static_cast<float>(b->width), h = static_cast<float>(b->height);
  const Vector3 p[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  batch_.Use(b->texture);
  batch_.Quad(p, c, uv);
}

void UiRenderer::DrawCountdown(const std::string& title, const std::string& detail, float fraction, int width,
                               int height) {
  const auto W = static_cast<float>(width), H = static_cast<float>(height);
  const float u = H / 1920.0f;  // reference pixels to screen pixels
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  auto rect = [&](float x, float y, float w, float h, const Color& c) {
    const Vector3 p[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    // The last argument speaks of the texture, not of the colour: AddGraphic passes the same for
    // an untextured graphic whatever its alpha.
    batch_.Use(cache_.white(), false, true);
    batch_.Quad(p, c, uv);
  };
  // Begins the batch anew, so a gathered list must have been drawn before this. The rectangles and
  // texts below are added back to front: the dimmed screen, the card, its title strip, the texts,
  // then the bar.
  batch_.Begin();
  rect(0, 0, W, H, Color(0, 0, 0, 0.85f));
  // On a 1080 by 1920 screen u is 1 and the card is 800 by 420 at (140, 750); on one 600 wide it
  // narrows to 520, leaving 40 at either side.
  const float cw = std::min(W - 80 * u, 800 * u), ch = 420 * u;
  const float cx = (W - cw) * 0.5f, cy = (H - ch) * 0.5f;
  rect(cx, cy, cw, ch, Color::FromHex(0x3A2E7A));
  rect(cx, cy + ch - 110 * u, cw, 110 * u, Color::FromHex(0xFFC200));
  AddScreenText(title, 56 * u, {W * 0.5f, cy + ch - 55 * u}, cw - 40 * u, Color::FromHex(0x222222));
  AddScreenText(detail, 64 * u, {W * 0.5f, cy + ch * 0.48f}, cw - 40 * u, Color::White());
  const float bw = cw - 120 * u, bx = cx + 60 * u, by = cy + 60 * u;
  rect(bx, by, bw, 24 * u, Color(1, 1, 1, 0.2f));
  // Clamped, so a fraction outside 0 to 1 cannot draw the bar past its track or backwards.
  rect(bx, by, bw * std::clamp(fraction, 0.0f, 1.0f), 24 * u, Color::FromHex(0x35C959));
  Flush(width, height);
}

UiRenderer::Band UiRenderer::MessageBand(int width, int height) {
  const auto W = static_cast<float>(width), H = static_cast<float>(height);
  const float u = H / 1920.0f;
  // 775..945 of the 1920 rows, 180 in from each side of a 1080-wide screen.
  const float w = std::min(W - 80 * u, 720 * u);
  // Rounded so that the band's edges fall on whole pixels: on 540 by 960, u is 0.5 and the band is
  // 360 by 85 at (90, 388).
  return {std::round((W - w) * 0.5f), std::round(775 * u), std::round(w), std::round(170 * u)};
}

void UiRenderer::DrawMessage(const std::string& text, int width, int height) {
  const auto W = static_cast<float>(width), H = static_cast<float>(height);
  const float u = H / 1920.0f;
  const Band band = MessageBand(width, height);
  // The batch draws with y up from the bottom.
  const float bandHeight = band.h, top = H - band.y, left = band.x, right = band.x + band.w;
  const Vector3 p[4] = {{left, top - bandHeight, 0}, {right, top - bandHeight, 0}, {right, top, 0}, {left, top, 0}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  batch_.Begin();
  batch_.Use(cache_.white(), false, true);
  batch_.Quad(p, Color::FromHex(0xFF4D4D, 0.94f), uv);
  TextRenderer::Request q;
  q.text = text;
  q.fontSize = 44 * u;
  q.minSize = 22 * u;
  q.bestFit = true;
  q.bold = true;
  // The message is shown literally: markup in it is not interpreted.
  q.richText = false;
  q.boxWidth = band.w - 40 * u;
  q.boxHeight = bandHeight - 30 * u;
  q.align = TextRenderer::Align::Center;
  // When no block comes back, the band is still drawn, without its text.
  if (const TextRenderer::Block* b = text_.Get(q)) {
    const float x = std::round((W - static_cast<float>(b->width)) * 0.5f);
    const float y = std::round(top - bandHeight * 0.5f - static_cast<float>(b->height) * 0.5f);
    const auto w = static_cast<float>(b->width), h = static_cast<float>(b->height);
    const Vector3 t[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    const Vector2 tuv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    batch_.Use(b->texture);
    batch_.Quad(t, Color::White(), tuv);
  }
  Flush(width, height);
}

}  // namespace engine::backends
