/*
 * Issues tiny draws with a given program so the driver meets each combination of blending, depth
 * and texture format before real frames do. Mesh, Flat and DepthOnly each call Make for the shared
 * geometry, set their states, and send every draw through DrawIn; Picture creates sample textures
 * on demand and keeps them. All of it, the destructor included, needs the GL context current. The
 * caller binds the target framebuffer first, as its format is part of what is primed.
 */
#include "engine/backends/ProgramPrimer.h"

#include <cstdint>
#include <vector>

namespace engine::backends {
namespace {
// GpuCache's mesh vertex: position, normal, colour, uv; FlatBatch's: position, colour, uv.
constexpr GLsizei kMeshStride = 12 * sizeof(float), kFlatStride = 9 * sizeof(float);

// The pointer call records whichever GL_ARRAY_BUFFER is bound at that moment, in the bound vertex
// array, so both must be bound beforehand.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offsetFloats) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetFloats * sizeof(float)));
}

void Sampling(GLint minFilter, GLint magFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// One channel read as white with it for alpha, as the text renderer's coverage pictures are.
void WhiteCoverage() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

// A white picture with every mipmap level, as GpuCache uploads the game's pictures.
void Mipmapped(int w, int h) {
  // Sized for the largest level; the smaller ones read only its beginning, which works because
  // every byte is the same.
  const std::vector<uint8_t> white(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  int level = 0;
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  // Halves each side, rounding down and stopping at 1: 6x3 goes to 3x1 and then 1x1, so the last
  // level is 2.
  while (w > 1 || h > 1) {
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  Sampling(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
}
}  // namespace

ProgramPrimer::~ProgramPrimer() {
  const GLuint vaos[] = {meshVao_, flatVao_};
  const GLuint buffers[] = {meshBuffer_, meshIndices_, flatBuffer_};
  // Make creates all the names together, so one non-zero name stands for its group.
  if (meshVao_) glDeleteVertexArrays(2, vaos);
  if (meshBuffer_) glDeleteBuffers(3, buffers);
  for (GLuint t : pictures_)
    if (t) glDeleteTextures(1, &t);
}

// Runs once; later calls return on the existing vertex array. It leaves no vertex array bound, so
// DrawIn binds the one it needs.
void ProgramPrimer::Make() {
  if (meshVao_) return;
  // Three corners at one point: the triangles cover no pixel.
  const std::vector<float> zeros(3 * 12, 0.0f);
  const uint32_t indices[3] = {0, 1, 2};
  glGenVertexArrays(1, &meshVao_);
  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &meshBuffer_);
  glGenBuffers(1, &meshIndices_);
  glGenBuffers(1, &flatBuffer_);
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so this must come while meshVao_
  // is bound; that is how DrawIn can draw indexed after binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  Attribute(0, 3, kMeshStride, 0);
  Attribute(1, 3, kMeshStride, 3);
  Attribute(2, 4, kMeshStride, 6);
  Attribute(3, 2, kMeshStride, 10);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
  // The 36 zeros made for three mesh vertices are more than enough here: three flat vertices read
  // 27.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(), GL_STATIC_DRAW);
  Attribute(0, 3, kFlatStride, 0);
  Attribute(1, 4, kFlatStride, 3);
  Attribute(2, 2, kFlatStride, 7);
  glBindVertexArray(0);
}

// Makes the texture for a kind on first request and keeps its name through the reference into
// pictures_. A new texture is left bound but a kept one is not, so callers bind the result
// themselves.
GLuint ProgramPrimer::Picture(Kind kind) {
  GLuint& t = pictures_[kind];
  if (t) return t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are packed without padding, and a three-texel row of one-byte texels is not a multiple of
  // GL's default alignment of 4, which is put back at the end.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Sides: 4 a power of two, 3 and 6 not.
  switch (kind) {
    case kMipmapped:
      Mipmapped(4, 4);
      break;
    case kMipmappedOdd:
      Mipmapped(6, 3);
      break;
    case kMipmappedWide:
      Mipmapped(4, 3);
      break;
    case kMipmappedTall:
      Mipmapped(3, 4);
      break;
    case kText:  // TextRenderer's pictures: one level, linear
    case kTextSquare:
    case kTextOdd:
    case kTextWide: {
      // Gives 3x4 for kText, 4x4 for kTextSquare, 3x3 for kTextOdd and 4x3 for kTextWide: each mix
      // of a side that is a power of two and one that is not. The moving kinds follow the same
      // pattern.
      const int w = kind == kText || kind == kTextOdd ? 3 : 4, h = kind == kTextOdd || kind == kTextWide ? 3 : 4;
      const uint8_t px[4 * 4 * 4] = {};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
      Sampling(GL_LINEAR, GL_LINEAR);
      break;
    }
    case kMovingText:  // a text changing size: its white glyphs' coverage alone, linear
    case kMovingTextSquare:
    case kMovingTextOdd:
    case kMovingTextWide: {
      const int w = kind == kMovingText || kind == kMovingTextOdd ? 3 : 4;
      const int h = kind == kMovingTextOdd || kind == kMovingTextWide ? 3 : 4;
      const uint8_t px[16] = {};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
      Sampling(GL_LINEAR, GL_LINEAR);
      WhiteCoverage();
      break;
    }
    // Nearest filtering sets this apart from kMovingTextSquare, which has the same size, format
    // and swizzle.
    case kGlyphPage: {  // GlyphAtlas's pages: one channel read as white with coverage as alpha
      const uint8_t px[16] = {};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 4, 4, 0, GL_RED, GL_UNSIGNED_BYTE, px);
      Sampling(GL_NEAREST, GL_NEAREST);
      WhiteCoverage();
      break;
    }
    // The count of kinds, not a picture; no caller passes it.
    case kKinds:
      break;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return t;
}

// Sets the two states that vary between draws and issues one triangle. Program, texture, depth
// test and blend function are the caller's to set first.
void ProgramPrimer::DrawIn(GLuint vao, bool indexed, bool blend, bool depthWrite) {
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  glBindVertexArray(vao);
  if (indexed)
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  else
    glDrawArrays(GL_TRIANGLES, 0, 3);
  ++draws_;
}

void ProgramPrimer::Mesh(GLuint program, bool textured, GLuint white) {
  Make();
  glUseProgram(program);
  // Picture binds and fills textures on the active unit, so the unit is chosen before any picture
  // is made.
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // All pictures are made before the loop, so creating one cannot disturb the binding a draw
  // relies on. Textured programs get 2 pictures in 3 states, 6 draws; the others get 3 draws over
  // `white`.
  const std::vector<GLuint> pictures =
      textured ? std::vector<GLuint>{Picture(kMipmapped), Picture(kMipmappedOdd)} : std::vector<GLuint>{white};
  // The 3D pass's states: opaque; blended over written depth (a ring's mesh again); blended
  // without depth writes (transparent meshes, rings).
  const struct { bool blend, depthWrite; } states[] = {{false, true}, {true, true}, {true, false}};
  for (GLuint picture : pictures) {
    glBindTexture(GL_TEXTURE_2D, picture);
    for (const auto& s : states) DrawIn(meshVao_, true, s.blend, s.depthWrite);
  }
  // A depth mask left off would also stop later depth clears, so writes are turned on again after
  // the last state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void ProgramPrimer::Flat(GLuint program, bool depth, GLuint white) {
  Make();
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  if (depth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // The UI's blending keeps the picture's alpha summed; the 3D pass blends alpha as colour.
  if (depth)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The UI meets every kind; particles and the sky the common ones.
  std::vector<GLuint> pictures = {white};
  // Without depth, all 13 kinds join `white`: 14 pictures, each blended and unblended, make 28
  // draws. With depth, four kinds join it, for 10 draws.
  for (int k = 0; k < kKinds; ++k)
    if (!depth || k == kMipmapped || k == kMipmappedOdd || k == kText || k == kGlyphPage)
      pictures.push_back(Picture(static_cast<Kind>(k)));
  for (GLuint picture : pictures) {
    glBindTexture(GL_TEXTURE_2D, picture);
    // Depth writes are the opposite of `depth`: off for tested draws, on when the test is
    // disabled, where GL writes no depth anyway.
    for (const bool blend : {true, false}) DrawIn(flatVao_, false, blend, !depth);
  }
  // Puts back the plain blend function, the one Mesh also uses, in case the separate one was set
  // above.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void ProgramPrimer::DepthOnly(GLuint program, GLuint white) {
  Make();
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // The test stays enabled and always passes, because GL writes no depth at all while the depth
  // test is disabled.
  glDepthFunc(GL_ALWAYS);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, white);
  DrawIn(flatVao_, false, false, true);
  // The colour mask also governs clears and every later draw, so it must be opened again before
  // returning, as must the usual depth comparison.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace engine::backends
