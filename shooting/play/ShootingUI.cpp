#include "shooting/play/ShootingUI.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

namespace {
constexpr float kBlinkAlpha = 0.05f;
constexpr float kBlinkHalfSeconds = 0.1f;
constexpr int kBlinkHalves = 10;
constexpr float kCellEmptySeconds = 1.0f;
constexpr float kScopeSeconds = 1.0f;
constexpr float kBarrierPopScale = 1.2f;
constexpr float kBarrierSwellSeconds = 0.05f;
constexpr float kBarrierShrinkSeconds = 0.1f;

bool NormalLevel() {
  const GameManager* manager = GameManager::instance.Get();
  return !manager || manager->LevelType == GamEnum::eLevelType::Normal;
}

void SetAlpha(engine::ui::Graphic& g, float alpha) {
  engine::Color c = g.color();
  c.a = alpha;
  g.SetColor(c);
}
}  // namespace

ShootingUI::ShootingUI(const ShootingUI& other)
    : UIbBasicHelp(other),
      _PlayerHpGrid(other._PlayerHpGrid),
      PlayerBloodImage(other.PlayerBloodImage),
      _TargetHpBG(other._TargetHpBG),
      _TopHp(other._TopHp),
      _MidHp(other._MidHp),
      _ImageAim(other._ImageAim),
      _ImageScope(other._ImageScope),
      _ScopeAmount(other._ScopeAmount),
      isBlocked(other.isBlocked),
      canClickSkill(other.canClickSkill) {
  CopyFeverAndArena(other);
}

void ShootingUI::OPenPnael() {
  UIbBasicHelp::OPenPnael();
  FollowRuns(true);
  OpenArenaAndRallyStart();
}

void ShootingUI::ClosePanel() {
  UIbBasicHelp::ClosePanel();
  FollowRuns(false);
  StopAllRoutines();
}

void ShootingUI::OnFirstFrame() {
  Player* player = Player::_instance.Get();
  if (player) player->ShootUI = this;
  InitHp();
  ShowTargetHp(true);
  if (player) player->SetHp(true, 1);
  RememberBannerStart();
  ListenFeverAndArena(true);
}

void ShootingUI::OnDestroyed() {
  FollowRuns(false);
  ListenFeverAndArena(false);
}

void ShootingUI::FollowRuns(bool follow) {
  Player* player = Player::_instance.Get();
  if (!player || follow == following_) return;
  following_ = follow;
  EventCenter::SetListening(follow, EventTypeEnum::HurtTarget,
                            CallBack<float, BossTarget*>(this, &ShootingUI::HurtTarget));
  if (follow) {
    player->StartRunningEvent.Add(CallBack<>(this, &ShootingUI::HideElementsForRunNext));
    player->StopRunningEvent.Add(CallBack<>(this, &ShootingUI::UnhideElementsForRunNext));
  } else {
    player->StartRunningEvent.Remove(CallBack<>(this, &ShootingUI::HideElementsForRunNext));
    player->StopRunningEvent.Remove(CallBack<>(this, &ShootingUI::UnhideElementsForRunNext));
  }
}

void ShootingUI::InitHp() {
  for (engine::ui::Slider* bar : {_TopHp.Get(), _MidHp.Get()})
    if (bar) {
      bar->entity().SetActive(true);
      bar->SetValue(1);
    }
}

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

