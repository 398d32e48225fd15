/*
 * Plays the flight of the pending coin and diamond rewards and turns each pending amount into real
 * currency. Entering starts Fly, which copies the effect and amount text of each waiting currency
 * and leaves the rest to waitToFly; that sends the icons off, lets the text follow and calls
 * Credit on landing. The pending amounts live in ComposeGameController, and Credit takes whatever
 * is there at that moment. Losing focus, quitting and destruction credit them too, so a landing
 * may find zero and then adds nothing.
 */
#include "panels/RewardPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveManagerCom.h"
#include "merge/ComposeGameController.h"

namespace {
constexpr float kSpread = 0.1f;     // before the icons appear
constexpr float kHover = 0.3f;      // icons shown, before they fly
constexpr float kFlight = 0.5f;     // one icon's flight, and the amount text's
constexpr float kNextIcon = 0.06f;  // between two icons
constexpr float kEffectLife = 2.0f;

void Show(engine::Entity* e, bool on) {
  if (e) e->SetActive(on);
}

// A wait to a moment counted from a flight's start: the frames' overshoot never adds up over the
// flight's many steps.
engine::Wait::Seconds Until(double start, double offset) {
  // A moment already past gives a zero wait, not a negative one. With start 10.0 and a step due at
  // 0.40, waking at 10.43 makes the next step, due at 0.46, wait only 0.03 s.
  return engine::Wait::Seconds(static_cast<float>(std::max(0.0, start + offset - engine::Time::time())));
}

void DestroyCopy(engine::Ref<engine::Entity>& copy) {
  if (engine::Entity* e = copy.Get()) engine::Destroy(e);
  copy = engine::Ref<engine::Entity>();
}
}  // namespace

RewardPanel::RewardPanel(const RewardPanel& other)
    : PanelBase(other),
      Coins(other.Coins),
      Diamond(other.Diamond),
      count_Coin(other.count_Coin),
      count_Diamond(other.count_Diamond),
      particle(other.particle),
      CoinEffect(other.CoinEffect),
      DiamondEffect(other.DiamondEffect),
      Pos(other.Pos),
      dotFive(other.dotFive) {}

void RewardPanel::OnFirstFrame() {
  Show(particle.Get(), false);
  Show(CoinEffect.Get(), false);
  Show(DiamondEffect.Get(), false);
}

void RewardPanel::OnDestroyed() {
  // The scene is left during a flight: nothing pending is lost.
  Credit(true);
  Credit(false);
}

void RewardPanel::OnFocus(bool focused) {
  if (!focused) CreditAndSave();
}

void RewardPanel::OnQuit() { CreditAndSave(); }

void RewardPanel::CreditAndSave() {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller || (controller->DiamondCount == 0 && controller->CoinCount == 0)) return;
  Credit(true);
  Credit(false);
  if (SaveManagerCom::Saving()) SaveManagerCom::Save();
}

void RewardPanel::OnEnter() {
  // The base's enter is not run: the panel opens at once and leaves the open-panel flag alone.
  engine::GameLog::Error("开启");
  transform().SetLocalScale({1, 1, 1});
  Show(particle.Get(), false);
  // An enter during a flight starts a second one if an amount is still pending. The first landing
  // takes the whole amount, and the second then credits only what was added in between.
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && (controller->CoinCount != 0 || controller->DiamondCount != 0))
    StartRoutine([this] { return Fly(); });
}

void RewardPanel::OnPause() { PanelBase::OnPause(); }

void RewardPanel::OnResume() { PanelBase::OnResume(); }

void RewardPanel::OnExit() {
  // Not the base's exit: the panel is neither scaled away nor hidden, so a flight goes on.
  engine::GameLog::Error("关闭");
  if (GameManager* gm = GameManager::instance.Get()) gm->OpenOtherPanel = false;
}

