#include "content/scenes/EngineDemoScene.h"

#include <cmath>
#include <string>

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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate(engine::Vector3(0, 90.0f * engine::Time::delta(), 0)); }
};

// Logs once a second of game time from a routine, and the wall clock every five seconds.
class SecondCounter : public engine::Component {
 public:
  void OnFirstFrame() override {
    StartRoutine("Count", [this]() -> engine::Routine {
      for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        engine::Log::Info("engine demo: " + std::to_string(++seconds_) + " s");
      }
    });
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
      for (float t = 0;; t += engine::Time::delta()) {
        const float s = 1.0f + 0.1f * std::sin(t * 3.0f);
        transform().SetLocalScale(engine::Vector3(s, s, s));
        co_await engine::Wait::NextFrame();
      }
    });
  }
};

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

std::shared_ptr<engine::Material> Lit(unsigned rgb, const char* shader = "Standard") {
  auto m = std::make_shared<engine::Material>(shader, shader);
  m->SetColor(Color::FromHex(rgb));
  return m;
}

ui::UiTransform* Place(engine::Entity* e, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& t = static_cast<ui::UiTransform&>(e->transform());
  t.SetAnchors(anchor, anchor);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return &t;
}

ui::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color) {
  engine::Entity* e = engine::Entity::CreateWith<ui::UiTransform>(name, parent);
  auto* t = e->Add<ui::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(ui::TextAnchor::MiddleCenter);
  t->SetBestFit(true);
  t->SetHitTestable(false);
  return t;
}

// What the window shows of the demo: a camera, a light, the cube drawn gold with an outline on a
// floor, sparks, and a canvas with a title, a Chinese line, a progress bar and a button that
// counts its taps (so a tap visibly changes the picture).
void BuildView(engine::Entity* cube) {
  engine::RenderSettings::SetAmbientColor(Color(0.35f, 0.35f, 0.45f));
  auto sky = std::make_shared<engine::Material>("Skybox", "Sky");
  sky->SetColor("_SkyColor", Color::FromHex(0x3A2E7A));
  sky->SetColor("_HorizonColor", Color::FromHex(0x1B1F4B));
  engine::RenderSettings::SetSkybox(sky);

  engine::Entity* cam = engine::Entity::Create("Main Camera");
  cam->transform().SetLocalPosition(Vector3(0, 2.2f, -4.5f));
  cam->transform().SetLocalRotation(engine::math::FromEuler(Vector3(18, 0, 0)));
  cam->Add<engine::Camera>()->SetMain(true);
  engine::Entity* sun = engine::Entity::Create("Sun");
  sun->transform().SetLocalRotation(engine::math::FromEuler(Vector3(50, -30, 0)));
  sun->Add<engine::Light>();

  cube->transform().SetLocalPosition(Vector3(0, 0.9f, 0));
  cube->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube());
  cube->Add<engine::MeshRenderer>()->SetSharedMaterial(Lit(0xFFC200));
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
  ps->startColor = Color::FromHex(0x3ED6FF);
  ps->rateOverTime = 30;
  ps->gravityModifier = 0.3f;
  ps->randomSeed = 7;
  sparks->Add<engine::ParticleRenderer>()->SetSharedMaterial(Lit(0xFFFFFF, "Particles/Unlit"));

  engine::Entity* canvas = engine::Entity::CreateWith<ui::UiTransform>("Canvas");
  canvas->Add<ui::Canvas>();
  canvas->Add<ui::ScreenScaler>()->SetMatchWidthOrHeight(0.5f);
  engine::Transform* root = &canvas->transform();

  ui::Text* title = Label("Title", root, "Zarnok engine", 96, Color::White());
  Place(&title->entity(), {0.5f, 1}, {0, -200}, {900, 140});
  auto* outline = title->entity().Add<ui::Outline>();
  outline->SetEffectColor(Color(0.05f, 0.05f, 0.15f, 1));
  outline->SetEffectDistance(Vector2(3, -3));
  ui::Text* chinese = Label("Subtitle", root, "引擎演示 Demo", 64, Color::FromHex(0x3ED6FF));
  Place(&chinese->entity(), {0.5f, 1}, {0, -330}, {900, 90});

  engine::Entity* back = engine::Entity::CreateWith<ui::UiTransform>("Bar", root);
  Place(back, {0.5f, 0}, {0, 560}, {800, 48});
  back->Add<ui::Image>()->SetColor(Color(1, 1, 1, 0.2f));
  engine::Entity* fillEntity = engine::Entity::CreateWith<ui::UiTransform>("Fill", &back->transform());
  Place(fillEntity, {0.5f, 0.5f}, {0, 0}, {800, 48});
  auto* fill = fillEntity->Add<ui::Image>();
  fill->SetColor(Color::FromHex(0xFFC200));
  fill->SetType(ui::Image::Type::Filled);
  fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.65f);

  engine::Entity* button = engine::Entity::CreateWith<ui::UiTransform>("Button", root);
  Place(button, {0.5f, 0}, {0, 300}, {640, 180});
  auto* face = button->Add<ui::Image>();
  face->SetColor(Color::FromHex(0x35C959));
  auto* press = button->Add<ui::Button>();
  ui::Text* label = Label("Label", &button->transform(), "Tap me", 72, Color::White());
  Place(&label->entity(), {0.5f, 0.5f}, {0, 0}, {600, 150});
  auto taps = std::make_shared<int>(0);
  engine::Ref<ui::Image> faceRef(face);
  engine::Ref<ui::Text> labelRef(label);
  press->onClick().Add([taps, faceRef, labelRef] {
    ++*taps;
    if (ui::Image* f = faceRef.Get()) f->SetColor(Color::FromHex(*taps % 2 ? 0xFF4D4D : 0x35C959));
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
