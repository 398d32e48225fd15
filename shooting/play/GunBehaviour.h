#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/play/GunData.h"

// The sniper prototype's gun in the hand: the zoom of its sight mode, the shot, the reload and
// the run to the next position.
class GunBehaviour : public engine::Component {
 public:
  static constexpr float kNormalFieldOfView = 60.0f;
  static constexpr float kArrive = 0.1f;

  GunBehaviour() = default;
  GunBehaviour(const GunBehaviour&) = default;
  void OnFirstFrame() override;

  // The field of view of a 60-degree camera magnified `power` times.
  static float CamerField(float power);

  void SetGunBehaviour(engine::Entity* gun, const GunData& data);
  // Raises the sight, waits for the raise to report the scope up, then zooms.
  engine::Routine Aim();
  void CancelAim();
  void Fire();
  void Pull();
  engine::Routine RunNext(engine::Vector3 target);
  engine::Entity* GetBullet() const { return usedBullet.Get(); }

  engine::Ref<engine::Transform> gunSightUIRoot;
  float ironSightMultiplyPower = 1.5f;
  float crossSightMultiplyPower = 1;
  float doubleScopeMultiplyPower = 2;
  float runSpeed = 2;
  engine::Ref<engine::AudioSource> runAudio;
  bool isZoomed = false;
  engine::Ref<engine::Camera> mainCamera, scopeCamera;
  std::vector<engine::Ref<engine::Entity>> aimers;
  std::vector<engine::Ref<engine::Entity>> bullets;
  engine::Ref<engine::Entity> usedBullet;
  std::optional<GunData> gunData;
  engine::Ref<engine::Animator> gunAnimator;
  engine::Ref<engine::Camera> affectedCam;
  engine::Ref<engine::Entity> aimerUI;
  float finalFieldOfView = kNormalFieldOfView;
  std::vector<engine::Ref<engine::ParticleSystem>> fireParticle;
  engine::Ref<engine::AudioSource> fireAudio;

 private:
  void Trigger(const char* name);
  // Entry `i` of a list, or none (logged).
  static engine::Entity* Entry(const std::vector<engine::Ref<engine::Entity>>& list, size_t i, const char* what);
  void ShowAimer(bool on);
};
