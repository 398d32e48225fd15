// The shooting screen's hit points and aiming: the player's cells, the target's bar with its lag
// bar, the damage step, the fire mark, the punch and flash of a hit target, the aim and scope.
#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

namespace {
// Turns a hit into what the player sees. HurtTarget takes the damage off the target, sets the top
// bar at once, lets LagRoutine draw the second bar after it, then fires the mark and the punch.
// TargetScale and BarrierScale both flash through FlashHit, which shares one property block
// between all flashes. Effects that can be hit again while running are killed or restarted from a
// known value, so repeated shots do not add up. InitHp brings back the bars that an emptied target
// leaves hidden.
constexpr float kBlinkAlpha = 0.05f;
constexpr float kBlinkHalfSeconds = 0.1f;
// Ten halves of 0.1 s last as long as the 1 s emptying of the cell. The number is even so that the
// blink ends on the alpha it started from.
constexpr int kBlinkHalves = 10;
constexpr float kCellEmptySeconds = 1.0f;
constexpr float kScopeSeconds = 1.0f;
constexpr float kBarrierPopScale = 1.2f;
constexpr float kBarrierSwellSeconds = 0.05f;
constexpr float kBarrierShrinkSeconds = 0.1f;
constexpr float kBarrierHoldSeconds = 0.5f;
constexpr float kBarrierSlowScale = 0.3f;
// The gap at which the lag bar jumps to the top bar; closing a share of the gap each frame would
// never quite reach it.
constexpr float kLagCatchUp = 0.025f;
constexpr float kFireFadeSeconds = 0.3f;
constexpr float kFlashSeconds = 0.09f;
constexpr float kFlashMetallic = -0.2f;
constexpr float kPunchScale = 1.1f;
constexpr float kPunchUpSeconds = 0.05f;
constexpr float kPunchDownSeconds = 0.1f;
constexpr const char* kMetallic = "_Metallic";
constexpr const char* kColor = "_Color";

bool NormalLevel() {
  const GameManager* manager = GameManager::instance.Get();
  return !manager || manager->LevelType == GamEnum::eLevelType::Normal;
}

constexpr float kHpTrailTime = 0.3f;

void SetAlpha(engine::ui::Graphic& g, float alpha) {
  engine::Color c = g.color();
  c.a = alpha;
  g.SetColor(c);
}
}  // namespace

// ---- Player hit points ----

void ShootingUI::SetPlayerHpBar(float ratio) {
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  if (engine::ui::Image* bar = _PlayerHp.Get()) bar->SetFillAmount(ratio);
  engine::ui::Image* red = _PlayerHpRed.Get();
  if (!red) return;
  // The old slide is dropped, and the new one starts from the trail's present fill, so a quick
  // second loss carries on without a jump.
  _PlayerHpSeq.Kill();
  engine::Ref<engine::ui::Image> trail(red);
  _PlayerHpSeq = engine::tween::To(
      red, [trail] { return trail ? trail->fillAmount() : 0.0f; },
      [trail](const float& v) {
        if (trail) trail->SetFillAmount(v);
      },
      ratio, kHpTrailTime);
}

// Two uses: with isInit it lays out `value` full cells; otherwise `value` is what remains after a
// loss, and the cell at that index is emptied. Going from 3 to 2 empties cells[2], the third
// heart.
void ShootingUI::SetPlayerHp(int value, bool isInit) {
  engine::Transform* grid = _PlayerHpGrid.Get();
  if (!grid) return;
  // A player who starts with a single hit point gets no row of hearts, and neither do levels other
  // than normal ones.
  if (!NormalLevel() || (isInit && value <= 1)) {
    grid->entity().SetActive(false);
    return;
  }
  const Player* player = Player::_instance.Get();
  if (!player || player->_MaxPlayerHp() < 2) return;
  grid->entity().SetActive(true);
  if (isInit) {
    // Blinks still running would go on fading and emptying the cells refilled below.
    for (engine::Tween& seq : seqList) seq.Kill();
    seqList.clear();
    Help::FillGrid(grid, value, [](engine::Entity*, int, int, bool, const std::any&) {});
    for (engine::Transform* cell : grid->children()) {
      auto* grey = cell->entity().Get<engine::ui::Image>();
      engine::Transform* fill = cell->GetChild(0);
      auto* red = fill ? fill->entity().Get<engine::ui::Image>() : nullptr;
      // Alpha and fill are set back by hand, because a blink killed halfway can leave a cell
      // nearly clear and partly empty.
      if (grey) SetAlpha(*grey, 1);
      if (red) {
        SetAlpha(*red, 1);
        red->SetFillAmount(1);
      }
    }
    return;
  }
  std::vector<engine::Transform*> cells;
  // Inactive children are skipped, so an index counts visible hearts.
  for (engine::Transform* c : grid->children())
    if (c->entity().activeSelf()) cells.push_back(c);
  // A value at or above the number of hearts has no cell to empty, and a negative one is past the
  // last; both are ignored.
  if (value < 0 || value >= static_cast<int>(cells.size())) return;
  engine::Transform* cell = cells[static_cast<size_t>(value)];
  auto* grey = cell->entity().Get<engine::ui::Image>();
  engine::Transform* fill = cell->GetChild(0);
  auto* red = fill ? fill->entity().Get<engine::ui::Image>() : nullptr;
  if (!red || !grey) return;
  engine::Sequence seq = engine::tween::NewSequence(this);
  // Red and grey blink together while the red fill drains, so after 1 s the grey heart remains at
  // its starting alpha.
  seq.Append(
      engine::tween::GraphicFade(*red, kBlinkAlpha, kBlinkHalfSeconds).Loop(kBlinkHalves, engine::LoopType::Yoyo));
  seq.Join(
      engine::tween::GraphicFade(*grey, kBlinkAlpha, kBlinkHalfSeconds).Loop(kBlinkHalves, engine::LoopType::Yoyo));
  seq.Join(engine::tween::FillAmount(*red, 0, kCellEmptySeconds));
  seqList.push_back(seq);
}

