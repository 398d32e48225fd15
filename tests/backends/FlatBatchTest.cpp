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
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect())) << flat.error();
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
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect())) << flat.error();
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

namespace {
// Translucent quads in pixel units, each a graphic of its own; the picture they make.
struct Drawn {
  std::vector<uint8_t> rgba;
  size_t calls;
};
struct Piece {
  float x0, x1;  // of the picture's width
  bool mask;
  Color colour;
};
}  // namespace

// Reordered, a piece joins the last run of its kind before it only when nothing it passes lies
// under it: fewer draw calls, and the very same picture as drawn in the order gathered.
TEST_F(FlatBatchTest, ReorderingJoinsRunsOnlyPastPiecesClearOfIt) {
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect())) << flat.error();
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Color red(1, 0, 0, 0.5f), green(0, 1, 0, 0.5f), blue(0, 0, 1, 0.5f);
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    size_t gatheredCalls, reorderedCalls;
  };
  const Case cases[] = {
      // The third joins the first: the second lies apart from it.
      {"apart", {{0.0f, 0.2f, false, red}, {0.3f, 0.5f, true, green}, {0.6f, 0.9f, false, blue}}, 3, 2},
      // The third lies over the second, which must stay under it.
      {"over the one between", {{0.0f, 0.4f, false, red}, {0.3f, 0.7f, true, green}, {0.6f, 0.9f, false, blue}}, 3, 3},
      // Edge to edge still counts as touching (the boxes are a pixel wider).
      {"touching", {{0.0f, 0.2f, false, red}, {0.3f, 0.5f, true, green}, {0.5f, 0.9f, false, blue}}, 3, 3},
      // Alternating kinds, all apart: two runs.
      {"all apart",
       {{0.0f, 0.1f, false, red},
        {0.2f, 0.3f, true, green},
        {0.4f, 0.5f, false, blue},
        {0.6f, 0.7f, true, red},
        {0.8f, 0.9f, false, green}},
       5,
       2},
      // The last passes a piece clear of it to the run of its kind, though it lies over an
      // earlier piece of another kind: that one stays under it.
      {"past a clear one",
       {{0.0f, 0.2f, false, red}, {0.5f, 0.7f, true, green}, {0.6f, 0.8f, false, blue}, {0.0f, 0.1f, true, blue}},
       4,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool reorder) {
      Draw();  // a fresh frame: the background colour, and the picture bound
      const int w = renderer->width(), h = renderer->height();
      const engine::Matrix4 mvp = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
      UseFlat(flat, mvp, true);
      bk::FlatBatch batch;
      batch.SetReorder(reorder);
      batch.Begin();
      for (const Piece& p : c.pieces) {
        batch.Break();
        // The white stand-in looks the same masked or not: two kinds of run of one look.
        batch.Use(renderer->cache().white(), p.mask);
        const float x0 = std::round(p.x0 * static_cast<float>(w)), x1 = std::round(p.x1 * static_cast<float>(w));
        const Vector3 q[4] = {{x0, 0, 0}, {x1, 0, 0}, {x1, static_cast<float>(h), 0}, {x0, static_cast<float>(h), 0}};
        batch.Quad(q, p.colour, uv);
      }
      batch.Draw(flat);
      glDisable(GL_BLEND);
      int pw = 0, ph = 0;
      return Drawn{renderer->ReadPixels(pw, ph), batch.drawCalls()};
    };
    const Drawn gathered = draw(false), reordered = draw(true);
    EXPECT_EQ(gathered.calls, c.gatheredCalls);
    EXPECT_EQ(reordered.calls, c.reorderedCalls);
    EXPECT_TRUE(gathered.rgba == reordered.rgba) << "the picture changed";
  }
}

// Truncated, the batch forgets what was gathered since, runs included, and goes on gathering.
TEST_F(FlatBatchTest, TruncateDropsWhatWasGatheredSince) {
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect())) << flat.error();
  Draw();
  UseFlat(flat, engine::Matrix4(1.0f), false);
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vector3 left[4] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
  const Vector3 right[4] = {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
  bk::FlatBatch batch;
  batch.Begin();
  batch.Use(renderer->cache().white());
  batch.Quad(left, Color(1, 0, 0, 1), uv);
  const size_t kept = batch.vertices().size();
  batch.Quad(right, Color(0, 0, 1, 1), uv);  // in the same run
  batch.Use(renderer->cache().white(), true);
  batch.Quad(right, Color(0, 1, 0, 1), uv);  // a run of its own
  batch.Truncate(kept);
  EXPECT_EQ(batch.vertices().size(), kept);
  batch.Use(renderer->cache().white(), true);
  batch.Quad(right, Color(1, 1, 0, 1), uv);
  batch.Draw(flat);
  EXPECT_EQ(batch.drawCalls(), 2u);
  const Picture p = Read();
  const Rgb l = p.At(p.width() / 4, p.height() / 2), r = p.At(p.width() * 3 / 4, p.height() / 2);
  EXPECT_EQ(l.r, 255);
  EXPECT_EQ(l.b, 0);
  EXPECT_EQ(r.r, 255);
  EXPECT_EQ(r.g, 255);
  EXPECT_EQ(r.b, 0);
}

