/*
 * Holds the current gun's sight settings and plays its aim, shot, reload and run. SetGunBehaviour
 * comes first: it picks the camera, target field of view, overlay and bullet that the later calls
 * use. Aim then raises the sight, waits for isZoomed, which the gun's Ready event sets, and
 * narrows the chosen camera. Fire and CancelAim both undo the zoom and hide the overlay.
 */
#include "shooting/play/GunBehaviour.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

// 0.57735026 is the tangent of 30 degrees, half the normal field. Dividing it by the power gives
// 60 degrees for power 1 and about 32.2 for power 2.
float GunBehaviour::CamerField(float power) { return 2.0f * std::atan(0.57735026f / power) * 180.0f / 3.14159265f; }

void GunBehaviour::OnFirstFrame() {
  aimers.clear();
  if (engine::Transform* root = gunSightUIRoot.Get())
    for (engine::Transform* child : root->children()) {
      // The list keeps the order of the root's children, and the sight modes pick their overlay by
      // that index, so reordering the children changes which overlay a mode shows.
      aimers.emplace_back(&child->entity());
      child->entity().SetActive(false);
    }
  else
    engine::Log::Error("GunBehaviour: no sight overlays");
}

engine::Entity* GunBehaviour::Entry(const std::vector<engine::Ref<engine::Entity>>& list, size_t i, const char* what) {
  engine::Entity* e = i < list.size() ? list[i].Get() : nullptr;
  if (!e) engine::Log::Error(std::string("GunBehaviour: no ") + what + " " + std::to_string(i));
  return e;
}

void GunBehaviour::SetGunBehaviour(engine::Entity* gun, const GunData& data) {
  gunData = data;
  if (!gun) {
    engine::Log::Error("GunBehaviour: no gun to hold");
    return;
  }
  gunAnimator = gun->GetInChildren<engine::Animator>(true);
  fireParticle.clear();
  for (engine::ParticleSystem* ps : gun->GetAllInChildren<engine::ParticleSystem>(true)) fireParticle.emplace_back(ps);
  fireAudio = gun->GetInChildren<engine::AudioSource>(true);
  if (engine::AudioSource* audio = fireAudio.Get()) audio->SetClip(data.fireSound);
  struct Mode {
    const char* name;
    bool scope;
    float power;
    float share;
    int aimer, bullet;
  };
  // With the default powers DoubleScope gives 0.5 × 32.2, about 16.1 degrees, on the scope camera,
  // with overlay 2 and bullet 1. IronSight gives about 42.1 degrees on the main camera.
  const Mode modes[] = {{"IronSight", false, ironSightMultiplyPower, 1, 0, 0},
                        {"CrossSight", false, crossSightMultiplyPower, 1, 1, 0},
                        {"DoubleScope", true, doubleScopeMultiplyPower, 0.5f, 2, 1},
                        {"ShotGun", false, crossSightMultiplyPower, 1, 1, 2}};
  for (const Mode& m : modes) {
    if (data.gunSightMode != m.name) continue;
    affectedCam = m.scope ? scopeCamera : mainCamera;
    finalFieldOfView = m.share * CamerField(m.power);
    aimerUI = Entry(aimers, static_cast<size_t>(m.aimer), "sight overlay");
    usedBullet = Entry(bullets, static_cast<size_t>(m.bullet), "bullet");
    return;
  }
  // A mode name that matches no row zooms the main camera as the iron sight does.
  affectedCam = mainCamera;
  finalFieldOfView = CamerField(ironSightMultiplyPower);
}

void GunBehaviour::Trigger(const char* name) {
  if (engine::Animator* anim = gunAnimator.Get()) anim->SetTrigger(name);
}

void GunBehaviour::ShowAimer(bool on) {
  if (engine::Entity* aimer = aimerUI.Get()) aimer->SetActive(on);
}

engine::Routine GunBehaviour::Aim() {
  Trigger("GunSight");
  if (!gunAnimator) {
    engine::Log::Error("GunBehaviour: no gun animator to raise the sight; zooming at once");
    // With no animator no raise is played that could report the scope up, and the wait below would
    // not end by itself.
    isZoomed = true;
  }
  while (!isZoomed) co_await engine::Wait::NextFrame();
  engine::Camera* cam = affectedCam.Get();
  if (!cam) {
    engine::Log::Error("GunBehaviour: no camera to zoom");
    isZoomed = false;
    co_return;
  }
  // Twice the difference per second closes the zoom in about half a second whatever its size: from
  // 60 to 42.1 degrees the speed is 35.8 degrees per second.
  const float speed = (cam->fieldOfView - finalFieldOfView) * 2;
  while (cam->fieldOfView > finalFieldOfView) {
    cam->fieldOfView -= speed * engine::Time::delta();
    co_await engine::Wait::NextFrame();
    // The camera may be gone after a frame's wait, so it is looked up again before the loop reads
    // it.
    if (!(cam = affectedCam.Get())) co_return;
  }
  // The last step can overshoot by part of a frame; this sets the exact field.
  cam->fieldOfView = finalFieldOfView;
  ShowAimer(true);
  // Cleared so that the next Aim waits for its own raise.
  isZoomed = false;
}

void GunBehaviour::CancelAim() {
  Trigger("Cancel");
  if (engine::Camera* cam = affectedCam.Get()) cam->fieldOfView = kNormalFieldOfView;
  ShowAimer(false);
}

void GunBehaviour::Fire() {
  Trigger("Fire");
  if (engine::Camera* cam = affectedCam.Get()) cam->fieldOfView = kNormalFieldOfView;
  ShowAimer(false);
  for (const auto& ps : fireParticle)
    if (engine::ParticleSystem* p = ps.Get()) p->Play(true);
  if (engine::AudioSource* audio = fireAudio.Get()) audio->Play();
}

void GunBehaviour::Pull() { Trigger("Pull"); }

engine::Routine GunBehaviour::RunNext(engine::Vector3 target) {
  if (engine::Animator* anim = gunAnimator.Get()) anim->SetBool("Run", true);
  if (engine::AudioSource* audio = runAudio.Get()) audio->Play();
  engine::Transform* parent = transform().parent();
  if (!parent) {
    engine::Log::Error("GunBehaviour: the gun root has no parent to move");
    co_return;
  }
  while (glm::distance(transform().position(), target) > kArrive) {
    parent->SetPosition(engine::math::MoveTowards(transform().position(), target, runSpeed * engine::Time::delta()));
    co_await engine::Wait::NextFrame();
  }
  // The loop stops up to kArrive short of the target; this closes the gap.
  parent->SetPosition(target);
  if (engine::Animator* anim = gunAnimator.Get()) anim->SetBool("Run", false);
  if (engine::AudioSource* audio = runAudio.Get()) audio->Stop();
}
