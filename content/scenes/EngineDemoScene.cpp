/*
 * Builds a scene in code that runs the engine's routines, timers, rendering and UI side by side.
 * The registered builder makes the cube, gives it its two motions and passes it to the view
 * builder, which adds what makes it visible along with everything around it. The motions share one
 * transform without clashing, as one writes rotation and the other scale. The button keeps its own
 * tap count, apart from the scene's components.
 */
#include "content/scenes/EngineDemoScene.h"

#include <cmath>
#include <string>

#include "content/kit/UiKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

class Spinner : public engine::Component {
 public:
  // Scaling by the frame time keeps the speed at 90 degrees a second at any frame rate: a frame of
  // 1/60 s turns the cube 1.5 degrees.
  void Update() override { transform().Rotate(engine::Vector3(0, 90.0f * engine::Time::delta(), 0)); }
};

// Logs once a second of game time from a routine, and the wall clock every five seconds.
class SecondCounter : public engine::Component {
 public:
  void OnFirstFrame() override {
    StartRoutine("Count", [this]() -> engine::Routine {
      // The loop has no exit; each pass suspends at the wait, so it doesn't block the frame.
      for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        engine::Log::Info("engine demo: " + std::to_string(++seconds_) + " s");
      }
    });
    // The first 5 is the delay before the first call, the second the interval between calls.
    Repeat(5.0f, 5.0f, [] { engine::Log::Info("engine demo: clock " + engine::Clock::NowIso()); });
  }

 private:
  int seconds_ = 0;
};

// Breathes the cube's scale in and out, a routine waiting on frames.
class Pulse : public engine::Component {
 public:
  void OnFirstFrame() override {
    StartRoutine("Pulse", [this]() -> engine::Routine {
      // t sums the frame times, so the pace doesn't depend on the frame rate. The scale runs
      // between 0.9 and 1.1, and one breath lasts 2π/3, about 2.1 seconds.
      for (float t = 0;; t += engine::Time::delta()) {
        const float s = 1.0f + 0.1f * std::sin(t * 3.0f);
        transform().SetLocalScale(engine::Vector3(s, s, s));
        // Without this wait the endless loop would never hand control back to the engine.
        co_await engine::Wait::NextFrame();
      }
    });
  }
};

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace palette;
namespace ui = engine::ui;

// Makes a new material on each call, so colouring one object leaves the others alone. The shader
// name doubles as the material's name.
std::shared_ptr<engine::Material> Lit(unsigned rgb, const char* shader = "Standard") {
  auto m = std::make_shared<engine::Material>(shader, shader);
  m->SetColor(Hex(rgb));
  return m;
}

