#include "engine/backends/FlatBatch.h"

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

void FlatBatch::Draw(const GlProgram& program) {
  calls_.clear();
  upload_.clear();
  unblended_ = 0;
  area_ = 0;
  const bool blending = glIsEnabled(GL_BLEND) != GL_FALSE;
  const bool alphaBlend = blending && ClearDrawsNothing();
  // Whole triangles only, each with its state; a stretch of one state is one call.
  for (const FlatList::Run& r : list_.runs)
    for (size_t i = r.first; i + 3 <= r.first + r.count; i += 3) {
      const FlatVertex* t = &list_.vertices[i];
      // Blended away to nothing, a full-screen clear picture (a touch catcher, a flash at rest)
      // would still cost a software driver a whole screen of shading.
      if (alphaBlend && t[0].a <= 0 && t[1].a <= 0 && t[2].a <= 0) continue;
      // Under src-alpha blending a solid source replaces the pixel exactly: unblended it changes
      // nothing but the driver's work.
      const bool solid = alphaBlend && r.opaque && !r.mask && t[0].a >= 1 && t[1].a >= 1 && t[2].a >= 1;
      const bool blended = blending && !solid;
      if (calls_.empty() || calls_.back().texture != r.texture || calls_.back().mask != r.mask ||
          calls_.back().blended != blended) {
        calls_.push_back({r.texture, r.mask, blended, 0, 0});
      }
      upload_.insert(upload_.end(), t, t + 3);
      calls_.back().vertices += 3;
      const double area =
          std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) * 0.5;
      calls_.back().area += area;
      area_ += area;
      if (solid) unblended_ += 3;
    }
  if (upload_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(FlatVertex)), upload_.data(),
               GL_STREAM_DRAW);
  const GLint mask = program.Uniform("uMask");
  glActiveTexture(GL_TEXTURE0);
  int masked = -1;
  GLuint bound = 0;
  bool blend = blending;
  size_t first = 0;
  for (const DrawnCall& c : calls_) {
    if (first == 0 || bound != c.texture) glBindTexture(GL_TEXTURE_2D, bound = c.texture);
    // A software driver copies the constants again on each change.
    if (masked != (c.mask ? 1 : 0)) glUniform1i(mask, masked = c.mask ? 1 : 0);
    if (blend != c.blended) (blend = c.blended) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(c.vertices));
    first += c.vertices;
  }
  if (blend != blending) glEnable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine::backends