namespace {
// A quad of the covering cases: pixels (y up), colour, kind of run, and whether it covers.
struct Laid {
  float x0, y0, x1, y1;
  Color colour;
  bool mask, uniform, cover;
};
}  // namespace

// Under a later cover, triangles wholly beneath it are left out and quads of one colour on a
// uniform texture are cut around it; what comes after, or reaches beyond, stays; and reordering
// still keeps what lies over a cover after it: the same picture as drawn with no cover at all.
TEST_F(FlatBatchTest, WhatLaterCoversHideIsLeftOutWithTheSamePicture) {
  bk::GlProgram flat;
  ASSERT_TRUE(flat.Build(bk::shaders::kFlatVertex, bk::shaders::kFlatFragment, bk::FrameRenderer::ContextDialect())) << flat.error();
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Color dim(0, 0, 0, 0.6f), red(1, 0, 0, 0.5f), panel(0.9f, 0.95f, 1, 1), green(0, 1, 0, 0.5f);
  const Laid screen{0, 0, 540, 960, dim, false, true, false};
  const Laid cover{100, 200, 400, 700, panel, false, false, true};
  struct Case {
    const char* name;
    std::vector<Laid> quads;
    size_t hidden;  // vertices left out or cut away
  };
  const Case cases[] = {
      {"a dim cut around a panel", {screen, cover}, 6},
      {"a dim between pixel centres", {{0.3f, 0.7f, 539.6f, 959.2f, dim, false, true, false}, cover}, 6},
      {"a dim cut around two panels",
       {screen,
        cover,
        {120, 760, 300, 900, panel, false, false, true},
        {410, 100, 520, 300, panel, false, false, true}},
       6},
      {"beneath the cover, not uniform", {{150, 300, 250, 400, red, false, false, false}, cover}, 6},
      {"after the cover", {cover, {150, 300, 250, 400, red, false, false, false}}, 0},
      {"reaching past the cover", {{50, 300, 250, 400, red, false, false, false}, cover}, 0},
      {"a cover not pixel-aligned hides nothing it half covers",
       {{150, 300, 250, 400, red, false, false, false}, {150.5f, 300, 250, 400, panel, false, false, true}},
       0},
      {"a masked dim is not cut", {{0, 0, 540, 960, dim, true, true, false}, cover}, 0},
      // The last red one belongs to the run of the first, but lies over the cover between.
      {"a later piece does not pass the cover",
       {screen,
        {150, 300, 250, 400, red, true, false, false},
        cover,
        {160, 310, 260, 410, green, true, false, false},
        {20, 20, 60, 60, red, true, false, false}},
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool covering, size_t& hidden) {
      Draw();
      const int w = renderer->width(), h = renderer->height();
      EXPECT_EQ(w, 540);
      EXPECT_EQ(h, 960);
      const engine::Matrix4 mvp = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
      UseFlat(flat, mvp, true);
      bk::FlatBatch batch;
      batch.SetReorder(true);
      batch.Begin();
      for (const Laid& q : c.quads) {
        batch.Break();
        batch.Use(renderer->cache().white(), q.mask, true, q.uniform);
        const Vector3 p[4] = {{q.x0, q.y0, 0}, {q.x1, q.y0, 0}, {q.x1, q.y1, 0}, {q.x0, q.y1, 0}};
        batch.Quad(p, q.colour, uv);
        // The whole pixels inside it.
        if (q.cover && covering)
          batch.Cover({static_cast<int>(std::ceil(q.x0)), static_cast<int>(std::ceil(q.y0)),
                       static_cast<int>(std::floor(q.x1)), static_cast<int>(std::floor(q.y1))},
                      batch.vertices().size() - 6);
      }
      batch.Draw(flat);
      hidden = batch.hiddenVertices();
      glDisable(GL_BLEND);
      int pw = 0, ph = 0;
      return renderer->ReadPixels(pw, ph);
    };
    size_t hidden = 0, none = 0;
    const std::vector<uint8_t> covered = draw(true, hidden), whole = draw(false, none);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(none, 0u);
    EXPECT_TRUE(covered == whole) << "the picture changed";
  }
}
