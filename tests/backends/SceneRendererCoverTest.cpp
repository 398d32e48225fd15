#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/FrameRenderer.h"
#include "engine/backends/GlProgram.h"
#include "engine/backends/GpuCache.h"
#include "engine/backends/MeshPrograms.h"
#include "engine/backends/SceneRenderer.h"
#include "engine/backends/Shaders.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "tests/backends/GlFixture.h"

// What the 3D pass shades under the UI's solid rectangles and under the opaque meshes: nothing,
// and the picture elsewhere is the same. Pixels per draw come from the draw trace.

namespace {
using backends_test::Picture;
using backends_test::PixelBox;
using backends_test::Rgb;
using engine::Color;
using engine::Vector3;
using engine::backends::SceneRenderer;

// A 3D pass of its own into its own picture, so a test can hand it rectangles.
class Pass {
 public:
  Pass(int width, int height) : width_(width), height_(height) {
    EXPECT_TRUE(flat_.Build(engine::backends::shaders::kFlatVertex, engine::backends::shaders::kFlatFragment,
                            engine::backends::FrameRenderer::ContextDialect()));
    scene_ = std::make_unique<SceneRenderer>(cache_, programs_, flat_);
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, buffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    SceneRenderer::SetTracingDraws(true);
  }
  ~Pass() {
    SceneRenderer::SetTracingDraws(false);
    scene_.reset();
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(2, buffers_);
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  SceneRenderer& scene() { return *scene_; }
  // The pass drawn once more; the picture, top row first.
  Picture Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    scene_->Draw(width_, height_);
    cache_.EndFrame();
    return Picture::FromRgba(engine::backends::FrameRenderer::ReadRows(fbo_, width_, height_), width_, height_);
  }
  // The pixels the last frame's draws of `what` (an entity's path or "sky") shaded.
  long Pixels(const std::string& what) const {
    long n = 0;
    for (const auto& r : scene_->drawRecords())
      if (r.what == what) n += r.pixels;
    return n;
  }
  long AllPixels() const {
    long n = 0;
    for (const auto& r : scene_->drawRecords()) n += r.pixels;
    return n;
  }

