#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/backends/GlFixture.h"

// What the 3D pass leaves out and how it shades, read back from pictures drawn offscreen.

namespace {
using backends_test::Picture;
using backends_test::Rgb;
using engine::Color;
using engine::Entity;
using engine::Vector3;

class SceneRendererTest : public backends_test::GlFixture {
 protected:
  // The fixture's camera with its far plane at 50.
  engine::Camera* Camera() {
    engine::Camera* c = GlFixture::Camera();
    c->farClip = 50;
    return c;
  }
  const engine::backends::SceneRenderer& scene() const { return renderer->scene(); }
  static bool Green(Rgb c) { return c.g > 200 && c.r < 40 && c.b < 40; }
};

// A quad is left out only when the camera cannot see any of it: off to a side, behind the eye,
// beyond the far plane; a wide one centred off the view but reaching into it is drawn.
TEST_F(SceneRendererTest, MeshesWhollyOutsideTheViewAreLeftOutAndTheRestDrawn) {
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 scale;
    bool drawn;
  };
  const Case cases[] = {
      {"in front", {0, 0, 0}, {1, 1, 1}, true},
      {"off to the left", {-6, 0, 0}, {1, 1, 1}, false},
      {"above", {0, 8, 0}, {1, 1, 1}, false},
      {"behind the eye", {0, 0, -6}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 60}, {1, 1, 1}, false},
      {"centred off the left, reaching in", {-6, 0, 0}, {12, 1, 1}, true},
  };
  Camera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MeshRenderer* m = Mesh(engine::Primitives::Quad(), Color(0, 1, 0), "Unlit/Color");
    m->transform().SetLocalPosition(c.position);
    m->transform().SetLocalScale(c.scale);
    const Picture p = Draw();
    EXPECT_EQ(scene().drawnMeshes(), c.drawn ? 1 : 0);
    EXPECT_EQ(scene().culledMeshes(), c.drawn ? 0 : 1);
    EXPECT_EQ(p.CountIf({0, 0, p.width(), p.height()}, Green) > 100, c.drawn);
    engine::DestroyNow(&m->entity());
  }
}

// A blended mesh whose every slot is fully transparent shows nothing and is not drawn; one
// barely visible still is. The picture is the same either way.
TEST_F(SceneRendererTest, FullyFadedMeshesAreNotDrawn) {
  Camera();
  Mesh(engine::Primitives::Quad(), Color(0, 1, 0), "Unlit/Color")->transform().SetLocalPosition({0, 0, 1});
  engine::MeshRenderer* fading = Mesh(engine::Primitives::Quad(), Color(1, 0, 0, 0), "Unlit/Color");
  const Picture hidden = Draw();
  EXPECT_EQ(scene().drawnMeshes(), 1);
  EXPECT_EQ(scene().culledMeshes(), 1);
  const int cx = hidden.width() / 2, cy = hidden.height() / 2;
  EXPECT_TRUE(Green(Mean(hidden, {cx - 4, cy - 4, cx + 4, cy + 4})));
  fading->sharedMaterial()->SetColor(Color(1, 0, 0, 0.5f));
  const Picture shown = Draw();
  EXPECT_EQ(scene().drawnMeshes(), 2);
  const Rgb mixed = Mean(shown, {cx - 4, cy - 4, cx + 4, cy + 4});
  EXPECT_NEAR(mixed.r, 128, 6);
  EXPECT_NEAR(mixed.g, 128, 6);
}

