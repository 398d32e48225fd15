// The shooting screen's rally and arena starts, the arena clock and the arena's own effects.
#include <functional>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/AwredType.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/UIEventListener.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/LoseHpHud.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

namespace {
// Runs an arena or rally from its tip to its end. OpenArenaAndRallyStart shows the tip for the
// level type and binds its start button. A rally start goes straight to the player, while an arena
// start runs StartCountDownRoutine, which then launches ArenaClock. The clock ends the game by
// itself: it broadcasts GameOver, then stops the waves. The sixtieths of the running second live
// in GameManager's LeftSecond_Arena, which the clock's tween both reads and writes.
constexpr float kTickSeconds = 0.5f;
constexpr float kTickFrom = 0.9f, kTickTo = 1.3f, kTickPulse = 0.2f;
constexpr int kSubSeconds = 60;
// Whole seconds left at which the clock starts to beep: 9 down to 1 get the tick sound and 0 the
// closing one.
constexpr int kBeepFrom = 9;
const engine::Color kRedFlash(1, 0, 0, 0.5f);
constexpr float kRedIn = 0.1f, kRedHold = 0.1f, kRedOut = 0.1f;

// Null without a manager or its Config; callers then fall back to 0. The routines copy what they
// need before their first wait, so the pointer is not held across frames.
const Configuration* Config() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->Config ? &*manager->Config : nullptr;
}

// Without a manager the level counts as normal, so neither tip opens.
GamEnum::eLevelType LevelType() {
  const GameManager* manager = GameManager::instance.Get();
  return manager ? manager->LevelType : GamEnum::eLevelType::Normal;
}

void Play(AudioType sound) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(sound);
}

// A pointer-down relay on the button, the one it has if any; `id` keeps it bound once.
void BindPress(engine::Entity* button, int& id, std::function<void()> press) {
  // The id outlives a closing of the screen, so opening it again returns here and one press does
  // not start the run twice.
  if (!button || id != 0) return;
  id = UIEventListener::OnPress(button, std::move(press));
}
}  // namespace

// Sets the widgets both ways, on for a matching level type and off otherwise, so nothing stays
// visible from an earlier opening with another type.
void ShootingUI::OpenArenaAndRallyStart() {
  const GamEnum::eLevelType type = LevelType();
  const bool arena = type == GamEnum::eLevelType::Arena, rally = type == GamEnum::eLevelType::Rally;
  if (engine::Entity* tip = _ArenaTip.Get()) tip->SetActive(arena);
  if (engine::Entity* tip = _RallyTip.Get()) tip->SetActive(rally);
  if (engine::Entity* countDown = _CoutDownParent.Get()) countDown->SetActive(false);
  if (engine::ui::Text* clock = ArenaCountDownText.Get()) clock->entity().SetActive(arena);
  if (engine::ui::Text* total = _textTotalArenaTime.Get()) total->entity().SetActive(arena);
  // The press handlers keep a Ref and resolve it at the press, so they do nothing if the screen
  // can no longer be found.
  engine::Ref<ShootingUI> self = this;
  if (rally)
    BindPress(_btnStartRally.Get(), rallyStartId_, [self] {
      if (ShootingUI* s = self.Get()) s->StartRally();
    });
  if (!arena) return;
  BindPress(_btnStartArena.Get(), arenaStartId_, [self] {
    if (ShootingUI* s = self.Get()) s->StartArena();
  });
  // Cleared as the arena opens, so a best from an earlier run does not count for this one.
  if (GameManager* manager = GameManager::instance.Get()) manager->isArenaNewBest = false;
  const Configuration* config = Config();
  const std::string seconds = std::to_string(config ? config->ArenaTime : 0);
  // With an ArenaTime of 30 the clock first reads "30:0" and the total "30"; the running clock
  // goes on from "29:60".
  if (engine::ui::Text* clock = ArenaCountDownText.Get()) clock->SetText(seconds + ":0");
  if (engine::ui::Text* total = _textTotalArenaTime.Get()) total->SetText(seconds);
}

void ShootingUI::StartRally() {
  if (Player* player = Player::_instance.Get()) player->HandleInput(false);
  if (engine::Entity* tip = _RallyTip.Get()) tip->SetActive(false);
}

void ShootingUI::StartArena() {
  if (engine::Entity* tip = _ArenaTip.Get()) tip->SetActive(false);
  if (engine::Entity* countDown = _CoutDownParent.Get()) countDown->SetActive(true);
  // The count-down's end hides this text but not its parent, so a second start has to show it
  // again.
  if (engine::ui::Text* big = StartCountDown.Get()) big->entity().SetActive(true);
  StartRoutine("StartCountDown", StartCountDownRoutine());
}