// ---- Target bar ----

void ShootingUI::InitHp() {
  // The lag routine has to stop before the refill, or it would go on writing to the second bar and
  // hide it when done.
  if (lag_) StopRoutine(lag_);
  lag_ = {};
  for (engine::ui::Slider* bar : {_TopHp.Get(), _MidHp.Get()})
    if (bar) {
      bar->entity().SetActive(true);
      bar->SetValue(1);
    }
}

// `val` is a wish: the bar appears if the trial-gun offer is not up, the level is normal and the
// current wave has a target to shoot. False hides it in any case.
void ShootingUI::ShowTargetHp(bool val) {
  if (!_TargetHpBG) return;
  bool show = val && !isBlocked && NormalLevel();
  if (show) {
    const WaveMananger* registry = WaveMananger::Get();
    const LevelBasic* wave = registry ? registry->GetCurentLevelBasic(0) : nullptr;
    show = wave && wave->ShootTarget;
  }
  _TargetHpBG->SetActive(show);
}

void ShootingUI::HurtTarget(float damage, BossTarget* target) {
  if (!target) return;
  // A bomb is left out because Bomb shows its own number.
  if (!target->isBomb) ShowHud(damage);
  const float left = target->LostBlood(damage);
  engine::ui::Slider* top = _TopHp.Get();
  if (top) {
    // LostBlood's result is used as the bar's new value, so a target at half strength gives 0.5 on
    // a bar that InitHp filled to 1.
    top->SetValue(left);
    if (top->value() <= 0) top->entity().SetActive(false);
  }
  engine::ui::Slider* mid = _MidHp.Get();
  if (mid && top && mid->value() > top->value()) {
    // One lag routine at a time: two would each take their step in a frame and close the gap too
    // fast.
    if (lag_) StopRoutine(lag_);
    lag_ = StartRoutine("Lag", LagRoutine());
  }
  ShowFireAim();
  TargetScale(target);
}

// Each frame closes _lerpValue of the gap. At 0.1 a gap of 0.5 becomes 0.45, then 0.405, and after
// 29 frames it is under 0.025 and the bar snaps. The top bar is read anew each frame, so the
// routine follows further hits. The pace depends on the frame rate.
engine::Routine ShootingUI::LagRoutine() {
  while (_MidHp && _TopHp && _MidHp->value() > _TopHp->value() + kLagCatchUp) {
    _MidHp->SetValue(_MidHp->value() + (_TopHp->value() - _MidHp->value()) * _lerpValue);
    co_await engine::Wait::NextFrame{};
  }
  if (_MidHp && _TopHp) {
    _MidHp->SetValue(_TopHp->value());
    _MidHp->entity().SetActive(false);
  }
  // Clears the handle so that LagRunning reports false once the bar has caught up.
  lag_ = {};
}

// ---- Fire mark, punch and flash ----

void ShootingUI::ShowFireAim() {
  engine::ui::Image* fire = _ImageFire.Get();
  if (!fire) return;
  // The fade of the previous shot would otherwise pull down the alpha that is set to full on the
  // next line.
  _FireTween.Kill();
  fire->SetColor(engine::Color::White());
  _FireTween = engine::tween::GraphicFade(*fire, 0, kFireFadeSeconds);
}

void ShootingUI::FlashHit(engine::MeshRenderer& renderer, bool boss) {
  // The block is shared, so a white _Color left by a boss's flash would otherwise reach the next
  // ordinary target.
  MatPropBlock.Clear();
  MatPropBlock.SetFloat(kMetallic, kFlashMetallic);
  if (boss) MatPropBlock.SetColor(kColor, engine::Color::White());
  renderer.SetPropertyBlock(MatPropBlock);
  engine::Ref<engine::MeshRenderer> flashed(&renderer);
  StartRoutine([this, flashed, boss]() -> engine::Routine {
    co_await engine::Wait::Seconds(kFlashSeconds);
    engine::MeshRenderer* r = flashed.Get();
    if (!r) co_return;
    // Other flashes may have written the block during the wait, so it is filled from scratch. The
    // values put back are fixed ones, not those the renderer had before.
    MatPropBlock.Clear();
    MatPropBlock.SetFloat(kMetallic, 0);
    if (boss) MatPropBlock.SetColor(kColor, engine::Color(0.8f, 0.8f, 0.8f, 1));
    r->SetPropertyBlock(MatPropBlock);
  });
}