// Without a point light the program leaves the loop over point lights out; with one out of
// reach it runs it and adds nothing: a smooth sphere and a flat-faced cube under the sun and the
// ambient look the same both ways.
TEST_F(SceneRendererTest, ProgramsWithAndWithoutPointLightsAgreeWhereNoneReaches) {
  Camera();
  engine::RenderSettings::SetAmbientColor(Color(0.2f, 0.2f, 0.2f));
  Entity* sun = Entity::Create("Sun");
  sun->transform().SetEulerAngles({30, 40, 0});
  sun->Add<engine::Light>();
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    Vector3 euler;
  };
  const Case cases[] = {{"sphere", engine::Primitives::Sphere(3), {0, 0, 0}},
                        {"cube", engine::Primitives::Cube(), {25, 35, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MeshRenderer* m = Mesh(c.mesh, Color(1, 0.8f, 0.6f), "Standard");
    m->transform().SetLocalScale({2, 2, 2});
    m->transform().SetEulerAngles(c.euler);
    const Picture none = Draw();
    Entity* lamp = Entity::Create("Lamp");
    lamp->transform().SetPosition({0, 0, -40});
    auto* light = lamp->Add<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 1;
    const Picture unreached = Draw();
    engine::DestroyNow(lamp);
    // Shaded, not flat: the mesh shows a spread of brightness.
    int darkest = 255, brightest = 0, worst = 0;
    for (int y = 0; y < unreached.height(); ++y)
      for (int x = 0; x < unreached.width(); ++x) {
        const Rgb a = none.At(x, y), b = unreached.At(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (b.r > 10) {
          darkest = std::min(darkest, b.r);
          brightest = std::max(brightest, b.r);
        }
      }
    EXPECT_GT(brightest - darkest, 80);
    EXPECT_LE(worst, 1);
    engine::DestroyNow(&m->entity());
  }
}

// The largest channel difference between two pictures of one size.
int Worst(const Picture& a, const Picture& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return worst;
}

// A faceted mesh is lit at its corners; the picture is the one lit per pixel: a turned cube of
// coloured corners, flashing and glowing, under the sun and the ambient in linear fog that
// starts inside it, against the same cube made per pixel by one stray triangle out of view.
TEST_F(SceneRendererTest, FacetedMeshesLitAtTheirCornersLookAsLitPerPixel) {
  Camera();
  engine::RenderSettings::SetAmbientColor(Color(0.2f, 0.25f, 0.3f));
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(Color(0.9f, 0.8f, 0.7f));
  engine::RenderSettings::SetFogRange(2.5f, 6);
  Entity* sun = Entity::Create("Sun");
  sun->transform().SetEulerAngles({30, 40, 0});
  sun->Add<engine::Light>()->color = Color(1, 0.9f, 0.8f);
  auto cube = std::make_shared<engine::Mesh>(*engine::Primitives::Cube());
  std::vector<Color> colours;
  for (size_t i = 0; i < cube->vertices().size(); ++i)
    colours.emplace_back(0.4f + 0.15f * static_cast<float>(i % 4), 0.9f - 0.1f * static_cast<float>(i % 5), 0.7f);
  cube->SetColors(colours);
  auto stray = std::make_shared<engine::Mesh>(*cube);
  std::vector<Vector3> v = stray->vertices(), n = stray->normals();
  std::vector<Color> c = stray->colors();
  std::vector<uint32_t> t = stray->triangles(0);
  const auto first = static_cast<uint32_t>(v.size());
  for (const Vector3& p : {Vector3(0, 0, -40), Vector3(1, 0, -40), Vector3(0, 1, -40)}) {
    v.push_back(p);
    n.push_back(Vector3(p.x, 1, 0));
    c.push_back(Color::White());
  }
  t.insert(t.end(), {first, first + 1, first + 2});
  stray->SetVertices(v);
  stray->SetNormals(n);
  stray->SetColors(c);
  stray->SetTriangles(t);
  Picture pictures[2];
  for (int k = 0; k < 2; ++k) {
    engine::MeshRenderer* m = Mesh(k == 0 ? cube : stray, Color(1, 0.8f, 0.6f), "Standard");
    m->sharedMaterial()->SetFloat("_Metallic", -0.1f);
    m->sharedMaterial()->SetColor("_EmisColor", Color(0.1f, 0, 0.2f, 0.5f));
    m->transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    m->transform().SetEulerAngles({25, 35, 10});
    pictures[k] = Draw();
    engine::DestroyNow(&m->entity());
  }
  int darkest = 255, brightest = 0;
  for (int y = 0; y < pictures[0].height(); ++y)
    for (int x = 0; x < pictures[0].width(); ++x)
      if (const Rgb p = pictures[0].At(x, y); p.r + p.g + p.b > 30) {
        darkest = std::min(darkest, p.g);
        brightest = std::max(brightest, p.g);
      }
  EXPECT_GT(brightest - darkest, 40) << "faces lit differently";
  EXPECT_LE(Worst(pictures[0], pictures[1]), 1);
  engine::RenderSettings::Reset();
}

// Linear fog adds nothing nearer than its start: a mesh wholly inside that distance looks as
// without fog; one reaching past it is fogged.
TEST_F(SceneRendererTest, LinearFogChangesNothingBeforeItsStart) {
  Camera();
  Entity::Create("Sun")->Add<engine::Light>();
  Mesh(engine::Primitives::Sphere(2), Color(0.2f, 0.5f, 0.9f), "Standard")->transform().SetLocalScale({2, 2, 2});
  const Picture clear = Draw();
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(Color(1, 0, 0));
  engine::RenderSettings::SetFogRange(5, 8);
  EXPECT_LE(Worst(clear, Draw()), 1);
  engine::RenderSettings::SetFogRange(2, 8);
  EXPECT_GT(Worst(clear, Draw()), 20);
  engine::RenderSettings::Reset();
}

// The programs a scene commonly needs are built over the frames before it (a loading screen's):
// a fogged level's first frame of lit, unlit, textured and plain meshes builds none.
TEST_F(SceneRendererTest, CommonProgramsAreReadyBeforeAFoggedScenesFirstFrame) {
  Camera();
  // Each frame builds one more of them until the set is complete.
  for (int before = -1; renderer->meshPrograms().builtCount() > before;) {
    before = renderer->meshPrograms().builtCount();
    Draw();
  }
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogRange(0, 30);
  auto picture = std::make_shared<engine::Texture>("Checks", 2, 2);
  Mesh(engine::Primitives::Quad(), Color(1, 1, 1), "Standard")->transform().SetLocalPosition({-0.6f, 0, 0});
  Mesh(engine::Primitives::Quad(), Color(1, 1, 1), "Unlit/Color")->transform().SetLocalPosition({0.6f, 0, 0});
  engine::MeshRenderer* textured = Mesh(engine::Primitives::Cube(), Color(1, 1, 1), "Standard");
  textured->sharedMaterial()->SetTexture(engine::Material::kMainTexture, picture);
  textured->transform().SetLocalPosition({0, 1, 2});
  Entity* sun = Entity::Create("Sun");
  sun->Add<engine::Light>();
  Draw();
  EXPECT_EQ(scene().drawnMeshes(), 3);
  EXPECT_EQ(scene().programsBuilt(), 0);
  engine::RenderSettings::Reset();
}

// Prepared before the first frame (as the window front end does), the common programs are built
// and have drawn in every state: a fogged scene's first frame of lit, unlit, textured, plain,
// transparent and ringed meshes builds none, and is the frame an unprepared renderer draws.
TEST_F(SceneRendererTest, PreparedBeforeTheFirstFrameAFoggedSceneBuildsNoProgramAndLooksTheSame) {
  Camera();
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(Color(0.5f, 0.5f, 0.6f));
  engine::RenderSettings::SetFogRange(0, 30);
  Entity::Create("Sun")->Add<engine::Light>();
  auto picture = std::make_shared<engine::Texture>("Checks", 6, 3, Color(0.9f, 0.6f, 0.2f));
  Mesh(engine::Primitives::Quad(), Color(1, 1, 1), "Standard")->transform().SetLocalPosition({-0.6f, 0, 0});
  Mesh(engine::Primitives::Quad(), Color(0.2f, 1, 0.4f), "Unlit/Color")->transform().SetLocalPosition({0.6f, 0, 0});
  engine::MeshRenderer* textured = Mesh(engine::Primitives::Cube(), Color(1, 1, 1), "Standard");
  textured->sharedMaterial()->SetTexture(engine::Material::kMainTexture, picture);
  textured->transform().SetLocalPosition({0, 1, 2});
  engine::MeshRenderer* ringed = Mesh(engine::Primitives::Sphere(1), Color(0.8f, 0.8f, 1), "Standard");
  ringed->transform().SetLocalPosition({0, -1, 1});
  ringed->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  ringed->entity().Add<engine::OutlineHighlighter>()->ConstantOn(Color(1, 0, 0));
  Mesh(engine::Primitives::Quad(), Color(1, 1, 1, 0.5f), "Unlit/Color")->transform().SetLocalPosition({0, 0, -1});
  // Single-sampled as on a software driver, and multisampled (the 3D pass into its own picture).
  for (const int samples : {0, 4}) {
    SCOPED_TRACE(samples);
    renderer = std::make_unique<engine::backends::FrameRenderer>(samples);
    const Picture unprepared = Draw();
    EXPECT_GT(scene().programsBuilt(), 0);
    renderer = std::make_unique<engine::backends::FrameRenderer>(samples);
    EXPECT_GT(renderer->PrepareEverything(window->drawableWidth(), window->drawableHeight()), 0);
    EXPECT_EQ(renderer->PrepareEverything(window->drawableWidth(), window->drawableHeight()), 0);
    const Picture prepared = Draw();
    EXPECT_EQ(renderer->lastFrameMultisampled(), samples > 0);
    EXPECT_GE(scene().drawnMeshes(), 5);
    EXPECT_EQ(scene().programsBuilt(), 0);
    EXPECT_EQ(prepared.Difference(unprepared, {0, 0, prepared.width(), prepared.height()}), 0.0);
  }
  engine::RenderSettings::Reset();
}

// Renderers not drawn yet (pieces cut ahead and hidden, copies waiting in a pool) have their
// meshes and pictures uploaded a few a frame ahead of use, so the frame they first show in
// uploads nothing; a mesh changed while hidden goes up again before it shows.
// Draws of one frame that share a program and a mesh each show their own colour, tint,
// emission, flash and picture, in one frame and in the next after some of them changed: what a
// draw leaves set is never taken for the next one's.
TEST_F(SceneRendererTest, DrawsSharingAProgramEachShowTheirOwnValues) {
  struct Case {
    const char* name;
    Color color;
    const char* property;  // null: none
    Color value;           // colour properties
    float flash;           // "_Metallic"
    Color texture;         // clear: no picture
    Rgb expected;
  };
  const Case cases[] = {
      {"red", Color(1, 0, 0), nullptr, {}, 0, Color::Clear(), {255, 0, 0}},
      {"green", Color(0, 1, 0), nullptr, {}, 0, Color::Clear(), {0, 255, 0}},
      {"tinted blue", Color(1, 1, 1), "_MainColor", Color(0, 0, 1), 0, Color::Clear(), {0, 0, 255}},
      {"grey and emission",
       Color(0.5f, 0.5f, 0.5f),
       "_EmisColor",
       Color(0, 0.25f, 0),
       0,
       Color::Clear(),
       {128, 191, 128}},
      {"flashed grey", Color(0.5f, 0.5f, 0.5f), "_Metallic", {}, -0.2f, Color::Clear(), {191, 191, 191}},
      {"red picture", Color(1, 1, 1), nullptr, {}, 0, Color(1, 0, 0), {255, 0, 0}},
      {"grey again", Color(0.5f, 0.5f, 0.5f), nullptr, {}, 0, Color::Clear(), {128, 128, 128}},
      {"blue picture", Color(1, 1, 1), nullptr, {}, 0, Color(0, 0, 1), {0, 0, 255}},
  };
  engine::Camera* camera = Camera();
  engine::RenderSettings::SetAmbientColor(Color(1, 1, 1));
  const std::shared_ptr<engine::Mesh> quad = engine::Primitives::Quad();
  std::vector<engine::MeshRenderer*> quads;
  constexpr int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    engine::MeshRenderer* m = Mesh(quad, c.color);
    if (c.property && std::string(c.property) == "_Metallic")
      m->sharedMaterial()->SetFloat(c.property, c.flash);
    else if (c.property)
      m->sharedMaterial()->SetColor(c.property, c.value);
    if (c.texture.a > 0)
      m->sharedMaterial()->SetTexture(engine::Material::kMainTexture,
                                      std::make_shared<engine::Texture>("Plain", 2, 2, c.texture));
    // One row, the same distance from the eye, so no order of the pass tells them apart.
    m->transform().SetLocalPosition({-0.77f + 0.22f * static_cast<float>(i), 0, 0});
    m->transform().SetLocalScale({0.16f, 0.16f, 0.16f});
    quads.push_back(m);
  }
  auto check = [&](const Picture& p, const Rgb* expected) {
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(cases[i].name);
      const Vector3 at = camera->WorldToScreenPoint(quads[static_cast<size_t>(i)]->transform().position());
      const int x = static_cast<int>(at.x), y = p.height() - 1 - static_cast<int>(at.y);
      ASSERT_TRUE(x >= 3 && x + 3 < p.width()) << "in the picture";
      const Rgb got = Mean(p, {x - 2, y - 2, x + 3, y + 3});
      EXPECT_NEAR(got.r, expected[i].r, 6);
      EXPECT_NEAR(got.g, expected[i].g, 6);
      EXPECT_NEAR(got.b, expected[i].b, 6);
    }
  };
  Rgb expected[n];
  for (int i = 0; i < n; ++i) expected[i] = cases[i].expected;
  check(Draw(), expected);
  EXPECT_EQ(scene().drawnMeshes(), n);

  // The next frame: the first takes the second's colour, the emission goes, the flash is over.
  quads[0]->sharedMaterial()->SetColor(Color(0, 1, 0));
  expected[0] = {0, 255, 0};
  quads[3]->sharedMaterial()->SetColor("_EmisColor", Color(0, 0, 0));
  expected[3] = {128, 128, 128};
  quads[4]->sharedMaterial()->SetFloat("_Metallic", 0);
  expected[4] = {128, 128, 128};
  check(Draw(), expected);
}

