/*
 * Draws lists filled by a callback and hands back the frame's pixels. SetUp builds the flat
 * program for each test; DrawList starts a frame, sets the GL state, lets the callback fill a new
 * batch, draws it and reads the picture. It uses the program unchecked, so SetUp must have
 * succeeded.
 */
#include "tests/backends/FlatListFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backends/Shaders.h"

namespace backends_test {

void LayQuad(engine::backends::FlatList& list, float x0, float y0, float x1, float y1, const engine::Color& colour) {
  const engine::Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const engine::Vector3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  list.Quad(p, colour, uv);
}

void FlatListFixture::SetUp() {
  GlFixture::SetUp();
  // A fatal failure in the base returns only from the base's SetUp, so this one must stop itself.
  if (HasFatalFailure()) return;
  namespace bk = engine::backends;
  ASSERT_TRUE(flat_.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect()))
      << flat_.error();
}

std::vector<uint8_t> FlatListFixture::DrawList(const std::function<void(engine::backends::FlatList&)>& fill) {
  Draw();  // a fresh frame: the background colour, and the picture bound
  const int w = renderer->width(), h = renderer->height();
  // One unit is one pixel from the bottom left: x = w / 2 lands at clip 0.
  const engine::Matrix4 mvp = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
  glUseProgram(flat_.id());
  glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &mvp[0][0]);
  glUniform1i(flat_.Uniform("uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  engine::backends::FlatBatch batch;
  fill(batch.list());
  batch.Draw(flat_);
  lastCalls = batch.drawCalls();
  glDisable(GL_BLEND);
  int pw = 0, ph = 0;
  return renderer->ReadPixels(pw, ph);
}

}  // namespace backends_test
