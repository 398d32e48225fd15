/*
 * Builds a small range for trying out the sniper: a rig with cameras, guns and bullets, a row of
 * targets ahead of it, a touch panel and a text board. The scene is put together in one pass with
 * the rig switched off, and the rig is switched on last, when its parts refer to each other. From
 * then on presses on the panel go straight to the sniper, while the desk polls the keyboard each
 * frame, passes gun changes and runs to the rig, and prints the state it reads back. The desk
 * holds references to rig and targets, so a target that has gone shows up as an empty reference.
 */
#include "content/scenes/SniperScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/kit/Layout.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/scenes/DevBoardText.h"
#include "content/templates/SniperTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderSphere.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventTrigger.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/Tag.h"
#include "foundation/TiliManager.h"
#include "foundation/WaitSomeTimeChangeSelfName.h"
#include "shooting/play/Bullet.h"
#include "shooting/play/BulletExcape.h"
#include "shooting/play/GunBehaviour.h"
#include "shooting/play/GunListAction.h"
#include "shooting/play/GunsManager.h"
#include "shooting/play/Hittable.h"
#include "shooting/play/Sniper.h"

namespace content::sniper_scene {

namespace {
using engine::Vector3;
using engine::ui::UiTransform;

// Height of the rig above the ground. The jar hangs at the same height on x = 0, straight ahead of
// the rig's starting place.
constexpr float kEye = 1.5f;
constexpr float kHintSeconds = 5.0f;
constexpr size_t kTimelineEntries = 14;

// The scene's desk: the gun keys, the run key, the gun list key, and the board and timeline.
class SniperDesk : public engine::Component {
 public:
  engine::Ref<Sniper> rig;
  engine::Ref<engine::ui::Text> board, timeline;
  engine::Ref<GunListAction> gunList;
  // Keeps its length for the whole scene; Write counts the entries that have become empty.
  std::vector<engine::Ref<Hittable>> targets;

  // Does nothing, not even refresh the board, until the rig has its guns manager.
  void Update() override {
    Sniper* s = rig.Get();
    GunsManager* guns = s ? s->gunsManager.Get() : nullptr;
    if (!s || !guns) return;
    // Key "1" picks child 0, key "2" child 1 and so on, so the order of the clones under the guns
    // manager decides the keys. The phase is tested for each key, which keeps a gun from being
    // swapped during a shot or a run.
    for (size_t k = 0; k < guns->transform().childCount(); ++k)
      if (engine::Input::GetKeyDown(std::to_string(k + 1)) && s->CurrentPhase == Sniper::Phase::Idle)
        guns->ChangeGun(&guns->transform().GetChild(k)->entity());
    // Each run aims 3 units further along z from where the rig stands now: from z = 0 to 3, then
    // from 3 to 6.
    if (engine::Input::GetKeyDown("n") && s->CurrentPhase == Sniper::Phase::Idle)
      s->MoveNextLevel(s->transform().position() + Vector3(0, 0, 3));
    if (engine::Input::GetKeyDown("l"))
      if (GunListAction* list = gunList.Get()) {
        // The list's own active flag is the only record of open or closed, so this toggle needs no
        // state of its own. It works in every phase, unlike the keys above.
        if (list->entity().activeSelf())
          list->CloseGunList();
        else
          list->OpenGunList();
      }
    Write(*s);
  }

