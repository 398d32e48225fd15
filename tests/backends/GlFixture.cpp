/*
 * Builds and tears down an in-process GL window for each test, with small helpers to fill a scene
 * and measure the drawn result. SetUp creates the runtime, then the window, then the renderer, and
 * TearDown releases them in reverse. Tests put entities in the scene through the helpers, call
 * Draw to step and render one frame, and pass the returned picture to Mean.
 */
#include "tests/backends/GlFixture.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "tests/backends/GlMode.h"

namespace backends_test {
namespace {
// Keeps the GL driver's libraries loaded to the end, so the leak checker can name them (and the
// suppressions match) instead of reporting unknown modules unloaded at exit.
void PinDriverLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> seen;
  for (std::string line; std::getline(maps, line);) {
    // The path is the last field of a maps line, so it starts at the first slash; anonymous
    // mappings have none.
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find("_dri.so") == std::string::npos && path.find("libgallium") == std::string::npos &&
        path.find("libLLVM") == std::string::npos && path.find("mesa") == std::string::npos)
      continue;
    // One library has several mappings, and the set lets its path through once. RTLD_NOLOAD loads
    // nothing new; it only lets RTLD_NODELETE be added to a library already in memory.
    if (seen.insert(path).second) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}
}  // namespace

void GlFixture::SetUp() {
  // The environment must be set before Window::Open.
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  rt = std::make_unique<engine::Runtime>();
  engine::ui::Install(*rt);
  engine::RenderSettings::Reset();
  engine::backends::WindowOptions options;
  options.api = TestGlApi();
  window = engine::backends::Window::Open(options, why);
  ASSERT_NE(window, nullptr) << why;
  ASSERT_EQ(window->api(), options.api);
  // Runs after the window opens, since only libraries mapped by then are listed.
  PinDriverLibraries();
  renderer = std::make_unique<engine::backends::FrameRenderer>();
  ASSERT_TRUE(renderer->ready()) << renderer->error();
}

void GlFixture::TearDown() {
  // A failed ASSERT in SetUp still leads here, so the renderer may be null. The count must match
  // exactly: fewer error frames than allowed fails too.
  if (renderer) {
    EXPECT_EQ(renderer->errorFrames(), allowedErrorFrames) << "frames that ended with a GL error";
  }
  renderer.reset();
  window.reset();
  rt.reset();
  // The screen size is static and would otherwise carry over into the next test.
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

Picture GlFixture::Draw() {
  // The fixed step makes game time independent of how long drawing takes.
  rt->Step(1.0f / 60.0f);
  renderer->Render(window->drawableWidth(), window->drawableHeight());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = renderer->ReadPixels(w, h);
  return Picture::FromRgba(std::move(rgba), w, h);
}

Rgb GlFixture::Mean(const Picture& p, const PixelBox& box) {
  long r = 0, g = 0, b = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb c = p.At(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
    }
  // An empty box divides by 1 and gives black. Division truncates: reds 10 and 13 average to 11.
  const long n = box.area() > 0 ? box.area() : 1;
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

engine::Camera* GlFixture::Camera() {
  engine::Entity* e = engine::Entity::Create("Camera");
  e->transform().SetLocalPosition(engine::Vector3(0, 0, -3));
  auto* c = e->Add<engine::Camera>();
  c->SetMain(true);
  c->backgroundColor = engine::Color::Black();
  c->clearWithSkybox = false;
  return c;
}

engine::MeshRenderer* GlFixture::Mesh(std::shared_ptr<engine::Mesh> mesh, const engine::Color& c, const char* shader) {
  engine::Entity* e = engine::Entity::Create("Mesh");
  e->Add<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  // Each call makes its own material, so recolouring one mesh leaves the others alone.
  auto m = std::make_shared<engine::Material>(shader);
  m->SetColor(c);
  auto* r = e->Add<engine::MeshRenderer>();
  r->SetSharedMaterial(m);
  return r;
}

engine::Entity* GlFixture::Canvas() {
  engine::Entity* c = engine::Entity::CreateWith<engine::ui::UiTransform>("Canvas");
  c->Add<engine::ui::Canvas>();
  return c;
}

engine::Entity* GlFixture::Child(engine::Entity* parent, const char* name, engine::Vector2 min, engine::Vector2 max) {
  engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent->transform());
  auto& t = e->transformAs<engine::ui::UiTransform>();
  t.SetAnchors(min, max);
  t.SetSizeDelta({0, 0});
  return e;
}

}  // namespace backends_test
