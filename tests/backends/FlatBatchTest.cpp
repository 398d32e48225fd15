#include <gtest/gtest.h>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/GlProgram.h"
#include "engine/backends/Shaders.h"
#include "tests/backends/GlFixture.h"

namespace {
namespace bk = engine::backends;
using backends_test::Picture;
using backends_test::Rgb;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

class FlatBatchTest : public backends_test::GlFixture {
 protected:
  // The last frame's picture, read back after drawing into it.
  Picture Read() {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = renderer->ReadPixels(w, h);
    return Picture::FromRgba(std::move(rgba), w, h);
  }
};

// Under alpha blending a triangle clear at every corner changes no pixel and is not sent to the
// driver; drawn without blending it writes its colour, so it is kept.
TEST_F(FlatBatchTest, ClearTrianglesAreLeftOutOnlyWhereBlendingHidesThem) {
  Draw();  // a frame with no camera: the background colour, and the picture bound
  const Picture background = Read();
  const Rgb bg = background.At(10, 10);
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment)) << flat.error();
  glUseProgram(flat.id());
  const engine::Matrix4 identity(1.0f);
  glUniformMatrix4fv(flat.Uniform("uMvp"), 1, GL_FALSE, &identity[0][0]);
  glUniform1i(flat.Uniform("uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Clear red on the left half, solid green on the right.
  const Vector3 left[4] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
  const Vector3 right[4] = {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    const char* name;
    bool blend;
    size_t vertices;
    Rgb leftColour;
  };
  const Case cases[] = {{"blended", true, 6, bg}, {"not blended", false, 12, {255, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.blend) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    bk::FlatBatch batch;
    batch.Begin();
    batch.Use(renderer->cache().white());
    batch.Quad(left, Color(1, 0, 0, 0), uv);
    batch.Quad(right, Color(0, 1, 0, 1), uv);
    batch.Draw(flat);
    EXPECT_EQ(batch.drawnVertices(), c.vertices);
    const Picture p = Read();
    const Rgb l = p.At(p.width() / 4, p.height() / 2), r = p.At(p.width() * 3 / 4, p.height() / 2);
    EXPECT_EQ(l.r, c.leftColour.r);
    EXPECT_EQ(l.g, c.leftColour.g);
    EXPECT_EQ(l.b, c.leftColour.b);
    EXPECT_EQ(r.g, 255);
    EXPECT_EQ(r.r, 0);
  }
  glDisable(GL_BLEND);
}

}  // namespace

// Solid triangles of an opaque texture are drawn with blending off: a solid source replaces
// the pixel under src-alpha blending anyway. Translucent triangles beside them in the same run,
// runs of textures not known to be opaque and mask runs stay blended, and blending is on again
// after the draw.
TEST_F(FlatBatchTest, SolidTrianglesOfOpaqueTexturesAreDrawnUnblendedWithTheSamePixels) {
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment)) << flat.error();
  const engine::Matrix4 identity(1.0f);
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vector3 left[4] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
  const Vector3 right[4] = {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    const char* name;
    bool opaque, mask;
    size_t unblended;
  };
  const Case cases[] = {
      {"opaque texture", true, false, 6}, {"texture not known opaque", false, false, 0}, {"mask", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw();  // a fresh frame: the background colour, and the picture bound
    const Rgb bg = Read().At(10, 10);
    glUseProgram(flat.id());
    glUniformMatrix4fv(flat.Uniform("uMvp"), 1, GL_FALSE, &identity[0][0]);
    glUniform1i(flat.Uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bk::FlatBatch batch;
    batch.Begin();
    batch.Use(renderer->cache().white(), c.mask, c.opaque);
    batch.Quad(left, Color(0, 1, 0, 1), uv);      // solid
    batch.Quad(right, Color(1, 0, 0, 0.5f), uv);  // half over the background
    batch.Draw(flat);
    EXPECT_EQ(batch.unblendedVertices(), c.unblended);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    const Picture p = Read();
    const Rgb l = p.At(p.width() / 4, p.height() / 2), r = p.At(p.width() * 3 / 4, p.height() / 2);
    EXPECT_EQ(l.g, 255);
    EXPECT_EQ(l.r, 0);
    EXPECT_NEAR(r.r, (255 + bg.r) / 2, 1);
    EXPECT_NEAR(r.g, bg.g / 2, 1);
  }
  glDisable(GL_BLEND);
}