void ShootingUI::TargetScale(BossTarget* target) {
  // Comes before the null check, so a call without a target still ends the running punch.
  scaleSeq.Kill();
  engine::MeshRenderer* renderer = target ? target->RenderObj() : nullptr;
  if (!renderer) return;
  FlashHit(*renderer, target->isBoss);
  engine::Transform& body = renderer->transform();
  // Uses the target's stored scale, not its present one: a hit in mid-punch would otherwise take
  // 1.1 as the base and swell to 1.21.
  const engine::Vector3 s = target->originalScale;
  engine::Sequence seq = engine::tween::NewSequence(this);
  seq.Append(engine::tween::Scale(body, s * kPunchScale, kPunchUpSeconds).Ease(engine::Easing::Linear))
      .Append(engine::tween::Scale(body, s, kPunchDownSeconds).Ease(engine::Easing::Linear))
      .AppendCallback([this] { scaleSeq.Reset(); });
  seq.RealTime();
  scaleSeq = seq;
}

// ---- Aim and scope ----

void ShootingUI::ShowAim(bool val) {
  if (!_ImageAim) return;
  const Player* player = Player::_instance.Get();
  const bool sniper = player && player->GunUsing && player->GunUsing->curGunType == GamEnum::eGunType::Sniper;
  // A sniper gun has no aim mark. With no player or no gun in hand the mark follows `val` and the
  // offer alone.
  _ImageAim->SetActive(val && !sniper && !isBlocked);
}

void ShootingUI::ShowScope(bool val) {
  if (engine::Entity* scope = _ImageScope.Get()) scope->SetActive(val);
}

void ShootingUI::ScopeCountDown(bool isOn) {
  _ScopeCountDown.Kill();
  engine::ui::Image* ring = _ScopeAmount.Get();
  if (!ring) return;
  // Refilled on switching off as well, so the ring does not keep a half-run state.
  ring->SetFillAmount(1);
  ring->entity().SetActive(isOn);
  if (isOn) _ScopeCountDown = engine::tween::FillAmount(*ring, 0, kScopeSeconds).RealTime();
}

void ShootingUI::BarrierScale(engine::Entity* barrier) {
  if (!barrier) return;
  // Drops entries whose barrier is gone or whose pop has ended, so the search below finds running
  // pops.
  std::erase_if(_BarrierScaleQueue, [](const BarrierPop& p) { return !p.barrier || !p.pop.IsActive(); });
  auto running = std::find_if(_BarrierScaleQueue.begin(), _BarrierScaleQueue.end(),
                              [barrier](const BarrierPop& p) { return p.barrier.Get() == barrier; });
  engine::Transform& t = barrier->transform();
  engine::Vector3 reference = t.localScale();
  if (running != _BarrierScaleQueue.end()) {
    // The scale from before the first pop is taken over. Reading it in mid-pop would make each
    // quick hit start larger, 1.2 and then 1.44. It is copied out here because the erase below
    // ends the entry.
    reference = running->scale;
    t.SetLocalScale(reference);
    running->pop.Kill();
    _BarrierScaleQueue.erase(running);
  }
  // The barrier's own motion slows while it pops and a little after.
  TweenStateBasic* holder = barrier->GetInParents<TweenStateBasic>();
  // Slowed to 0.3 until the pop's last step sets it back to 1, 0.65 s later: swell, shrink and a
  // 0.5 s hold. A restarted pop slows it again and waits the full time anew.
  if (holder) holder->ScaleTween(kBarrierSlowScale);
  engine::Ref<TweenStateBasic> slowed(holder);
  engine::Ref<engine::Entity> popped(barrier);
  engine::Sequence pop = engine::tween::NewSequence(this);
  pop.Append(engine::tween::Scale(t, reference * kBarrierPopScale, kBarrierSwellSeconds).Ease(engine::Easing::Linear))
      .Append(engine::tween::Scale(t, reference, kBarrierShrinkSeconds).Ease(engine::Easing::Linear))
      .AppendInterval(kBarrierHoldSeconds)
      .AppendCallback([this, popped, slowed] {
        std::erase_if(_BarrierScaleQueue, [&popped](const BarrierPop& p) { return p.barrier.Get() == popped.Get(); });
        if (TweenStateBasic* h = slowed.Get()) h->ScaleTween(1);
      });
  // Passed as no boss, so the flash leaves _Color out of the block.
  if (auto* renderer = barrier->Get<engine::MeshRenderer>()) FlashHit(*renderer, false);
  _BarrierScaleQueue.push_back({barrier, reference, pop});
}
