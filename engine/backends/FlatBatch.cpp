#include "engine/backends/FlatBatch.h"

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

uint32_t FlatBatch::Use(GLuint texture, bool mask) {
  const auto first = static_cast<GLsizei>(vertices_.size());
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().mask != mask)
    runs_.push_back({texture, mask, first, 0});
  return static_cast<uint32_t>(first);
}

void FlatBatch::Vertex(const Vector3& p, const Color& c, const Vector2& uv) {
  vertices_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  if (!runs_.empty()) runs_.back().count = static_cast<GLsizei>(vertices_.size()) - runs_.back().first;
}

void FlatBatch::Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]) {
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], c, uv[i]);
}

void FlatBatch::Draw(const GlProgram& program) {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(FlatVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  const GLint mask = program.Uniform("uMask");
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    if (r.count <= 0) continue;
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glUniform1i(mask, r.mask ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
  }
  glBindVertexArray(0);
}

}  // namespace engine::backends
