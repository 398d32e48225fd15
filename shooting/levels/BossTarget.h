#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/AudioType.h"

class LevelBasic;

// The hit points on every shootable target: normal and rally targets, a boss, the arena's ring
// targets and bombs. Damage arrives only through LostBlood; when the hit points are gone the
// death of the level type runs: break into pieces, let the player run on, open the next wave
// or end the level. A normal kill through a "Double" area slows the game for one real second.
// An arena bomb nobody shoots vanishes by itself DestroyTime seconds after it is shown.
class BossTarget : public engine::Component {
 public:
  static constexpr const char* kDieEffName = "BOSS发光";
  static constexpr const char* kFinalBullet = "FinalBullet";
  static constexpr float kSlowMotionScale = 0.1f;
  static constexpr float kSlowMotionSeconds = 1.0f;
  static constexpr float kRunDelaySeconds = 0.7f;
  static constexpr float kZoomFov = 30, kZoomSeconds = 0.7f, kZoomHoldSeconds = 0.3f;
  static constexpr float kNormalFov = 60, kZoomBackSeconds = 0.1f;

  engine::Ref<engine::Transform> _DieEff;
  // The wave object carrying the target; its line is the target's.
  engine::Ref<LevelBasic> ParentLevelBasic;
  bool isBoss = false;
  float maxBlood = 0;
  float Blood = 0;
  // Set when a normal-level target has died (and, once per target, a rally one); cleared by Init.
  bool isDie = false;
  bool isBomb = false;
  float DestroyTime = 0;
  engine::Ref<engine::Entity> FinalBullet;
  engine::Ref<engine::MeshRenderer> render;
  engine::RoutineHandle _AutoDestroy;
  engine::Vector3 originalScale{1, 1, 1};
  std::vector<AudioType> _DieAudio;
  engine::Color _OriSkyColor;

  BossTarget() = default;
  // Authored state only: no timer, slow motion or death in progress.
  BossTarget(const BossTarget& other);

  engine::MeshRenderer* RenderObj() const { return render.Get(); }
  // Also keeps the renderer's local scale, which the hit punch returns to.
  void SetRenderObj(engine::MeshRenderer* renderer);

  // Hit points of a shooting level: L x max(1, 2 - 0.02 L) in single precision, truncated.
  static int LevelHitPoints(int shootingLevel);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Placed by a loader: alive, with the hit points of the saved level (1 stays 1).
  void Init(bool isboss, int hp);
  // A hit; the fraction of hit points left (0 once dead).
  float LostBlood(float lostValue);
  void Die();
  // Game time at 0.1 for `t` seconds of real time, with a camera zoom.
  engine::RoutineHandle SlowDown(float t);
  // The boss's fever: the game at a fifth for FeverTimeLength real seconds, the sky half dark,
  // the ambient black, the view zoomed to 45 and the boss's barrier broken; then the finale
  // (OutFeverTime) and the level's end or its next wave.
  void EnterFeverTime();
  // The swell to 1.3 and the fading shake, one second each, on game time.
  void PlayBossDieAnimation();
  // True from the fever's start until its finale gives the game its speed back.
  bool InFever() const { return fevering_; }

  int Line() const;

 private:
  engine::Routine NormalDeath();
  engine::Routine RallyDeath();
  void ArenaDeath();
  engine::Routine AutoDestroy();
  engine::Routine SlowMotion(float t);
  engine::Routine OutFeverTime();
  void BreakSelf();
  // Next wave or, after the last, the win; then the player's run 0.7 s of game time later.
  engine::Routine GoOnAfterKill(int line);

  // What the fever changed, put back when the boss goes away mid-fever (the scene is left).
  void RestoreAfterFever();
  static constexpr float kFeverScale = 0.2f, kFeverFov = 45, kFeverFadeSeconds = 0.5f;
  static constexpr float kFeverSkyDim = 0.5f, kFeverGunVolume = 0.5f;
  static constexpr float kSwellScale = 1.3f, kSwellSeconds = 1, kFinaleStepSeconds = 0.5f;
  static constexpr float kFinaleEndSeconds = 1.5f;
  static constexpr int kFeverGuideLastLevel = 2;

  bool slowing_ = false;
  bool fevering_ = false;
  engine::Color feverAmbient_;
  bool feverSky_ = false;
};