// What the window shows of the demo: a camera, a light, the cube drawn gold with an outline on a
// floor, sparks, and a canvas with a title, a Chinese line, a progress bar and a button that
// counts its taps (so a tap visibly changes the picture).
void BuildView(engine::Entity* cube) {
  // A dim, slightly blue ambient keeps the sides turned away from the sun from going black.
  engine::RenderSettings::SetAmbientColor(Color(0.35f, 0.35f, 0.45f));
  auto sky = std::make_shared<engine::Material>("Skybox", "Sky");
  sky->SetColor("_SkyColor", Hex(kViolet));
  sky->SetColor("_HorizonColor", Hex(kNight));
  engine::RenderSettings::SetSkybox(sky);

  engine::Entity* cam = engine::Entity::Create("Main Camera");
  cam->transform().SetLocalPosition(Vector3(0, 2.2f, -4.5f));
  cam->transform().SetLocalRotation(engine::math::FromEuler(Vector3(18, 0, 0)));
  cam->Add<engine::Camera>()->SetMain(true);
  engine::Entity* sun = engine::Entity::Create("Sun");
  sun->transform().SetLocalRotation(engine::math::FromEuler(Vector3(50, -30, 0)));
  sun->Add<engine::Light>();

  // The cube arrives with its motions attached; they leave the position alone, so it is set once
  // here.
  cube->transform().SetLocalPosition(Vector3(0, 0.9f, 0));
  cube->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube());
  cube->Add<engine::MeshRenderer>()->SetSharedMaterial(Lit(kGold));
  cube->Add<engine::OutlineHighlighter>()->ConstantOn(Color::White());
  engine::Entity* floor = engine::Entity::Create("Floor");
  floor->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Plane());
  floor->Add<engine::MeshRenderer>()->SetSharedMaterial(Lit(0x4B3F8F));
  engine::Entity* sparks = engine::Entity::Create("Sparks");
  sparks->transform().SetLocalPosition(Vector3(0, 1.6f, 0));
  sparks->transform().SetLocalRotation(engine::math::FromEuler(Vector3(-90, 0, 0)));
  auto* ps = sparks->Add<engine::ParticleSystem>();
  ps->startLifetime = engine::FloatRange(0.8f, 1.4f);
  ps->startSpeed = engine::FloatRange(1.0f, 2.0f);
  ps->startSize = engine::FloatRange(0.08f, 0.16f);
  ps->startColor = Hex(kCyan);
  // At 30 a second and lifetimes of 0.8 to 1.4 s, about 33 sparks are alive at a time.
  ps->rateOverTime = 30;
  ps->gravityModifier = 0.3f;
  // A fixed seed makes the sparks' random choices repeatable from run to run.
  ps->randomSeed = 7;
  sparks->Add<engine::ParticleRenderer>()->SetSharedMaterial(Lit(kWhite, "Particles/Unlit"));

  const content::kit::Layout& layout = content::kit::Layout::Of("EngineDemo");
  ui::UiTransform& root = kit::ScreenCanvas("Canvas", 0, 0.5f);
  // The engine's own showcase, no screen of the game: its words are not looked up.
  ui::Text* title = &kit::Label(root, layout["Title"], 96, Hex(kWhite), kit::Verbatim("Zarnok engine"), false);
  auto* outline = title->entity().Add<ui::Outline>();
  outline->SetEffectColor(Hex(kNight));
  outline->SetEffectDistance(Vector2(3, -3));
  kit::Label(root, layout["Subtitle"], 64, Hex(kCyan), kit::Verbatim("引擎演示 Demo"), false);

  ui::UiTransform& back = kit::Node(&root, layout["Bar"]);
  kit::Fill(back, Hex(kWhite, 0.2f));
  auto* fill = &kit::Fill(kit::Node(&back, layout["Bar/Fill"]), Hex(kGold));
  // The fill amount works on an image of the Filled type; 0.65 then shows 65 percent of the bar's
  // width.
  fill->SetType(ui::Image::Type::Filled);
  fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.65f);

  ui::UiTransform& button = kit::Node(&root, layout["Button"]);
  auto* face = &kit::Fill(button, Hex(kGreen));
  auto* press = button.entity().Add<ui::Button>();
  ui::Text* label = &kit::Label(button, layout["Button/Label"], 72, Hex(kWhite), kit::Verbatim("Tap me"), false);
  // The count is shared with the callback, which outlives this function; a local int captured by
  // reference would dangle.
  auto taps = std::make_shared<int>(0);
  // References rather than raw pointers, so the callback can tell when the image or label is gone
  // and skip it.
  engine::Ref<ui::Image> faceRef(face);
  engine::Ref<ui::Text> labelRef(label);
  press->onClick().Add([taps, faceRef, labelRef] {
    ++*taps;
    // Odd taps turn the button red and even ones green: the first tap gives red, the second brings
    // back the starting green.
    if (ui::Image* f = faceRef.Get()) f->SetColor(Hex(*taps % 2 ? kRed : kGreen));
    if (ui::Text* l = labelRef.Get()) l->SetText("Taps: " + std::to_string(*taps));
  });
}

}  // namespace

void RegisterEngineDemoScene() {
  engine::Scenes::Register("EngineDemo", [] {
    engine::Entity* cube = engine::Entity::Create("Cube");
    cube->Add<Spinner>();
    cube->Add<Pulse>();
    BuildView(cube);
    engine::Entity::Create("Counter")->Add<SecondCounter>();
  });
}

}  // namespace content