 private:
  int width_, height_;
  engine::backends::GpuCache cache_;
  engine::backends::MeshPrograms programs_{engine::backends::FrameRenderer::ContextDialect()};
  engine::backends::GlProgram flat_;
  std::unique_ptr<SceneRenderer> scene_;
  GLuint fbo_ = 0, buffers_[2] = {};
};

class SceneRendererCoverTest : public backends_test::GlFixture {
 protected:
  static constexpr int kWidth = 120, kHeight = 200;
  static constexpr Rgb kHorizon{0, 0, 255};
  // The fixture's camera under a sky from blue at the horizon to red at the top.
  engine::Camera* SkyCamera() {
    engine::Camera* c = Camera();
    c->clearWithSkybox = true;
    auto sky = std::make_shared<engine::Material>("Skybox", "Sky");
    sky->SetColor("_SkyColor", Color(1, 0, 0));
    sky->SetColor("_HorizonColor", Color(0, 0, 1));
    engine::RenderSettings::SetSkybox(sky);
    return c;
  }
  engine::MeshRenderer* Quad(const char* name, const Color& c, const Vector3& at, float size) {
    engine::MeshRenderer* m = Mesh(engine::Primitives::Quad(), c, "Unlit/Color");
    m->entity().SetName(name);
    m->transform().SetLocalPosition(at);
    m->transform().SetLocalScale({size, size, 1});
    return m;
  }
  static bool Inside(const std::vector<SceneRenderer::Rect>& rects, int x, int y) {
    for (const auto& r : rects)
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
  }
  void TearDown() override {
    engine::RenderSettings::Reset();
    GlFixture::TearDown();
  }
};

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Rectangles the UI covers get the nearest depth after each depth clear: no draw of the first
// camera or of a later one shades a pixel there, a mesh wholly under one shades none, and every
// pixel outside them is the one drawn without rectangles.
TEST_F(SceneRendererCoverTest, CoveredRectanglesShadeNothingAndLeaveTheRestAsItWas) {
  SkyCamera()->cullingMask = ~(1u << 5);
  // A second camera drawing after the first one, seeing only layer 5.
  engine::Camera* later = Camera();
  later->depth = 1;
  later->cullingMask = 1u << 5;
  Quad("Near", Color(0, 1, 0), {0, 0, 0}, 1.2f);
  Quad("Glass", Color(1, 1, 0, 0.5f), {0.3f, -0.6f, -0.5f}, 0.8f);
  Quad("Later", Color(1, 1, 1), {0.3f, 0.3f, 0}, 0.3f)->entity().SetLayer(5);
  Draw();  // steps the world once: the transforms and cameras are in place

  Pass pass(kWidth, kHeight);
  const Picture open = pass.Draw();
  const long openSky = pass.Pixels("sky"), openNear = pass.Pixels("Near"), openAll = pass.AllPixels();
  ASSERT_GT(openSky, 0);
  ASSERT_GT(openNear, 0);
  ASSERT_GT(pass.Pixels("Later"), 0);

  struct Case {
    const char* name;
    std::vector<SceneRenderer::Rect> rects;
  };
  const Case cases[] = {
      {"the whole picture", {{0, 0, kWidth, kHeight}}},
      {"a band across the top", {{0, 0, kWidth, 50}}},
      {"the middle and a corner", {{30, 60, 60, 80}, {0, 170, 20, 30}}},
      {"reaching out of the picture", {{-10, -10, 40, 40}, {100, 180, 50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pass.scene().SetCovered(c.rects);
    const Picture covered = pass.Draw();
    int differ = 0, drawnUnder = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!Inside(c.rects, x, y))
          differ += Same(covered.At(x, y), open.At(x, y)) ? 0 : 1;
        else
          drawnUnder += Same(covered.At(x, y), kHorizon) ? 0 : 1;  // the clear colour alone
      }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(drawnUnder, 0);
    EXPECT_LT(pass.AllPixels(), openAll);
    EXPECT_LE(pass.Pixels("sky"), openSky);
    EXPECT_LE(pass.Pixels("Near"), openNear);
  }
  // The later camera's mesh and the first's nearest mesh lie wholly under this one.
  pass.scene().SetCovered({{20, 40, 80, 120}});
  pass.Draw();
  EXPECT_EQ(pass.Pixels("Later"), 0);
  EXPECT_EQ(pass.Pixels("Near"), 0);
  EXPECT_GT(pass.Pixels("sky"), 0);
  pass.scene().SetCovered({});
  EXPECT_EQ(pass.Draw().Difference(open, {0, 0, kWidth, kHeight}), 0.0);
  EXPECT_EQ(pass.AllPixels(), openAll);
}

// The sky's gradient is drawn after the opaque meshes at the far depth: it shades exactly the
// pixels they left, none under a mesh filling the view, and still lies under transparent meshes.
TEST_F(SceneRendererCoverTest, TheSkyShadesOnlyWhatNoOpaqueMeshCovers) {
  SkyCamera();
  engine::MeshRenderer* wall = Quad("Wall", Color(0, 1, 0), {0, 0, 0}, 1.5f);
  Draw();
  Pass pass(kWidth, kHeight);
  const Picture half = pass.Draw();
  const long wallPixels = pass.Pixels("Wall");
  ASSERT_GT(wallPixels, 0);
  EXPECT_EQ(pass.Pixels("sky") + wallPixels, long{kWidth} * kHeight);
  // The gradient is there: red towards the top, blue towards the bottom.
  EXPECT_GT(half.At(kWidth / 2, 1).r, 200);
  EXPECT_GT(half.At(kWidth / 2, kHeight - 2).b, 200);

  wall->transform().SetLocalScale({40, 40, 1});
  Draw();
  pass.Draw();
  EXPECT_EQ(pass.Pixels("sky"), 0);
  EXPECT_EQ(pass.Pixels("Wall"), long{kWidth} * kHeight);

  // A half-clear white quad off the wall blends with the sky, not with the clear colour under it.
  wall->transform().SetLocalScale({0.5f, 0.5f, 1});
  engine::MeshRenderer* glass = Quad("Glass", Color(1, 1, 1, 0.5f), {0, 0.6f, -1}, 0.5f);
  glass->entity().SetActive(false);
  Draw();
  const Picture bare = pass.Draw();
  glass->entity().SetActive(true);
  Draw();
  const Picture seen = pass.Draw();
  int overSky = 0, wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb under = bare.At(x, y), over = seen.At(x, y);
      if (Same(under, over) || under.g != 0) continue;  // not under the glass, or on the wall
      ++overSky;
      const bool mixed = std::abs(over.r - (under.r + 255) / 2) <= 2 && std::abs(over.g - 127) <= 2 &&
                         std::abs(over.b - (under.b + 255) / 2) <= 2;
      wrong += mixed ? 0 : 1;
    }
  EXPECT_GT(overSky, 100);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
