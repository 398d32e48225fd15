// The player's input gate on the first shooting scene: what a press and a release do in each
// state of the level, with a stand-in gun and the scene's stamina meter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/GameManager.h"
#include "foundation/TiliManager.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::StandInGun;
using shooting_test::World;

namespace {

// RunStarts and RunArrives are separate because StartRunning only closes the gate and calls the
// gun, while the movement and the reopening on arrival come from PlayerRun.
enum class Step { Press, Release, GunReopens, RunStarts, RunArrives, Frames10 };

// Rows fill this aggregate by position, so a new member belongs at the end or every row shifts. A
// row's {} for the level gives the enum's zero value; the member defaults apply only to members a
// row leaves off.
struct GateCase {
  const char* name;
  GamEnum::eLevelType level = GamEnum::eLevelType::Normal;
  int stamina = 50;
  bool waitForReady = true;  // let the level's 0.1 s pass before the steps
  std::vector<Step> steps;
  std::vector<std::string> gunCalls;  // what the gun was asked, in order
  // Compared with handleInput(), which is true while the gate is closed.
  bool gateClosed = false;            // after the steps
  int staminaAfter = 50;
  float timeScale = 1;
};

TEST(PlayerInputGate, PressesAndReleasesByState) {
  using S = Step;
  // Only an accepted press costs stamina: press, reopen, press goes 50, 49, 48, while press,
  // release, press stops at 49 because the gate is still closed at the second press.
  const std::vector<GateCase> cases = {
      {"a press before the level's first 0.1 s is refused", {}, 50, false, {S::Press}, {}, true, 50, 1},
      {"a press when ready fires and spends one point", {}, 50, true, {S::Press}, {"press"}, true, 49, 1},
      {"a second press while the first is handled is refused",
       {},
       50,
       true,
       {S::Press, S::Release, S::Press},
       {"press", "release"},
       true,
       49,
       1},
      {"the release of an accepted press reaches the gun",
       {},
       50,
       true,
       {S::Press, S::Release},
       {"press", "release"},
       true,
       49,
       1},
      {"a release after the gate reopened is ignored",
       {},
       50,
       true,
       {S::Press, S::GunReopens, S::Release},
       {"press"},
       false,
       49,
       1},
      {"pressing again once the gun reopened fires again",
       {},
       50,
       true,
       {S::Press, S::GunReopens, S::Press},
       {"press", "press"},
       true,
       48,
       1},
      {"the last point fires, then the meter pauses the game", {}, 1, true, {S::Press}, {"press"}, true, 0, 0},
      {"with no stamina nothing fires; the meter pauses and the gate stays open",
       {},
       0,
       true,
       {S::Press},
       {},
       false,
       0,
       0},
      {"while running the gun's reopening keeps the gate closed",
       {},
       50,
       true,
       {S::RunStarts, S::GunReopens, S::Press},
       {"move", "release"},
       true,
       50,
       1},
      {"the end of a run opens the gate",
       {},
       50,
       true,
       {S::RunStarts, S::RunArrives, S::Press},
       {"move", "release", "press"},
       true,
       49,
       1},
      {"an arena level keeps the gate closed after 0.1 s",
       GamEnum::eLevelType::Arena,
       50,
       true,
       {S::Frames10, S::Press},
       {},
       true,
       50,
       1},
      {"a rally level opens after 0.1 s", GamEnum::eLevelType::Rally, 50, true, {S::Press}, {"press"}, true, 49, 1},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own world: the rows that end paused at time scale 0 are followed by rows
    // that expect 1.
    World w;
    StandInGun* gun = nullptr;
    Player* player = w.Load([&] {
      GameManager::Instance()->LevelType = c.level;
      TiliManager::SetTili(c.stamina);
    });
    ASSERT_NE(player, nullptr);
    gun = World::GiveStandInGun(*player);
    EXPECT_TRUE(player->handleInput()) << "closed as the level begins";
    // Six frames of 1/60 s make up the 0.1 s. The row that skips them presses with no frame run,
    // while the gate is still closed.
    if (c.waitForReady) w.Frames(6);
    for (Step step : c.steps) switch (step) {
        case S::Press:
          w.Press();
          break;
        case S::Release:
          w.Release();
          break;
        case S::GunReopens:
          player->HandleInput(false);
          break;
        case S::RunStarts:
          player->StartRunning();
          break;
        case S::RunArrives:
          player->PlayerRun();
          // The run lasts 0.5 s, about 30 frames, so 40 leave a margin for the arrival to open the
          // gate.
          w.Frames(40);
          break;
        case S::Frames10:
          // With the six frames before it, this makes 16 frames, about 0.27 s, well past the
          // moment other levels open.
          w.Frames(10);
          break;
      }
    EXPECT_EQ(gun->calls, c.gunCalls);
    EXPECT_EQ(player->handleInput(), c.gateClosed);
    EXPECT_EQ(TiliManager::tili(), c.staminaAfter);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
  }
}

TEST(PlayerInputGate, ThePausedMeterOffersItsVideoAndTheNextPressAsksAgain) {
  World w;
  Player* player = w.Load([] { TiliManager::SetTili(0); });
  StandInGun* gun = World::GiveStandInGun(*player);
  w.Frames(6);
  w.Press();
  TiliManager* meter = TiliManager::Find();
  ASSERT_NE(meter, nullptr);
  ASSERT_TRUE(meter->watchrvpanel);
  EXPECT_TRUE(meter->watchrvpanel->activeSelf());
  meter->CloseOffer();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // No reopening is needed between the two presses: a press refused for lack of stamina leaves the
  // gate open, so this release is ignored and the next press reaches the meter again.
  w.Release();
  w.Press();
  EXPECT_TRUE(meter->watchrvpanel->activeSelf()) << "still empty: the offer comes back";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(gun->calls.empty());
}

TEST(PlayerInputGate, EveryChangeOfTheGateIsLogged) {
  World w;
  // The capture starts before the load so that the closing at the level's start is counted.
  engine::LogCapture log;
  Player* player = w.Load();
  w.Frames(6);
  player->HandleInput(true);
  // Repeating the current state must add no line; logging calls instead of changes would give
  // five.
  player->HandleInput(true);
  player->HandleInput(false);
  size_t lines = 0;
  for (const auto& line : log.Lines())
    if (line.text.rfind("handleInput: ", 0) == 0 && line.channel == engine::LogChannel::Game) ++lines;
  // The game's own diagnostic, on its channel. Closed as the level begins, opened after 0.1 s, closed, opened.
  EXPECT_EQ(lines, 4u);
}

}  // namespace
