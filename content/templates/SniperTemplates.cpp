/*
 * Registers what the sniper scenes build their weapons from: one animator controller shared by the
 * guns, a bullet mark, a shell, a template per gun, and the collection listing the guns with their
 * sight modes. The controller moves a gun's child "Body", which BuildGun creates, so clips and
 * model depend on the same name and rest position. Names and sight modes are two lists matched by
 * index, and that index also picks the stock's colour and whether a scope is fitted.
 */
#include "content/templates/SniperTemplates.h"

#include <memory>

#include "content/art/Palette.h"
#include "content/models/ModelKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "shooting/play/Gun.h"
#include "shooting/play/GunsCollection.h"
#include "shooting/play/ImpactScript.h"

namespace content {

namespace {
using engine::ClipProperty;
using engine::Vector3;

// The clips find the part to move by this name and BuildGun names the holder with it. If the two
// differed, the curves would have nothing to move.
constexpr const char* kBody = "Body";
constexpr float kRaiseSeconds = 0.25f;
constexpr float kRecoilSeconds = 0.15f;
constexpr float kReloadSeconds = 0.6f;
// How far in front of the eye the body is held.
constexpr float kReach = 0.7f;

// The body held low to the right at rest, centred under the eye when raised.
std::shared_ptr<engine::AnimationClip> Pose(const char* name, float from, float to, float seconds) {
  // Equal ends hold the body still, as in Idle (0.28 to 0.28); different ends slide it sideways,
  // as in Raise (0.28 to 0).
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, false);
  clip->AddCurve(kBody, ClipProperty::PositionX, {{0, from}, {seconds, to}});
  return clip;
}

// A full shot runs Idle, Raise on "GunSight", Aimed after 0.25 s, Recoil on "Fire", then Idle
// again after 0.15 s. "Fire" has a transition from Aimed alone, so it starts no recoil from
// another state.
std::shared_ptr<engine::AnimatorController> GunController() {
  auto c = std::make_shared<engine::AnimatorController>("SniperGun");
  for (const char* trigger : {"GunSight", "Fire", "Cancel", "Pull"})
    c->AddParameter(trigger, engine::ParameterType::Trigger);
  c->AddParameter("Run", engine::ParameterType::Bool);
  // The rest value must equal the x given to the body in BuildGun, or the gun would jump when Idle
  // first plays.
  constexpr float kRest = 0.28f, kRaised = 0.0f;
  c->AddState("Idle").clip = Pose("Idle", kRest, kRest, 0.1f);
  auto raise = Pose("Raise", kRest, kRaised, kRaiseSeconds);
  // Placed at the clip's very end, when the body has reached the centre.
  raise->AddEvent(kRaiseSeconds, "Ready");
  c->AddState("Raise").clip = raise;
  c->AddState("Aimed").clip = Pose("Aimed", kRaised, kRaised, 0.1f);
  auto recoil = std::make_shared<engine::AnimationClip>("Recoil", kRecoilSeconds, false);
  // Kicks the body back from 0.7 to 0.62 in 0.05 s and lets it return by 0.15 s.
  recoil->AddCurve(kBody, ClipProperty::PositionZ, {{0, kReach}, {0.05f, kReach - 0.08f}, {kRecoilSeconds, kReach}});
  // Lowers the gun during the kick, so the clip ends in the Idle pose and the change of state
  // shows no jump.
  recoil->AddCurve(kBody, ClipProperty::PositionX, {{0, kRaised}, {kRecoilSeconds, kRest}});
  c->AddState("Recoil").clip = recoil;
  auto reload = std::make_shared<engine::AnimationClip>("Reload", kReloadSeconds, false);
  reload->AddCurve(kBody, ClipProperty::RotationZ, {{0, 0}, {0.3f, 25}, {kReloadSeconds, 0}});
  // Reload can start from any state, also with the gun raised at x = 0. Holding x at rest keeps
  // the tilt at the side and leads into Idle without a jump.
  reload->AddCurve(kBody, ClipProperty::PositionX, {{0, kRest}, {kReloadSeconds, kRest}});
  // The event times are plain seconds, not shares of the clip. Shortening kReloadSeconds below
  // 0.45 would leave "Load" beyond the end.
  reload->AddEvent(0.1f, "PullPlug");
  reload->AddEvent(0.2f, "ThrowShell");
  reload->AddEvent(0.45f, "Load");
  c->AddState("Reload").clip = reload;
  c->SetDefaultState("Idle");
  c->AddTransition("Idle", "Raise").If("GunSight");
  // An exit time of 1 means the whole clip has played, here 0.25 s.
  c->AddTransition("Raise", "Aimed").ExitTime(1.0f);
  c->AddTransition("Raise", "Idle").If("Cancel");
  c->AddTransition("Aimed", "Idle").If("Cancel");
  c->AddTransition("Aimed", "Recoil").If("Fire");
  c->AddTransition("Recoil", "Idle").ExitTime(1.0f);
  c->AddAnyStateTransition("Reload").If("Pull");
  c->AddTransition("Reload", "Idle").ExitTime(1.0f);
  return c;
}

// The index must be below the length of both lists, as neither lookup checks it.
engine::Entity* BuildGun(size_t index) {
  const std::string& name = SniperGunNames()[index];
  engine::Entity* gun = engine::Entity::Create(name);
  // Controller and shell are looked up by name when a gun is built, so both must be registered by
  // then.
  gun->Add<engine::Animator>()->SetController(engine::AnimatorControllerRegistry::Get(kSniperGunController));
  gun->Add<engine::AudioSource>();
  gun->Add<Gun>()->shell = engine::Templates::Get(kSniperShell);
  engine::Entity* body = models::Holder(gun, kBody, Vector3(0.28f, -0.28f, kReach));
  // The remainder keeps the lookup inside the four colours; a fifth gun would take the first
  // colour again.
  const unsigned colours[] = {0x5A4632, 0x3A4A5A, 0x2E3338, 0x6B4A2A};
  models::Part(body, "Stock", models::Shape::Cube, Hex(colours[index % 4]), Vector3(0, 0, -0.15f),
               Vector3(0.09f, 0.12f, 0.45f));
  models::Part(body, "Barrel", models::Shape::Cylinder, Hex(0x22262B), Vector3(0, 0.02f, 0.35f),
               Vector3(0.035f, 0.3f, 0.035f), Vector3(90, 0, 0));
  if (SniperSightModes()[index] == "DoubleScope")
    models::Part(body, "Scope", models::Shape::Cylinder, Hex(0x111417), Vector3(0, 0.1f, -0.02f),
                 Vector3(0.06f, 0.16f, 0.06f), Vector3(90, 0, 0));
  // A child of the body, so the flash follows the gun through raising, recoil and reload.
  engine::Entity* flash = models::Holder(body, "Muzzle", Vector3(0, 0.02f, 0.66f));
  auto* ps = flash->Add<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  ps->duration = 0.1f;
  ps->startLifetime = engine::FloatRange(0.05f, 0.1f);
  ps->startSpeed = engine::FloatRange(1.0f, 2.0f);
  ps->startSize = engine::FloatRange(0.05f, 0.1f);
  ps->startColor = Hex(palette::kGold);
  // No steady stream: each play gives just the burst of 12 particles at time 0.
  ps->rateOverTime = 0;
  ps->bursts.push_back({0.0f, 12});
  flash->Add<engine::ParticleRenderer>()->SetSharedMaterial(models::FlatMaterial(Hex(palette::kGold)));
  return gun;
}
}  // namespace