void RewardPanel::WaitToClose() {
  _WatiToClose = StartRoutine([this]() -> engine::Routine {
    // The wait compares names, not pointers, and holds its own copy of the name, so the check
    // itself never touches this panel.
    const std::string name = entity().name();
    co_await engine::Wait::Until([name] {
      PanelManager* panels = PanelManager::Instance();
      PanelBase* top = panels ? panels->GetPopPeek() : nullptr;
      return top && top->entity().name() == name;
    });
    if (PanelManager* panels = PanelManager::Instance()) panels->PopPanel();
    _WatiToClose = engine::RoutineHandle();
  });
}

engine::Entity* RewardPanel::CopyEffect(engine::Entity* effect) {
  if (!effect) return nullptr;
  engine::Entity* copy = engine::Clone(*effect, nullptr, false);
  if (!copy) return nullptr;
  copy->transform().SetLocalPosition({0, 0, 0});
  copy->SetActive(true);
  return copy;
}

engine::Entity* RewardPanel::CopyCount(engine::ui::Text* text, const std::string& shown) {
  if (!text) return nullptr;
  // Written before the clone is made, so that the clone already carries the amount. The original
  // stays in place for the next flight; the clone is the one that moves and fades.
  text->SetText(shown);
  engine::Entity* copy = engine::Clone(text->entity(), text->transform().parent(), false);
  if (copy) copy->SetActive(true);
  return copy;
}

engine::Routine RewardPanel::Fly() {
  const double start = engine::Time::time();
  DestroyCopy(tempParticle_Coin);
  DestroyCopy(tempParticle_Diamond);
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && controller->DiamondCount != 0) {
    tempParticle_Diamond = CopyEffect(DiamondEffect.Get());
    countObj_Diamond = CopyCount(count_Diamond.Get(), controller->DiamondCountStr);
    StartRoutine([this, start] { return waitToFly(true, start); });
  }
  co_await Until(start, kCoinDelay);
  // Asked again after the wait: the controller may be gone, or a focus loss may have credited the
  // coins meanwhile, and then no coin flight starts.
  controller = ComposeGameController::Instance();
  if (controller && controller->CoinCount != 0) {
    tempParticle_Coin = CopyEffect(CoinEffect.Get());
    countObj_Coin = CopyCount(count_Coin.Get(), controller->CoinCountStr);
    StartRoutine([this, start] { return waitToFly(false, start + kCoinDelay); });
  }
}

