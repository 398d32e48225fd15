#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
  // The flat program bound as the UI draws with it: picture unit 0, no depth test, and the UI's
  // blending when `blend`.
  static void UseFlat(const bk::GlProgram& flat, const engine::Matrix4& mvp, bool blend) {
    glUseProgram(flat.id());
    glUniformMatrix4fv(flat.Uniform("uMvp"), 1, GL_FALSE, &mvp[0][0]);
    glUniform1i(flat.Uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    if (!blend) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
};

// Under alpha blending a triangle clear at every corner changes no pixel and is not sent to the
// driver; drawn without blending it writes its colour, so it is kept.
TEST_F(FlatBatchTest, ClearTrianglesAreLeftOutOnlyWhereBlendingHidesThem) {
  Draw();  // a frame with no camera: the background colour, and the picture bound
  const Picture background = Read();
  const Rgb bg = background.At(10, 10);
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect()))
      << flat.error();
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
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect()))
      << flat.error();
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
    UseFlat(flat, identity, true);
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

// The batcher only batches: one call for each stretch of the same picture, mask and blending,
// whatever the runs' pieces; a solid stretch of an opaque run between translucent ones of the
// same picture is a call of its own, drawn unblended.
TEST_F(FlatBatchTest, CallsBreakOnlyWhereThePictureOrStateChanges) {
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect()))
      << flat.error();
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vector3 q[4] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
  const GLuint white = 0, other = 1;  // names only: the calls are counted, not looked at
  struct Quad {
    GLuint texture;
    bool mask, opaque;
    float alpha;
  };
  struct Case {
    const char* name;
    std::vector<Quad> quads;
    size_t calls;
  };
  const Case cases[] = {
      {"pieces of one picture and state", {{white, false, false, 0.5f}, {white, false, false, 0.5f}}, 1},
      {"opaque or not, both blended", {{white, false, true, 0.5f}, {white, false, false, 0.5f}}, 1},
      {"another picture", {{white, false, false, 0.5f}, {other, false, false, 0.5f}}, 2},
      {"masked", {{white, false, false, 0.5f}, {white, true, false, 0.5f}}, 2},
      {"a solid opaque one between",
       {{white, false, false, 0.5f}, {white, false, true, 1}, {white, false, false, 0.5f}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw();
    UseFlat(flat, engine::Matrix4(1.0f), true);
    bk::FlatBatch batch;
    for (const Quad& k : c.quads) {
      batch.list().Break();
      batch.Use(k.texture, k.mask, k.opaque);
      batch.Quad(q, Color(1, 0, 0, k.alpha), uv);
    }
    batch.Draw(flat);
    EXPECT_EQ(batch.drawCalls(), c.calls);
    EXPECT_EQ(batch.drawnVertices(), 6 * c.quads.size());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
}