const std::vector<std::string>& SniperGunNames() {
  static const std::vector<std::string> names = {"Rifle", "Marksman", "Scoped", "Shotgun"};
  return names;
}

// Entry i belongs to entry i of SniperGunNames, so a gun added there needs its mode here, or the
// registration loop reads past the end.
const std::vector<std::string>& SniperSightModes() {
  static const std::vector<std::string> modes = {"IronSight", "CrossSight", "DoubleScope", "ShotGun"};
  return modes;
}

void RegisterSniperTemplates() {
  // Registered ahead of the guns, like the shell below, so that both exist whenever a gun is
  // built.
  engine::AnimatorControllerRegistry::Register(kSniperGunController, GunController());
  engine::Templates::Register(kSniperImpact, [] {
    engine::Entity* impact =
        models::Part(nullptr, "Impact", models::Shape::Sphere, Hex(0x1A1A1A), Vector3(0), Vector3(0.15f));
    impact->Add<engine::AudioSource>();
    impact->Add<ImpactScript>();
    return impact;
  });
  engine::Templates::Register(kSniperShell, [] {
    return models::Part(nullptr, "Shell", models::Shape::Cylinder, Hex(palette::kGold), Vector3(0),
                        Vector3(0.02f, 0.04f, 0.02f));
  });
  auto collection = std::make_shared<GunsCollection>();
  for (size_t i = 0; i < SniperGunNames().size(); ++i) {
    // The index is captured by value, because the builder outlives the loop variable.
    engine::Templates::Register(std::string(kSniperGunFolder) + "/" + SniperGunNames()[i], [i] { return BuildGun(i); });
    GunData row;
    row.name = SniperGunNames()[i];
    row.gunSightMode = SniperSightModes()[i];
    collection->allGuns.push_back(std::move(row));
  }
  // Handed over once the rows are complete, in the same order as the gun names.
  GunsCollection::Register(GunsCollection::kPath, collection);
}

}  // namespace content