void ShootingUI::SetPlayerHp(int value, bool isInit) {
  engine::Transform* grid = _PlayerHpGrid.Get();
  if (!grid) return;
  if (!NormalLevel() || (isInit && value <= 1)) {
    grid->entity().SetActive(false);
    return;
  }
  const Player* player = Player::_instance.Get();
  if (!player || player->_MaxPlayerHp() < 2) return;
  grid->entity().SetActive(true);
  if (isInit) {
    for (engine::Tween& seq : seqList) seq.Kill();
    seqList.clear();
    Help::FillGrid(grid, value, [](engine::Entity*, int, int, bool, const std::any&) {});
    for (engine::Transform* cell : grid->children()) {
      auto* grey = cell->entity().Get<engine::ui::Image>();
      engine::Transform* fill = cell->GetChild(0);
      auto* red = fill ? fill->entity().Get<engine::ui::Image>() : nullptr;
      if (grey) SetAlpha(*grey, 1);
      if (red) {
        SetAlpha(*red, 1);
        red->SetFillAmount(1);
      }
    }
    return;
  }
  std::vector<engine::Transform*> cells;
  for (engine::Transform* c : grid->children())
    if (c->entity().activeSelf()) cells.push_back(c);
  if (value < 0 || value >= static_cast<int>(cells.size())) return;
  engine::Transform* cell = cells[static_cast<size_t>(value)];
  auto* grey = cell->entity().Get<engine::ui::Image>();
  engine::Transform* fill = cell->GetChild(0);
  auto* red = fill ? fill->entity().Get<engine::ui::Image>() : nullptr;
  if (!red || !grey) return;
  engine::Sequence seq = engine::tween::NewSequence(this);
  seq.Append(
      engine::tween::GraphicFade(*red, kBlinkAlpha, kBlinkHalfSeconds).Loop(kBlinkHalves, engine::LoopType::Yoyo));
  seq.Join(
      engine::tween::GraphicFade(*grey, kBlinkAlpha, kBlinkHalfSeconds).Loop(kBlinkHalves, engine::LoopType::Yoyo));
  seq.Join(engine::tween::FillAmount(*red, 0, kCellEmptySeconds));
  seqList.push_back(seq);
}

void ShootingUI::ShowAim(bool val) {
  if (!_ImageAim) return;
  const Player* player = Player::_instance.Get();
  const bool sniper = player && player->GunUsing && player->GunUsing->curGunType == GamEnum::eGunType::Sniper;
  _ImageAim->SetActive(val && !sniper && !isBlocked);
}

void ShootingUI::HideElementsForRunNext() {
  canClickSkill = false;
  BannerBeforeLastWave();
}

void ShootingUI::UnhideElementsForRunNext() { canClickSkill = true; }

void ShootingUI::ShowScope(bool val) {
  if (engine::Entity* scope = _ImageScope.Get()) scope->SetActive(val);
}

void ShootingUI::ScopeCountDown(bool isOn) {
  _ScopeCountDown.Kill();
  engine::ui::Image* ring = _ScopeAmount.Get();
  if (!ring) return;
  ring->SetFillAmount(1);
  ring->entity().SetActive(isOn);
  if (isOn) _ScopeCountDown = engine::tween::FillAmount(*ring, 0, kScopeSeconds).RealTime();
}

void ShootingUI::BarrierScale(engine::Entity* barrier) {
  if (!barrier) return;
  std::erase_if(_BarrierScaleQueue, [](const BarrierPop& p) { return !p.barrier || !p.pop.IsActive(); });
  auto running = std::find_if(_BarrierScaleQueue.begin(), _BarrierScaleQueue.end(),
                              [barrier](const BarrierPop& p) { return p.barrier.Get() == barrier; });
  engine::Transform& t = barrier->transform();
  engine::Vector3 reference = t.localScale();
  if (running != _BarrierScaleQueue.end()) {
    reference = running->scale;
    t.SetLocalScale(reference);
    running->pop.Kill();
    _BarrierScaleQueue.erase(running);
  }
  engine::Sequence pop = engine::tween::NewSequence(this);
  pop.Append(engine::tween::Scale(t, reference * kBarrierPopScale, kBarrierSwellSeconds).Ease(engine::Easing::Linear))
      .Append(engine::tween::Scale(t, reference, kBarrierShrinkSeconds).Ease(engine::Easing::Linear));
  _BarrierScaleQueue.push_back({barrier, reference, pop});
}

void ShootingUI::HurtTarget(float damage, BossTarget* target) {
  if (!target) return;
  if (!target->isBomb) ShowHud(damage);
  const float left = target->LostBlood(damage);
  if (engine::ui::Slider* bar = _TopHp.Get()) bar->SetValue(left);
}
