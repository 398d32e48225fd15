// shadingdemo FILE.png: one frame of a small lit scene, written as a picture.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/backends/FrameRenderer.h"
#include "engine/backends/Window.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiModule.h"

namespace {
using namespace engine;

// Each call makes a material of its own, so colouring one shape leaves the others alone. The
// renderer is returned for callers that add a property block or turn the shape.
MeshRenderer* Shape(const char* name, std::shared_ptr<Mesh> mesh, const Vector3& at, const Vector3& scale,
                    const Color& color) {
  Entity* e = Entity::Create(name);
  e->transform().SetPosition(at);
  e->transform().SetLocalScale(scale);
  e->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto material = std::make_shared<Material>("Standard");
  material->SetColor(color);
  auto* r = e->Add<MeshRenderer>();
  r->SetSharedMaterial(material);
  return r;
}

void BuildScene() {
  RenderSettings::SetAmbientColor(Color(0.25f, 0.25f, 0.3f));
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Color(0.55f, 0.6f, 0.75f));
  // With a cube of one unit a side, the ground runs from z -10 to 30. The camera stands at z -8,
  // so the far edge is about 38 away, past the fog's end at 30.
  RenderSettings::SetFogRange(8, 30);

  Entity* cam = Entity::Create("Camera");
  cam->transform().SetPosition({0, 2.6f, -8});
  cam->transform().SetEulerAngles({12, 0, 0});
  auto* camera = cam->Add<Camera>();
  camera->SetMain(true);
  // The same colour as the fog, so the faded ground runs into the background without an edge.
  // Change both together; the skybox must stay off for this colour to show.
  camera->backgroundColor = Color(0.55f, 0.6f, 0.75f);
  camera->clearWithSkybox = false;

  Entity* sun = Entity::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  auto* light = sun->Add<Light>();
  light->intensity = 0.35f;

  // The ground reaches into the fog.
  Shape("Ground", Primitives::Cube(), {0, -0.5f, 10}, {30, 1, 40}, Color(0.6f, 0.62f, 0.6f));

  // A barrier tinted orange through its tint colour.
  MeshRenderer* barrier = Shape("Barrier", Primitives::Cube(4), {-1.7f, 0.6f, 0}, {1.0f, 1.2f, 0.4f}, Color::White());
  // The material stays white and the orange sits in this renderer's block alone.
  PropertyBlock tint;
  tint.SetColor("_MainColor", Color(1.0f, 0.55f, 0.1f));
  barrier->SetPropertyBlock(tint);

  // A target mid-flash, beside one that is not.
  MeshRenderer* flashing =
      Shape("Target", Primitives::Sphere(2), {0, 0.8f, 0}, {1.2f, 1.6f, 1.2f}, Color(0.2f, 0.45f, 0.9f));
  PropertyBlock flash;
  // The flash is carried by a metallic value below 0, outside the usual range of 0 to 1. The calm
  // target has the same mesh, size and colour but no block, so the two can be compared directly.
  flash.SetFloat("_Metallic", -0.2f);
  flashing->SetPropertyBlock(flash);
  Shape("Target (calm)", Primitives::Sphere(2), {0, 0.8f, 3}, {1.2f, 1.6f, 1.2f}, Color(0.2f, 0.45f, 0.9f));

  // Outlined: a highlighter ring and an outline shell.
  MeshRenderer* ringed =
      Shape("Diamond", Primitives::Cube(), {1.6f, 0.5f, 0}, {0.7f, 0.7f, 0.7f}, Color(0.3f, 0.9f, 0.6f));
  ringed->transform().SetEulerAngles({0, 45, 0});
  // The ring comes from a component, whereas the pickup's shell below comes only from values in
  // its property block.
  ringed->entity().Add<OutlineHighlighter>()->ConstantOn(Color(1, 1, 0));
  MeshRenderer* shelled =
      Shape("Pickup", Primitives::Sphere(1), {1.7f, 0.5f, 3.0f}, {0.8f, 0.8f, 0.8f}, Color(0.9f, 0.3f, 0.3f));
  PropertyBlock shell;
  shell.SetColor("_OutLineColor", Color(0.1f, 0.1f, 0.1f));
  // All three axes get the same value, so the shell is not stretched along one of them.
  for (const char* axis : {"_OutLineRealScaleX", "_OutLineRealScaleY", "_OutLineRealScaleZ"})
    shell.SetFloat(axis, 1.12f);
  shelled->SetPropertyBlock(shell);

  // A boss's spot light from above the calm target, warm, onto the ground.
  Entity* spot = Entity::Create("Spot Light");
  spot->transform().SetPosition({0, 4.5f, 3});
  // A pitch of 90 degrees points the light straight down. It hangs 4.5 above the ground, well
  // within its range of 9; with 50 degrees as the full cone, the lit circle has a radius of about
  // 2.1, wider than the target under it.
  spot->transform().SetEulerAngles({90, 0, 0});
  auto* s = spot->Add<Light>();
  s->type = LightType::Spot;
  s->color = Color(1, 0.85f, 0.5f);
  s->intensity = 2.5f;
  s->range = 9;
  s->spotAngle = 50;
}
}  // namespace

// The runtime comes before any entity, and the window before the renderer. Exit code 2 means wrong
// arguments, 1 that the window, the renderer or the file failed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shadingdemo FILE.png\n");
    return 2;
  }
  Runtime rt;
  ui::Install(rt);
  std::string why;
  auto window = backends::Window::Open({}, why);
  if (!window) {
    std::fprintf(stderr, "shadingdemo: no window: %s\n", why.c_str());
    return 1;
  }
  backends::FrameRenderer renderer;
  if (!renderer.ready()) {
    std::fprintf(stderr, "shadingdemo: %s\n", renderer.error().c_str());
    return 1;
  }
  BuildScene();
  // One step of a sixtieth of a second lets the new scene update once before it is drawn.
  rt.Step(1.0f / 60);
  renderer.Render(window->drawableWidth(), window->drawableHeight());
  if (!renderer.SavePng(argv[1])) {
    std::fprintf(stderr, "shadingdemo: could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("shadingdemo: wrote %s (%dx%d)\n", argv[1], window->drawableWidth(), window->drawableHeight());
  return 0;
}