 private:
  void Write(const Sniper& s) {
    // Indexed by the numeric value of Sniper::Phase, so the order here must follow that enum; a
    // phase added there needs an entry here.
    static constexpr const char* kPhases[] = {"Sniper_Idle", "Sniper_Snipe", "Sniper_Watch", "Sniper_RunNext"};
    const GunBehaviour* gun = s.gunBehaviour.Get();
    const engine::Camera* cam = gun ? gun->affectedCam.Get() : nullptr;
    // Without a gun or its data the mode is empty, and without a camera the board shows a field of
    // view of 0.
    const std::string mode = gun && gun->gunData ? gun->gunData->gunSightMode : std::string();
    int down = 0;
    for (const auto& t : targets)
      if (!t) ++down;  // a struck target is gone after its reaction
    const std::string line = dev_board::Fill(
        dev_board::Text("Sniper_Board"),
        {dev_board::Text(kPhases[static_cast<int>(s.CurrentPhase)]), dev_board::Figure(cam ? cam->fieldOfView : 0),
         dev_board::Text("Sniper_" + mode), dev_board::Figure(engine::Time::timeScale()), std::to_string(down)});
    if (engine::ui::Text* text = board.Get()) text->SetText(line);
    // The timeline notes the steps, not every frame of a zoom.
    const State now{s.CurrentPhase, mode, engine::Time::timeScale(), down};
    // The field of view is in the line but not in State, so a zoom refreshes the board without
    // adding an entry to the timeline.
    if (now == last_) return;
    last_ = now;
    // The clock starts with the first entry, which therefore stands at zero; later entries count
    // from it.
    if (t0_ < 0) t0_ = engine::Time::realTime();
    events_.push_back(dev_board::Figure(static_cast<float>(engine::Time::realTime() - t0_)) + " s: " + line);
    // One entry is added per call, so dropping a single one is enough to hold the limit: the 15th
    // pushes out the 1st.
    if (events_.size() > kTimelineEntries) events_.erase(events_.begin());
    std::string all;
    for (const std::string& e : events_) all += (all.empty() ? "" : "\n") + e;
    if (engine::ui::Text* text = timeline.Get()) text->SetText(all);
  }
  // The starting values cannot occur in play (the count of targets down begins at 0, not -1), so
  // the first call to Write differs from them and records the opening state.
  struct State {
    Sniper::Phase phase = Sniper::Phase::RunNext;
    std::string mode = "-";
    float scale = -1;
    int down = -1;
    bool operator==(const State&) const = default;
  };
  State last_;
  double t0_ = -1;
  std::vector<std::string> events_;
};

void World() {
  TiliManager::RequestTimeScale(1);
  engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
  engine::RenderSettings::SetAmbientColor(Hex(0x8A93A8));
  // Fog is a global setting that the shooting levels may turn on, so it is switched off
  // explicitly.
  engine::RenderSettings::SetFog(false);
  engine::Entity* sun = engine::Entity::Create("Directional Light");
  sun->transform().SetEulerAngles(Vector3(50, -30, 0));
  sun->Add<engine::Light>()->intensity = 1.1f;
  models::Part(nullptr, "Ground", models::Shape::Plane, Hex(0xB59B6A), Vector3(0, 0, 40), Vector3(12, 1, 12));
}

// A target's shootable face: a trigger tagged "Target" with the reaction.
Hittable* Face(engine::Entity* e, Hittable::Mode mode, const Vector3& size) {
  e->SetTag("Target");
  auto* box = e->Add<engine::physics::ColliderBox>();
  box->SetSize(size);
  // As a trigger the box reports a bullet's touch without blocking it physically.
  box->SetTrigger(true);
  auto* hit = e->Add<Hittable>();
  hit->mode = mode;
  return hit;
}

// Each target stands further back and further right than the one before, from x = -2.2, z = 16 to
// x = 4.5, z = 22, so none hides another from the starting place.
std::vector<engine::Ref<Hittable>> Targets() {
  std::vector<engine::Ref<Hittable>> out;
  // Blown apart: a stack of crates under one parent, the front crate the face.
  engine::Entity* stack = models::Holder(nullptr, "CrateStack", Vector3(-2.2f, 0, 16));
  // Centres at 0.4, 1.2 and 2.0 with cubes 0.8 high: the lowest rests on the ground and each
  // touches the next.
  for (int i = 0; i < 3; ++i) {
    engine::Entity* crate = models::Part(stack, "Crate", models::Shape::Cube, Hex(0x9A6A3A),
                                         Vector3(0, 0.4f + 0.8f * static_cast<float>(i), 0), Vector3(0.8f));
    crate->Add<engine::physics::ColliderBox>()->SetSize(Vector3(1));
    // Kinematic bodies ignore gravity and pushes, so the stack stands still for as long as they
    // stay so.
    crate->Add<engine::physics::RigidBody>()->SetKinematic(true);
  }
  // The box is 0.1 deep around z = -0.45, so it ends at -0.4, where the crates' front begins: a
  // bullet from the rig meets it before any crate.
  engine::Entity* front = models::Holder(stack, "Face", Vector3(0, 1.4f, -0.45f));
  out.emplace_back(Face(front, Hittable::Mode::Hit, Vector3(0.9f, 2.4f, 0.1f)));
  // Breaks: "Alive" gives way to "Dead".
  engine::Entity* jar = models::Holder(nullptr, "Jar", Vector3(0, kEye, 18));
  models::Part(jar, "Alive", models::Shape::Cylinder, Hex(palette::kCyan), Vector3(0), Vector3(0.5f, 0.4f, 0.5f));
  models::Part(jar, "Dead", models::Shape::Cube, Hex(0x2A6F8A), Vector3(0, -0.35f, 0), Vector3(0.6f, 0.1f, 0.6f))
      ->SetActive(false);
  out.emplace_back(Face(jar, Hittable::Mode::Broke, Vector3(0.6f, 0.9f, 0.6f)));
  // Falls over backwards.
  engine::Entity* board = models::Holder(nullptr, "Plate", Vector3(2.2f, 0.2f, 20));
  // The holder sits at 0.2, near the ground, and the board 1.3 above it, at eye height (1.5).
  // Turning the holder thus tips the board about its foot.
  models::Part(board, "Board", models::Shape::Cube, Hex(palette::kRed), Vector3(0, 1.3f, 0),
               Vector3(0.9f, 1.2f, 0.08f));
  out.emplace_back(Face(board, Hittable::Mode::KnockDown, Vector3(0.9f, 3, 0.2f)));
  // Shrugs the hit off.
  engine::Entity* rock =
      models::Part(nullptr, "Rock", models::Shape::Sphere, Hex(0x7A7F88), Vector3(4.5f, 1.0f, 22), Vector3(1.4f));
  out.emplace_back(Face(rock, Hittable::Mode::KnockOut, Vector3(1)));
  return out;
}

// Three bullets in their holders under the rig: the holder flies, the bullet strikes.
std::vector<engine::Ref<engine::Entity>> Bullets(engine::Entity* rig, Sniper* sniper) {
  std::vector<engine::Ref<engine::Entity>> out;
  for (int i = 0; i < 3; ++i) {
    engine::Entity* holder = models::Holder(rig, "BulletHolder" + std::to_string(i), Vector3(0, -0.1f, 0.8f));
    engine::Entity* bullet = models::Part(holder, "Bullet", models::Shape::Capsule, Hex(palette::kGold), Vector3(0),
                                          Vector3(0.04f, 0.04f, 0.1f), Vector3(90, 0, 0));
    // Switched off before its parts are added, so that they do not start working while the scene
    // is being built.
    bullet->SetActive(false);
    engine::Entity* trail = models::Holder(bullet, "Trail");
    auto* ps = trail->Add<engine::ParticleSystem>();
    ps->startLifetime = engine::FloatRange(0.2f, 0.4f);
    ps->startSpeed = engine::FloatRange(0.0f, 0.2f);
    ps->startSize = engine::FloatRange(0.03f, 0.06f);
    ps->startColor = Hex(0xFFFFFF, 0.6f);
    // At 60 a second and lives of 0.2 to 0.4 s, between 12 and 24 particles are alive while it
    // emits steadily.
    ps->rateOverTime = 60;
    trail->Add<engine::ParticleRenderer>()->SetSharedMaterial(models::FlatMaterial(Hex(0xFFFFFF, 0.6f)));
    for (int p = 0; p < 2; ++p)
      models::Part(bullet, "Piece", models::Shape::Cube, Hex(palette::kDarkGold), Vector3(0), Vector3(0.3f))
          ->Add<BulletExcape>();
    bullet->Add<engine::physics::ColliderSphere>()->SetTrigger(true);
    auto* b = bullet->Add<Bullet>();
    b->impactPrefab = engine::Templates::Get(kSniperImpact);
    b->sniper = sniper;
    b->showTime = 0.6f;
    // The list holds the bullets, not their holders; a holder is reached as its bullet's parent.
    out.emplace_back(bullet);
  }
  return out;
}

// Draws a cross through the centre of the placement. The arms take their lengths from its size, so
// the layout entry sets the reach and `thickness` only the width of the lines.
UiTransform& Overlay(UiTransform& root, const kit::Placement& at, unsigned colour, float thickness) {
  UiTransform& node = kit::Node(&root, at);
  const float w = at.size.x, h = at.size.y;
  kit::Tile(node, {"H", {0.5f, 0.5f}, {0, 0}, {w, thickness}}, Hex(colour, 0.9f));
  kit::Tile(node, {"V", {0.5f, 0.5f}, {0, 0}, {thickness, h}}, Hex(colour, 0.9f));
  return node;
}

void Build() {
  World();
  engine::Entity* rigEntity = engine::Entity::Create("SniperRig");
  // Inactive until the end of Build, so the rig's components do not run before their fields are
  // set.
  rigEntity->SetActive(false);
  rigEntity->transform().SetPosition(Vector3(0, kEye, 0));
  auto* sniper = rigEntity->Add<Sniper>();
  sniper->bulletSpeed = 60;
  sniper->bulletTime = 0.2f;
  sniper->viewRangeProportion = 0.004f;
  sniper->smoothTime = 0.3f;
  auto* main = models::Holder(rigEntity, "Main Camera")->Add<engine::Camera>();
  main->SetMain(true);
  main->clearWithSkybox = false;
  main->backgroundColor = Hex(0x9AD4F5);
  // The scope's own view: zoomed by the double scope, not drawn over the main view.
  auto* scope = models::Holder(rigEntity, "ScopeCamera")->Add<engine::Camera>();
  scope->SetEnabled(false);

  engine::Entity* gunRoot = models::Holder(rigEntity, "GunRoot");
  auto* behaviour = gunRoot->Add<GunBehaviour>();
  gunRoot->Add<engine::AudioSource>();
  for (size_t i = 0; i < SniperGunNames().size(); ++i)
    if (engine::Entity* t = engine::Templates::Get(std::string(kSniperGunFolder) + "/" + SniperGunNames()[i]))
      engine::Clone(*t, &gunRoot->transform())->SetActive(i == 0);
  // Sits on the same entity the guns were cloned under, whose children the desk's number keys
  // count. Any other child added to GunRoot would take a number key too.
  gunRoot->Add<GunsManager>();
  behaviour->mainCamera = main;
  behaviour->scopeCamera = scope;
  behaviour->bullets = Bullets(rigEntity, sniper);

  UiTransform& canvas = kit::ScreenCanvas(Tag::Canvas, 0, 0.5f, true);
  const kit::Layout& layout = kit::Layout::Of("Sniper");
  UiTransform& panel = kit::Stretch(&canvas, "TouchPanel");
  // A clear fill draws nothing but gives the panel a surface that presses can land on.
  kit::Fill(panel, engine::Color::Clear());
  auto* trigger = panel.entity().Add<engine::ui::EventTrigger>();
  // The callbacks hold references, not plain pointers, so a press that comes after the rig is gone
  // is dropped.
  engine::Ref<Sniper> self = sniper;
  engine::Ref<UiTransform> panelRef = &panel;
  trigger->SetCallback(engine::ui::EventTrigger::Event::Down, [self, panelRef](engine::ui::PointerData&) {
    if (Sniper* s = self.Get()) s->OnTouchPanelDown(panelRef.Get());
  });
  trigger->SetCallback(engine::ui::EventTrigger::Event::Up, [self, panelRef](engine::ui::PointerData&) {
    if (Sniper* s = self.Get()) s->OnTouchPanelUp(panelRef.Get());
  });
  UiTransform& sights = kit::Stretch(&canvas, "GunSight");
  // Moved to the bottom of the canvas, under the touch panel made before it, so the sights do not
  // take the presses meant for the panel.
  sights.SetAsFirstSibling();
  Overlay(sights, layout["IronSight"], palette::kGold, 10);
  Overlay(sights, layout["CrossSight"], palette::kRed, 4);
  Overlay(sights, layout["DoubleScope"], palette::kInk, 6);
  behaviour->gunSightUIRoot = &sights;

  auto* desk = engine::Entity::Create("SniperDesk")->Add<SniperDesk>();
  desk->rig = sniper;
  desk->targets = Targets();
  desk->board = &kit::Label(canvas, layout["SniperBoard"], 30);
  desk->timeline = &kit::Label(canvas, layout["SniperTimeline"], 22, Hex(palette::kWhite, 0.9f));
  kit::Label(canvas, layout["SniperKeys"], 30, Hex(palette::kWhite), kit::Key("Sniper_Keys"))
      .entity()
      .Add<WaitSomeTimeChangeSelfName>()
      ->time = kHintSeconds;
  UiTransform& list = kit::Tile(canvas, layout["GunList"], Hex(palette::kInk, 0.7f));
  // Rows step down by 90 from -60 (-60, -150, -240), which leaves 10 between labels 80 high. The
  // sight modes are read with the gun's index, so both lists must run in the same order and the
  // modes must be no shorter.
  for (size_t i = 0; i < SniperGunNames().size(); ++i)
    kit::Label(list, {SniperGunNames()[i], {0.5f, 1}, {0, -60 - 90 * static_cast<float>(i)}, {260, 80}}, 30,
               Hex(palette::kWhite), kit::Key("Sniper_" + SniperSightModes()[i]));
  desk->gunList = list.entity().Add<GunListAction>();
  // Closed at the start, so the first press of "l" opens it.
  list.entity().SetActive(false);
  // Must stay last: the guns, cameras, bullets and sights have to be wired up before the rig
  // starts.
  rigEntity->SetActive(true);
}
}  // namespace

// Build fetches the guns and the impact from the template registry, so they are registered before
// the scene can be loaded.
void Register() {
  RegisterSniperTemplates();
  engine::Scenes::Register(kScene, Build);
}

}  // namespace content::sniper_scene