// Quiet frames look at fewer components for uploads ahead, in turn: a mesh changed while hidden
// among many more components than one such frame looks at still goes up before it shows.
TEST_F(SceneRendererTest, QuietFramesStillReachEveryHiddenRenderer) {
  using engine::backends::SceneRenderer;
  Camera();
  engine::MeshRenderer* hidden =
      Mesh(std::make_shared<engine::Mesh>(*engine::Primitives::Quad()), Color(0, 1, 0), "Unlit/Color");
  hidden->entity().SetActive(false);
  constexpr size_t kOthers = 3 * SceneRenderer::kQuietScanPerFrame;
  for (size_t i = 0; i < kOthers; ++i) engine::Entity::Create("Other");
  ASSERT_GT(rt->AllComponents().size(), kOthers);
  for (int i = 0; i < 4; ++i) Draw();  // up ahead, then quiet
  ASSERT_EQ(renderer->lastFrameUploads().meshes, 0);

  std::shared_ptr<engine::Mesh> mesh = hidden->entity().Get<engine::MeshFilter>()->sharedMesh();
  std::vector<Vector3> moved = mesh->vertices();
  for (Vector3& v : moved) v.y += 0.1f;
  mesh->SetVertices(moved);
  const size_t frames = rt->AllComponents().size() / SceneRenderer::kQuietScanPerFrame + 2;
  int uploaded = 0;
  for (size_t i = 0; i < frames && uploaded == 0; ++i) {
    Draw();
    uploaded += renderer->lastFrameUploads().meshes;
  }
  EXPECT_EQ(uploaded, 1);
  hidden->entity().SetActive(true);
  const Picture p = Draw();
  EXPECT_EQ(renderer->lastFrameUploads().meshes, 0) << "it went up ahead";
  EXPECT_EQ(scene().drawnMeshes(), 1);
  EXPECT_GT(p.CountIf({0, 0, p.width(), p.height()}, Green), 100);
}

