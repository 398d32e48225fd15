/*
 * Builds one animator state machine per gun level and registers it under the level's number.
 * Unlike a lazy maker, each controller is built during registration, so GunKindOf is consulted for
 * every level at that point. The gun kind affects just the length of the fire states.
 */
#include <memory>
#include <string>

#include "content/guns/GunAssets.h"
#include "engine/render/RenderAssets.h"

namespace content {

namespace {
// Idle, three fire animations (one trigger each, back to Idle when done) and a running loop.
std::shared_ptr<engine::AnimatorController> BuildController(int level) {
  auto controller = std::make_shared<engine::AnimatorController>(std::to_string(level));
  controller->AddParameter("Fire", engine::ParameterType::Trigger);
  controller->AddParameter("Fire1", engine::ParameterType::Trigger);
  controller->AddParameter("Fire2", engine::ParameterType::Trigger);
  controller->AddParameter("Run", engine::ParameterType::Bool);
  controller->AddState("Idle", 1.0f).loop = true;
  const GunKind kind = GunKindOf(level);
  const float fire = kind == GunKind::Submachine                        ? 0.08f
                     : kind == GunKind::Sniper || kind == GunKind::Shot ? 0.35f
                                                                        : 0.18f;
  // Each fire state shares its name with its trigger, so one string serves both. The transition
  // from any state lets a shot interrupt Run as well as Idle.
  for (const char* state : {"Fire", "Fire1", "Fire2"}) {
    controller->AddState(state, fire);
    controller->AddAnyStateTransition(state).If(state);
    // An exit time of 1 plays the shot to its end. A gun still running then passes through Idle,
    // whose "Run" condition takes it back to the loop.
    controller->AddTransition(state, "Idle").ExitTime(1.0f);
  }
  controller->AddState("Run", 0.6f).loop = true;
  controller->AddTransition("Idle", "Run").If("Run");
  controller->AddTransition("Run", "Idle").IfNot("Run");
  controller->SetDefaultState("Idle");
  return controller;
}
}  // namespace

void RegisterGunControllers() {
  for (int level = 1; level <= kGunCount; ++level)
    engine::AnimatorControllerRegistry::Register(std::string(kGunsControllersFolder) + "/" + std::to_string(level),
                                                 BuildController(level));
}

}  // namespace content
