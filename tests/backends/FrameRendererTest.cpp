#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/backends/GlFixture.h"

// Frames drawn straight into the window read back as frames drawn into the renderer's own
// picture, but for the rounding of a few pixels; frames of other sizes are the picture's.

namespace {
using backends_test::GlFixture;
using engine::Color;
using engine::Entity;
using engine::Vector3;
namespace ui = engine::ui;
namespace bk = engine::backends;

class FrameRendererTest : public GlFixture {
 protected:
  // What a level's frame holds: lit, fogged, faceted (no normals: shaded from screen
  // derivatives), blended and outlined meshes, particles, and UI with an outlined text, under
  // the countdown card and the message band.
  void Build() {
    Camera()->backgroundColor = Color(0.2f, 0.3f, 0.4f);
    engine::RenderSettings::SetAmbientColor(Color(0.3f, 0.3f, 0.3f));
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogRange(1, 9);
    Entity* sun = Entity::Create("Sun");
    sun->transform().SetLocalEulerAngles(Vector3(30, 20, 0));
    sun->Add<engine::Light>();
    engine::MeshRenderer* ball = Mesh(engine::Primitives::Sphere(2), Color(1, 0.5f, 0.2f));
    ball->entity().transform().SetLocalPosition(Vector3(-0.6f, 0.4f, 1));
    auto faceted = std::make_shared<engine::Mesh>(*engine::Primitives::Sphere(1));
    faceted->SetNormals({});
    engine::MeshRenderer* gem = Mesh(faceted, Color(0.3f, 0.9f, 0.5f));
    gem->entity().transform().SetLocalPosition(Vector3(0.5f, -0.5f, 0.5f));
    gem->entity().transform().SetLocalEulerAngles(Vector3(17, 41, 5));
    gem->entity().Add<engine::OutlineHighlighter>()->ConstantOn(Color(1, 0, 0));
    engine::MeshRenderer* glass = Mesh(engine::Primitives::Cube(), Color(0.2f, 0.4f, 1, 0.5f));
    glass->entity().transform().SetLocalEulerAngles(Vector3(10, 35, 0));
    Entity* sparks = Entity::Create("Sparks");
    auto* ps = sparks->Add<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->startSize = 0.3f;
    ps->startLifetime = 10;
    ps->shapeRadius = 0.8f;
    sparks->Add<engine::ParticleRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Particles/Unlit"));
    ps->Emit(12);
    Entity* canvas = Entity::CreateWith<ui::UiTransform>("Canvas");
    canvas->Add<ui::Canvas>();
    Entity* panel = Entity::CreateWith<ui::UiTransform>("Panel", &canvas->transform());
    panel->transformAs<ui::UiTransform>().SetAnchors({0.1f, 0.7f}, {0.9f, 0.8f});
    panel->transformAs<ui::UiTransform>().SetSizeDelta({0, 0});
    panel->Add<ui::Image>()->SetColor(Color(1, 1, 1, 0.6f));
    Entity* label = Entity::CreateWith<ui::UiTransform>("Label", &panel->transform());
    label->transformAs<ui::UiTransform>().SetAnchors({0, 0}, {1, 1});
    label->transformAs<ui::UiTransform>().SetSizeDelta({0, 0});
    auto* text = label->Add<ui::Text>();
    text->SetText("Wave 3 / 99.5K");
    text->SetFontSize(60);
    text->SetColor(Color(0.1f, 0.1f, 0.1f));
    text->entity().Add<ui::Outline>()->SetEffectColor(Color(1, 1, 0));
    rt->Step(1.0f / 60.0f);
  }
  // One frame of the built world at the given size, read back.
  static std::vector<uint8_t> Frame(bk::FrameRenderer& r, int width, int height) {
    const bk::FrameRenderer::Countdown card{"Video", "3 s", 0.4f};
    const std::string message = "the save cannot be written";
    r.Render(width, height, &card, &message);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = r.ReadPixels(w, h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    return rgba;
  }
};

TEST_F(FrameRendererTest, FramesDrawnIntoTheWindowReadAsFramesOfThePictureButForRounding) {
  Build();
  const int ww = window->drawableWidth(), wh = window->drawableHeight();
  bk::FrameRenderer picture;
  ASSERT_TRUE(picture.ready());
  renderer->DrawIntoWindow(ww, wh);
  struct Case {
    const char* name;
    int width, height;
    bool intoWindow;
  };
  // In turn, so a switch either way is seen: the window's size goes into the window, others
  // through the picture (copied and scaled by Present).
  const Case cases[] = {
      {"window", ww, wh, true},       {"half", ww / 2, wh / 2, false},    {"window again", ww, wh, true},
      {"odd", ww - 3, wh - 1, false}, {"window once more", ww, wh, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> want = Frame(picture, c.width, c.height);
    EXPECT_FALSE(picture.drewIntoWindow());
    const std::vector<uint8_t> got = Frame(*renderer, c.width, c.height);
    EXPECT_EQ(renderer->drewIntoWindow(), c.intoWindow);
    ASSERT_EQ(got.size(), want.size());
    size_t differing = 0, far = 0;
    for (size_t i = 0; i < got.size(); i += 4)
      for (size_t k = i; k < i + 3; ++k)
        if (got[k] != want[k]) {
          ++differing;
          if (std::abs(int(got[k]) - int(want[k])) > 1) ++far;
          break;
        }
    if (c.intoWindow) {
      // The window's rows are rasterised top-down: values interpolated over a mesh round apart
      // (a step, here in 0.3 % of the pixels, most of them on the lit and faceted balls) and an
      // edge pixel now and then. A frame flipped, cut, shifted or without its UI parts by far more.
      const size_t pixels = got.size() / 4;
      EXPECT_LT(differing, pixels / 100);
      EXPECT_LT(far, pixels / 5000);
    } else {
      EXPECT_EQ(differing, 0u);
    }
    // Present leaves the frame readable (in the window: nothing to copy over it).
    renderer->Present(ww, wh);
    int w = 0, h = 0;
    EXPECT_EQ(renderer->ReadPixels(w, h), got);
  }
  engine::RenderSettings::Reset();
}

}  // namespace