TEST_F(SceneRendererTest, HiddenRenderersGoUpAheadAFewAFrame) {
  using engine::backends::SceneRenderer;
  Camera();
  constexpr int kHidden = 6;  // a mesh and a picture each: more than one frame's uploads
  std::vector<engine::MeshRenderer*> hidden;
  for (int i = 0; i < kHidden; ++i) {
    engine::MeshRenderer* r =
        Mesh(std::make_shared<engine::Mesh>(*engine::Primitives::Quad()), Color(1, 1, 1), "Unlit/Texture");
    r->sharedMaterial()->SetTexture(engine::Material::kMainTexture,
                                    std::make_shared<engine::Texture>("Piece", 2, 2, Color(0, 1, 0)));
    r->transform().SetLocalPosition({-0.75f + 0.3f * static_cast<float>(i), 0, 0});
    r->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
    r->entity().SetActive(false);
    hidden.push_back(r);
  }
  int frames = 0, uploaded = 0;
  for (; frames < 2 * kHidden; ++frames) {
    Draw();
    const int n = renderer->lastFrameUploads().meshes;
    EXPECT_LE(n, SceneRenderer::kUploadsAheadPerFrame);
    EXPECT_EQ(scene().drawnMeshes(), 0) << "nothing shows while they wait";
    uploaded += n;
    if (uploaded == kHidden && renderer->lastFrameUploads().textures == 0) break;
  }
  EXPECT_EQ(uploaded, kHidden);
  EXPECT_GT(frames, 1) << "spread over frames";

  for (engine::MeshRenderer* r : hidden) r->entity().SetActive(true);
  Picture p = Draw();
  EXPECT_EQ(scene().drawnMeshes(), kHidden);
  EXPECT_EQ(renderer->lastFrameUploads().meshes, 0);
  EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
  EXPECT_GT(p.CountIf({0, 0, p.width(), p.height()}, Green), 100);

  // Changed while hidden: up again ahead, not in the frame it shows.
  engine::MeshRenderer* changed = hidden.front();
  changed->entity().SetActive(false);
  std::shared_ptr<engine::Mesh> mesh = changed->entity().Get<engine::MeshFilter>()->sharedMesh();
  std::vector<Vector3> moved = mesh->vertices();
  for (Vector3& v : moved) v.y += 0.1f;
  mesh->SetVertices(moved);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().meshes, 1);
  changed->entity().SetActive(true);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().meshes, 0);
  EXPECT_EQ(scene().drawnMeshes(), kHidden);

  // Big pictures go up one a frame: the first of a frame whatever its size, then no more.
  for (int i = 0; i < 2; ++i) {
    engine::MeshRenderer* big = Mesh(engine::Primitives::Quad(), Color(1, 1, 1), "Unlit/Texture");
    big->sharedMaterial()->SetTexture(engine::Material::kMainTexture,
                                      std::make_shared<engine::Texture>("Big", 512, 512, Color(0, 1, 0)));
    big->entity().SetActive(false);
  }
  int pictures = 0;
  for (int frame = 0; frame < 4; ++frame) {
    Draw();
    EXPECT_LE(renderer->lastFrameUploads().textures, 1);
    pictures += renderer->lastFrameUploads().textures;
  }
  EXPECT_EQ(pictures, 2);
}

}  // namespace