// Each wait is measured from `start`: the icons appear at 0.1 s, the first leaves at 0.4 s and the
// others follow 0.06 s apart. With ten icons the text leaves at 1.0 s and the currency lands at
// 1.5 s.
engine::Routine RewardPanel::waitToFly(bool isDiamond, double start) {
  co_await Until(start, kSpread);
  engine::Entity* icon = (isDiamond ? Diamond : Coins).Get();
  std::vector<engine::Ref<engine::Entity>>& pool = isDiamond ? FlyPool_Diamond : FlyPool_Coin;
  // This flight's own copies: a second flight of the same currency shares the pool.
  std::vector<engine::Ref<engine::Entity>> mine;
  if (icon) {
    const engine::Vector3 at = icon->transform().localPosition();
    for (int i = 0; i < kFlyCount; ++i) {
      engine::Entity* copy = engine::Clone(*icon, icon->transform().parent(), false);
      // A failed clone is skipped, so `mine` can hold fewer than ten icons, or none.
      if (!copy) continue;
      const float x = static_cast<float>(engine::Random::Range(-80, 80));
      const float y = static_cast<float>(engine::Random::Range(-50, 50));
      copy->transform().SetLocalScale({1, 1, 1});
      copy->transform().SetLocalPosition(at + engine::Vector3(x, y, 0));
      copy->SetActive(true);
      pool.emplace_back(copy);
      mine.emplace_back(copy);
    }
  }
  co_await Until(start, kSpread + kHover);
  ComposeGameController* controller = ComposeGameController::Instance();
  engine::Entity* target = controller ? (isDiamond ? controller->diamondImage : controller->coinsImage).Get() : nullptr;
  // Without a counter image the icons fly to the panel's own position, so the landing still
  // happens and credits.
  const engine::Vector3 goal = target ? target->transform().position() : transform().position();
  double at = kSpread + kHover;
  for (const engine::Ref<engine::Entity>& ref : mine) {
    if (engine::Entity* copy = ref.Get()) {
      engine::tween::Scale(copy->transform(), 0.0f, kFlight).Ease(engine::Easing::InQuad);
      engine::tween::Move(copy->transform(), goal, kFlight);
    }
    // The schedule moves on even when a copy has vanished, which keeps the other icons and the
    // text on time.
    at += kNextIcon;
    co_await Until(start, at);
  }
  // Without icons the currency still lands when ten would have flown.
  if (mine.empty()) co_await Until(start, kSpread + kHover + kFlyCount * kNextIcon);
  engine::Ref<engine::Entity>& countCopy = isDiamond ? countObj_Diamond : countObj_Coin;
  // The landing can run after the panel is destroyed, so it holds a Ref. Finding the panel gone it
  // does nothing, as OnDestroyed has credited the amount by then.
  engine::Ref<RewardPanel> self(this);
  auto land = [self, isDiamond, goal, mine] {
    RewardPanel* panel = self.Get();
    if (!panel) return;
    std::vector<engine::Ref<engine::Entity>>& shared = isDiamond ? panel->FlyPool_Diamond : panel->FlyPool_Coin;
    // Each Ref is taken by value because DestroyCopy empties its argument and the captured list is
    // const. The erase comes first, while the Ref still names the icon, and leaves another
    // flight's icons in the pool.
    for (engine::Ref<engine::Entity> copy : mine) {
      std::erase(shared, copy);
      DestroyCopy(copy);
    }
    if (ComposeGameController* c = ComposeGameController::Instance())
      if (engine::ParticleSystem* effect =
              c->CloneParToPlay(isDiamond ? "钻石" : "金币", (isDiamond ? c->DiamondParticle : c->CoinsParticle).Get(),
                                kEffectLife, goal))
        effect->Play();
    Credit(isDiamond);
  };
  engine::Entity* count = countCopy.Get();
  auto* text = count ? count->Get<engine::ui::Text>() : nullptr;
  if (!text) {
    // No amount text to follow the icons: the currency lands when it would have.
    co_await Until(start, kSpread + kHover + kFlyCount * kNextIcon + kFlight);
    land();
    co_return;
  }
  engine::tween::Move(count->transform(), goal, kFlight);
  engine::Ref<engine::ui::Text> label(text);
  // The flight keeps its own Ref to the text copy, because a second flight may put another copy in
  // the member before this one ends.
  engine::Ref<engine::Entity> spent(count);
  // Move and Fade last the same 0.5 s; the landing hangs on the end of the fade.
  engine::tween::Fade(
      text, [label] { return label ? label->color() : engine::Color::Clear(); },
      [label](const engine::Color& c) {
        if (label) label->SetColor(c);
      },
      0.0f, kFlight)
      .WhenDone([land, spent]() mutable {
        land();
        DestroyCopy(spent);
      });
}

// Moves one currency's whole pending amount into the account. It may be called repeatedly, since a
// second call finds zero; without a controller nothing changes.
void RewardPanel::Credit(bool isDiamond) {
  ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) return;
  if (isDiamond && controller->DiamondCount != 0) {
    const int amount = controller->DiamondCount;
    // Zeroed before the add, so anything AddDiamond triggers cannot credit the same amount again.
    controller->DiamondCount = 0;
    controller->AddDiamond(amount);
  } else if (!isDiamond && controller->CoinCount != 0) {
    const double amount = controller->CoinCount;
    controller->CoinCount = 0;
    controller->AddCoins(amount);
  }
}

void RewardPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("Coins", Coins);
  wiring.Need("Diamond", Diamond);
  wiring.Need("count_Coin", count_Coin);
  wiring.Need("count_Diamond", count_Diamond);
  wiring.Need("particle", particle);
  wiring.Need("CoinEffect", CoinEffect);
  wiring.Need("DiamondEffect", DiamondEffect);
}
