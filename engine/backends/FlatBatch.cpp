#include "engine/backends/FlatBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backends/GlProgram.h"

namespace engine::backends {

FlatBatch::FlatBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(FlatVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, u)));
  glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

uint32_t FlatBatch::Use(GLuint texture, bool mask, bool opaque, bool uniform) {
  const auto first = static_cast<GLsizei>(vertices_.size());
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().mask != mask || runs_.back().opaque != opaque ||
      runs_.back().uniform != uniform)
    runs_.push_back({texture, mask, opaque, uniform, first, 0});
  return static_cast<uint32_t>(first);
}

void FlatBatch::Vertex(const Vector3& p, const Color& c, const Vector2& uv) {
  vertices_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  if (!runs_.empty()) runs_.back().count = static_cast<GLsizei>(vertices_.size()) - runs_.back().first;
}

void FlatBatch::Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]) {
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], c, uv[i]);
}

void FlatBatch::Truncate(size_t size) {
  if (size >= vertices_.size()) return;
  vertices_.resize(size);
  while (!runs_.empty() && static_cast<size_t>(runs_.back().first) >= size) runs_.pop_back();
  if (!runs_.empty()) runs_.back().count = static_cast<GLsizei>(size) - runs_.back().first;
  while (!breaks_.empty() && breaks_.back() >= size) breaks_.pop_back();
  while (!covers_.empty() && covers_.back().from + 6 > size) covers_.pop_back();
}

void FlatBatch::Cover(const PixelRect& pixels, size_t quad) {
  if (quad + 6 > vertices_.size() || pixels.x1 <= pixels.x0 || pixels.y1 <= pixels.y0) return;
  covers_.push_back({pixels, quad});
  // Solid wherever it is drawn, the quad is a run of its own marked opaque: drawn unblended.
  const auto at = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) {
    return static_cast<size_t>(r.first) <= quad && quad + 6 <= static_cast<size_t>(r.first + r.count);
  });
  if (at == runs_.end() || at->opaque || at->mask) return;
  const Run whole = *at;
  const auto q = static_cast<GLsizei>(quad);
  std::vector<Run> split;
  if (q > whole.first) split.push_back({whole.texture, false, false, whole.uniform, whole.first, q - whole.first});
  split.push_back({whole.texture, false, true, whole.uniform, q, 6});
  if (q + 6 < whole.first + whole.count)
    split.push_back({whole.texture, false, false, whole.uniform, q + 6, whole.first + whole.count - q - 6});
  const auto i = at - runs_.begin();
  runs_.erase(at);
  runs_.insert(runs_.begin() + i, split.begin(), split.end());
}

bool FlatBatch::Rectangle(size_t i, Vector2& lo, Vector2& hi, Vector2 (*uv)[4]) const {
  if (i + 6 > vertices_.size()) return false;
  lo = hi = {vertices_[i].x, vertices_[i].y};
  for (size_t k = i; k < i + 6; ++k) {
    lo = glm::min(lo, Vector2(vertices_[k].x, vertices_[k].y));
    hi = glm::max(hi, Vector2(vertices_[k].x, vertices_[k].y));
  }
  if (!(lo.x < hi.x) || !(lo.y < hi.y)) return false;
  // Each triangle three distinct corners, the two sharing a diagonal: the rectangle once over.
  unsigned sets[2] = {0, 0};
  for (size_t k = 0; k < 6; ++k) {
    const FlatVertex& v = vertices_[i + k];
    if ((v.x != lo.x && v.x != hi.x) || (v.y != lo.y && v.y != hi.y)) return false;
    const unsigned corner = (v.x == hi.x ? 1u : 0u) | (v.y == hi.y ? 2u : 0u);
    if (sets[k / 3] & (1u << corner)) return false;
    sets[k / 3] |= 1u << corner;
    if (uv) (*uv)[corner] = {v.u, v.v};
  }
  const unsigned shared = sets[0] & sets[1];
  return (sets[0] | sets[1]) == 15u && (shared == 9u || shared == 6u);
}