// Counts half-second ticks, not seconds: a StartCountDownTime of 3 shows 3, 2, 1 in 1.5 s. At 0 it
// goes straight to the closing sound and the start.
engine::Routine ShootingUI::StartCountDownRoutine() {
  const Configuration* config = Config();
  const int ticks = config ? config->StartCountDownTime : 0;
  for (int i = 0; i < ticks; ++i) {
    Play(AudioType::countdown);
    if (engine::ui::Text* big = StartCountDown.Get()) {
      // The old pulse must go before the scale is set, or it would keep writing over the new one.
      // A pulse takes 0.4 s there and back, so it normally ends inside its 0.5 s tick.
      engine::tween::KillTweensOf(&big->transform());
      big->transform().SetLocalScale(engine::Vector3(kTickFrom, kTickFrom, kTickFrom));
      engine::tween::Scale(big->transform(), kTickTo, kTickPulse).Loop(2, engine::LoopType::Yoyo);
      big->SetText(std::to_string(ticks - i));
    }
    co_await engine::Wait::Seconds(kTickSeconds);
  }
  Play(AudioType::countdown_over);
  if (engine::ui::Text* big = StartCountDown.Get()) big->entity().SetActive(false);
  if (Player* player = Player::_instance.Get()) player->HandleInput(false);
  // Started last, so the count-down does not eat into the arena time.
  StartRoutine("ArenaClock", ArenaClock());
}

// Runs one turn for each second of ArenaTime. With 30, the first turn shows "29:60" down to "29:0"
// and the last "0:60" down to "0:0", after which the text becomes a plain "0". A total of 0 skips
// the loop and ends the game at once.
engine::Routine ShootingUI::ArenaClock() {
  const Configuration* config = Config();
  const int total = config ? config->ArenaTime : 0;
  for (int i = 1; i <= total; ++i) {
    const int s = total - i;
    const std::string whole = std::to_string(s) + ":";
    GameManager* manager = GameManager::instance.Get();
    // Must be set before the tween is made, because the tween's getter counts down from this
    // value.
    if (manager) manager->LeftSecond_Arena = kSubSeconds;
    if (engine::ui::Text* clock = ArenaCountDownText.Get()) clock->SetText(whole + std::to_string(kSubSeconds));
    engine::Ref<engine::ui::Text> clockRef = ArenaCountDownText;
    // The running second: its sixtieths from 59 down to 0.
    engine::Tween second = engine::tween::To(
        this,
        [] {
          // This read has a side effect: it lowers the field by one, so the 60 set above gives a
          // start value of 59. Without a manager the start is the same 59.
          GameManager* gm = GameManager::instance.Get();
          return gm ? --gm->LeftSecond_Arena : kSubSeconds - 1;
        },
        [clockRef, whole](const int& v) {
          // Field and text are written together, so code that reads LeftSecond_Arena sees the
          // number on screen.
          if (GameManager* gm = GameManager::instance.Get()) gm->LeftSecond_Arena = v;
          if (engine::ui::Text* clock = clockRef.Get()) clock->SetText(whole + std::to_string(v));
        },
        0, 1.0f);
    // An even pace is needed for the sixtieths to pass like a real clock's.
    second.Ease(engine::Easing::Linear);
    // The second is counted by the routine's own wait, so the clock does not drift by the frame a
    // tween's end takes to reach a routine; the tween is then at its end either way.
    co_await engine::Wait::Seconds(1);
    second.Complete();
    if (s <= kBeepFrom) Play(s <= 0 ? AudioType::countdown_over : AudioType::countdown);
  }
  if (engine::ui::Text* clock = ArenaCountDownText.Get()) clock->SetText("0");
  Player* player = Player::_instance.Get();
  if (player && player->GunUsing) player->GunUsing->OutShootState();
  const GameManager* manager = GameManager::instance.Get();
  // Without a manager the arena counts as not passed.
  EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, manager && manager->isArenaPassed());
  if (WaveMananger* registry = WaveMananger::Get()) registry->StopAllWave();
  // The player is looked up again instead of reusing the pointer from before the broadcast and the
  // wave stop.
  if ((player = Player::_instance.Get()))
    if (engine::Entity* effects = player->particleObjs.Get()) effects->SetActive(true);
}

// HurtTarget calls this for hits at every level type; the filter here keeps the numbers to the
// arena.
void ShootingUI::ShowHud(float value) {
  if (LevelType() != GamEnum::eLevelType::Arena || value == 0) return;
  if (LoseHpHud* hud = GetLoseHpHud()) hud->ShowHud(value, false);
}

void ShootingUI::Bomb() {
  if (engine::ui::Image* red = ImageRedScreen.Get()) {
    red->entity().SetActive(true);
    // The sequence below is tied to this image, so a second bomb within 0.3 s ends the first flash
    // here and the two do not fight over the colour.
    engine::tween::KillTweensOf(red);
    engine::Sequence seq = engine::tween::NewSequence(red);
    seq.Append(engine::tween::GraphicColor(*red, kRedFlash, kRedIn))
        .AppendInterval(kRedHold)
        .Append(engine::tween::GraphicColor(*red, engine::Color(1, 0, 0, 0), kRedOut));
  }
  const Configuration* config = Config();
  const int penalty = config ? config->ArenaBombScore : 0;
  if (LoseHpHud* hud = GetLoseHpHud()) hud->ShowBomb();
  // The penalty goes through the same call as a gain, as a negative amount: an ArenaBombScore of 5
  // adds -5.
  if (GameManager* manager = GameManager::instance.Get()) manager->AddAward(GamEnum::AwredType::Score, 0, -penalty);
}