void FlatBatch::Piece(std::vector<FlatVertex>& out, size_t quad, const Vector2& qlo, const Vector2& qhi,
                      const Vector2& lo, const Vector2& hi) const {
  // The uvs across the rectangle, from its corners (the texture is uniform: any would do).
  Vector2 uv[4], l, h;
  Rectangle(quad, l, h, &uv);
  auto at = [&](float x, float y) {
    const float s = (x - qlo.x) / (qhi.x - qlo.x), t = (y - qlo.y) / (qhi.y - qlo.y);
    const Vector2 w = glm::mix(glm::mix(uv[0], uv[1], s), glm::mix(uv[2], uv[3], s), t);
    FlatVertex v = vertices_[quad];
    v.x = x;
    v.y = y;
    v.u = w.x;
    v.v = w.y;
    return v;
  };
  const FlatVertex a = at(lo.x, lo.y), b = at(hi.x, lo.y), c = at(hi.x, hi.y), d = at(lo.x, hi.y);
  out.insert(out.end(), {a, b, c, a, c, d});
}

void FlatBatch::HideCovered() {
  hidden_ = 0;
  if (covers_.empty()) return;
  // Whether the pixels a triangle (or a rectangle) can touch lie within a cover drawn after it.
  auto under = [&](float lx, float ly, float hx, float hy, size_t end) {
    for (const Covering& c : covers_)
      if (c.from >= end && std::floor(lx) >= static_cast<float>(c.pixels.x0) &&
          std::ceil(hx) <= static_cast<float>(c.pixels.x1) && std::floor(ly) >= static_cast<float>(c.pixels.y0) &&
          std::ceil(hy) <= static_cast<float>(c.pixels.y1))
        return true;
    return false;
  };
  std::vector<FlatVertex> out;
  out.reserve(vertices_.size());
  std::vector<size_t> breaks;
  size_t next = 0;  // into breaks_
  auto mark = [&](size_t old) {
    for (; next < breaks_.size() && breaks_[next] <= old; ++next)
      if (breaks.empty() || breaks.back() != out.size()) breaks.push_back(out.size());
  };
  struct Box {
    Vector2 lo, hi;
  };
  std::vector<Box> pieces, cut;
  for (Run& r : runs_) {
    const auto first = static_cast<size_t>(r.first), end = first + static_cast<size_t>(r.count);
    r.first = static_cast<GLsizei>(out.size());
    for (size_t i = first; i < end;) {
      mark(i);
      if (i + 3 > end) {
        out.insert(out.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(i),
                   vertices_.begin() + static_cast<std::ptrdiff_t>(end));
        break;
      }
      Vector2 lo, hi;
      // A quad of one colour on a uniform texture: every pixel of it the same, so the pieces
      // around a later cover draw what it drew there.
      bool one = r.uniform && !r.mask && i + 6 <= end && Rectangle(i, lo, hi);
      for (size_t k = i + 1; one && k < i + 6; ++k)
        one = vertices_[k].r == vertices_[i].r && vertices_[k].g == vertices_[i].g &&
              vertices_[k].b == vertices_[i].b && vertices_[k].a == vertices_[i].a;
      if (one) {
        pieces.assign(1, {lo, hi});
        for (const Covering& c : covers_) {
          if (c.from < i + 6) continue;
          const Vector2 clo(static_cast<float>(c.pixels.x0), static_cast<float>(c.pixels.y0));
          const Vector2 chi(static_cast<float>(c.pixels.x1), static_cast<float>(c.pixels.y1));
          cut.clear();
          for (const Box& p : pieces) {
            if (!(clo.x < p.hi.x && p.lo.x < chi.x && clo.y < p.hi.y && p.lo.y < chi.y)) {
              cut.push_back(p);
              continue;
            }
            // Below, above, then left and right of the cover within the rows between.
            const float y0 = std::max(p.lo.y, clo.y), y1 = std::min(p.hi.y, chi.y);
            if (p.lo.y < clo.y) cut.push_back({p.lo, {p.hi.x, clo.y}});
            if (chi.y < p.hi.y) cut.push_back({{p.lo.x, chi.y}, p.hi});
            if (p.lo.x < clo.x) cut.push_back({{p.lo.x, y0}, {clo.x, y1}});
            if (chi.x < p.hi.x) cut.push_back({{chi.x, y0}, {p.hi.x, y1}});
          }
          pieces.swap(cut);
          if (pieces.size() > kMostPieces) break;
        }
        if (pieces.size() <= kMostPieces && !(pieces.size() == 1 && pieces[0].lo == lo && pieces[0].hi == hi)) {
          for (const Box& p : pieces) Piece(out, i, lo, hi, p.lo, p.hi);
          hidden_ += 6;  // the cut quad's pieces counted as new
          i += 6;
          continue;
        }
      }
      const FlatVertex &a = vertices_[i], &b = vertices_[i + 1], &c = vertices_[i + 2];
      if (under(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                std::max({a.y, b.y, c.y}), i + 3)) {
        hidden_ += 3;
      } else {
        out.insert(out.end(), {a, b, c});
      }
      i += 3;
    }
    r.count = static_cast<GLsizei>(out.size()) - r.first;
  }
  mark(vertices_.size());
  vertices_.swap(out);
  breaks_.swap(breaks);
  covers_.clear();
}

void FlatBatch::Break() {
  if (!reorder_) return;
  if (breaks_.empty() || breaks_.back() != vertices_.size()) breaks_.push_back(vertices_.size());
}

void FlatBatch::Reorder() {
  struct Piece {
    size_t first, end;
    float x0, y0, x1, y1;
    bool Meets(const Piece& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct Bucket {
    Run run;
    std::vector<Piece> pieces;
    Piece all;  // the pieces' bounds together
  };
  std::vector<Bucket> buckets;
  size_t next = 0;  // into breaks_
  for (const Run& r : runs_) {
    const auto first = static_cast<size_t>(r.first), end = first + static_cast<size_t>(r.count);
    for (size_t a = first; a < end;) {
      while (next < breaks_.size() && breaks_[next] <= a) ++next;
      size_t b = next < breaks_.size() ? std::min(end, breaks_[next]) : end;
      if (b <= a) b = end;
      Piece p{a, b, vertices_[a].x, vertices_[a].y, vertices_[a].x, vertices_[a].y};
      for (size_t i = a; i < b; ++i) {
        p.x0 = std::min(p.x0, vertices_[i].x);
        p.y0 = std::min(p.y0, vertices_[i].y);
        p.x1 = std::max(p.x1, vertices_[i].x);
        p.y1 = std::max(p.y1, vertices_[i].y);
      }
      // A pixel wider all round: whatever the driver's rounding, no pixel of it lies outside.
      p.x0 = std::floor(p.x0) - 1;
      p.y0 = std::floor(p.y0) - 1;
      p.x1 = std::ceil(p.x1) + 1;
      p.y1 = std::ceil(p.y1) + 1;
      // Back past every later bucket that lies clear of it, to the last one of its kind.
      Bucket* into = nullptr;
      for (auto it = buckets.rbegin(); it != buckets.rend(); ++it) {
        if (it->run.texture == r.texture && it->run.mask == r.mask && it->run.opaque == r.opaque &&
            it->run.uniform == r.uniform) {
          into = &*it;
          break;
        }
        if (it->all.Meets(p) &&
            std::any_of(it->pieces.begin(), it->pieces.end(), [&](const Piece& q) { return q.Meets(p); }))
          break;
      }
      if (!into) {
        buckets.push_back({r, {}, p});
        into = &buckets.back();
      }
      into->pieces.push_back(p);
      into->all = {0,
                   0,
                   std::min(into->all.x0, p.x0),
                   std::min(into->all.y0, p.y0),
                   std::max(into->all.x1, p.x1),
                   std::max(into->all.y1, p.y1)};
      a = b;
    }
  }
  std::vector<FlatVertex> ordered;
  ordered.reserve(vertices_.size());
  runs_.clear();
  for (const Bucket& b : buckets) {
    Run r = b.run;
    r.first = static_cast<GLsizei>(ordered.size());
    for (const Piece& p : b.pieces)
      ordered.insert(ordered.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(p.first),
                     vertices_.begin() + static_cast<std::ptrdiff_t>(p.end));
    r.count = static_cast<GLsizei>(ordered.size()) - r.first;
    runs_.push_back(r);
  }
  vertices_.swap(ordered);
  breaks_.clear();
}

bool FlatBatch::ClearDrawsNothing() {
  if (!glIsEnabled(GL_BLEND)) return false;
  GLint srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0, equation = 0, equationAlpha = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha);
  // src * a + dst * (1 - a) keeps dst where a is 0; the alpha channel likewise with src
  // weighted by a or by one (its a is 0 too).
  return equation == GL_FUNC_ADD && equationAlpha == GL_FUNC_ADD && srcRgb == GL_SRC_ALPHA &&
         dstRgb == GL_ONE_MINUS_SRC_ALPHA && (srcAlpha == GL_SRC_ALPHA || srcAlpha == GL_ONE) &&
         dstAlpha == GL_ONE_MINUS_SRC_ALPHA;
}

void FlatBatch::DropClearTriangles() {
  // Runs are whole triangles; a triangle clear at its three corners is clear all over (the
  // shader multiplies the vertex colour's alpha in).
  size_t out = 0;
  for (Run& r : runs_) {
    const auto first = static_cast<size_t>(r.first), end = first + static_cast<size_t>(r.count);
    r.first = static_cast<GLsizei>(out);
    for (size_t i = first; i < end; i += 3) {
      if (i + 3 > end) {
        for (size_t k = i; k < end; ++k) vertices_[out++] = vertices_[k];
        break;
      }
      if (vertices_[i].a <= 0 && vertices_[i + 1].a <= 0 && vertices_[i + 2].a <= 0) continue;
      for (size_t k = i; k < i + 3; ++k) vertices_[out++] = vertices_[k];
    }
    r.count = static_cast<GLsizei>(out) - r.first;
  }
  vertices_.resize(out);
}

bool FlatBatch::Solid(size_t i) const {
  return vertices_[i].a >= 1 && vertices_[i + 1].a >= 1 && vertices_[i + 2].a >= 1;
}

double FlatBatch::Area(size_t first, size_t end) const {
  double area = 0;
  for (size_t i = first; i + 2 < end; i += 3) {
    const FlatVertex &a = vertices_[i], &b = vertices_[i + 1], &c = vertices_[i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return area;
}

void FlatBatch::Call(const Run& r, size_t first, size_t end, bool blended) {
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
  ++calls_;
  if (reporting_) report_.push_back({r.texture, r.mask, blended, end - first, Area(first, end)});
}

void FlatBatch::DrawRun(const Run& r, bool splitSolid) {
  const auto first = static_cast<size_t>(r.first), end = first + static_cast<size_t>(r.count);
  const bool blending = reporting_ && glIsEnabled(GL_BLEND) != GL_FALSE;
  if (!splitSolid || r.mask || !r.opaque) {
    Call(r, first, end, blending);
    return;
  }
  // Under src-alpha blending a solid source replaces the pixel exactly, so dropping the blend
  // for a span of solid triangles changes nothing but the driver's work.
  for (size_t i = first; i < end;) {
    const bool solid = i + 3 <= end && Solid(i);
    size_t j = i;
    while (j < end && (j + 3 <= end && Solid(j)) == solid) j += 3;
    if (j == i) j = end;  // a trailing partial triangle
    if (solid) glDisable(GL_BLEND);
    Call(r, i, j, !solid);
    if (solid) {
      glEnable(GL_BLEND);
      unblended_ += j - i;
    }
    i = j;
  }
}

void FlatBatch::Draw(const GlProgram& program) {
  calls_ = 0;
  unblended_ = 0;
  area_ = 0;
  report_.clear();
  hidden_ = 0;
  if (vertices_.empty()) return;
  const bool alphaBlend = ClearDrawsNothing();
  // Before the pieces move: a cover only hides what was gathered before it, and reordering keeps
  // the order of whatever overlaps.
  if (alphaBlend) HideCovered();
  covers_.clear();
  if (reorder_) Reorder();
  // Blended away to nothing, a full-screen clear picture (a touch catcher, a flash at rest)
  // would still cost a software driver a whole screen of shading.
  if (alphaBlend) DropClearTriangles();
  if (vertices_.empty()) return;
  area_ = Area(0, vertices_.size());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(FlatVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  const GLint mask = program.Uniform("uMask");
  glActiveTexture(GL_TEXTURE0);
  int masked = -1;
  for (const Run& r : runs_) {
    if (r.count <= 0) continue;
    glBindTexture(GL_TEXTURE_2D, r.texture);
    // A software driver copies the constants again on each change.
    if (masked != (r.mask ? 1 : 0)) glUniform1i(mask, masked = r.mask ? 1 : 0);
    DrawRun(r, alphaBlend);
  }
  glBindVertexArray(0);
}

}  // namespace engine::backends
