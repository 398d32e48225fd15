// The arena on the first shooting scene built as an arena: the tip and its start button, the
// start count-down, the clock with its beeps and the level's end at 0 with a pass or a fail by
// score, lanes advancing on their own, the damage number and the bomb penalty; and the rally's
// start button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/UIEventListener.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/LoseHpHud.h"
#include "shooting/play/ShootingUI.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

using shooting_test::World;

// Each frame: a new start count-down or clock-second text, a sound, the game's end, the input
// opening; with the game time since the start button.
class Watch : public engine::Component {
 public:
  engine::Ref<ShootingUI> screen;
  std::vector<std::string> lines;
  double t0 = 0;
  std::string bigLast, clockLast = "12", clockText;
  bool inputLast = true;

  void Note(const std::string& what) {
    char at[16];
    std::snprintf(at, sizeof at, "%.1f ", engine::Time::time() - t0);
    lines.push_back(at + what);
  }
  void Over(bool won) { Note(won ? "GameOver won" : "GameOver lost"); }
  void Update() override {
    ShootingUI* s = screen.Get();
    if (!s) return;
    const std::string big = s->StartCountDown->entity().activeInHierarchy() ? s->StartCountDown->text() : "";
    if (big != bigLast && !big.empty()) Note("count " + big);
    bigLast = big;
    // Only the whole seconds: the first text of each, and the final "0".
    const std::string clock = s->ArenaCountDownText->text();
    const std::string whole = clock.substr(0, clock.find(':'));
    if (whole != clockLast || (clock == "0" && clock != clockText)) Note("clock " + clock);
    clockText = clock;
    clockLast = whole;
    if (ComAudio* audio = ComAudio::Instance()) {
      if (audio->m_AudioType == AudioType::countdown) Note("beep");
      if (audio->m_AudioType == AudioType::countdown_over) Note("over");
      audio->m_AudioType = AudioType::Click;
    }
    const Player* p = Player::_instance.Get();
    if (p && p->handleInput() != inputLast && !p->handleInput()) Note("input open");
    if (p) inputLast = p->handleInput();
  }
};

class ShootingUIArenaTest : public ::testing::Test {
 protected:
  void Open(GamEnum::eLevelType type = GamEnum::eLevelType::Arena) {
    manager = GameManager::Instance();
    manager->LevelType = type;
    player = w.Load([&] {
      Configuration& c = *GameManager::Instance()->Config;
      c.StartCountDownTime = 3;
      c.ArenaTime = 12;
      c.ArenaBasicScore = 100;
      c.ArenaAddScore = 20;
      c.ArenaBombScore = 50;
    });
    ASSERT_NE(player, nullptr);
    screen = player->ShootUI.Get();
    ASSERT_NE(screen, nullptr);
    w.Frames(2);
  }

  // The start button's press, as its pointer-down relay delivers it.
  static void Press(engine::Entity* button) {
    auto* relay = button->Get<UIEventListener>();
    ASSERT_NE(relay, nullptr);
    engine::ui::PointerData data;
    GameManager::Instance()->isCanClick = true;
    relay->OnPointerDown(data);
  }

  Watch* StartWatching() {
    auto* watch = engine::Entity::Create("Watch")->Add<Watch>();
    watch->screen = screen;
    watch->t0 = engine::Time::time();
    EventCenter::AddListener(EventTypeEnum::GameOver, CallBack<bool>(watch, &Watch::Over));
    return watch;
  }

  World w;
  Player* player = nullptr;
  GameManager* manager = nullptr;
  ShootingUI* screen = nullptr;
};

TEST_F(ShootingUIArenaTest, TheStartCountsDownThenTheClockRunsToTheEndWithItsBeeps) {
  Open();
  EXPECT_TRUE(screen->_ArenaTip->activeSelf());
  EXPECT_FALSE(screen->_RallyTip->activeSelf());
  EXPECT_EQ(screen->ArenaCountDownText->text(), "12:0");
  EXPECT_EQ(screen->_textTotalArenaTime->text(), "12");
  w.Frames(60);
  EXPECT_TRUE(player->handleInput()) << "the arena's input stays closed until the start";
  SaveDataCom::Instance().ArenaLevel = 2;
  manager->WaveDataAwared.ArenaScore = 140;
  Watch* watch = StartWatching();
  Press(screen->_btnStartArena.Get());
  EXPECT_FALSE(screen->_ArenaTip->activeSelf());
  w.Frames(60 * 16);
  // Each tick 0.5 s; then each second shows its whole seconds left and 59 sixtieths first; beeps
  // after the seconds with 9 .. 1 left, the over sound at 0, and the end.
  const std::vector<std::string> expected = {
      "0.0 count 3",     "0.0 beep",        "0.5 count 2",    "0.5 beep",        "1.0 count 1",    "1.0 beep",
      "1.5 clock 11:59", "1.5 over",        "1.5 input open", "2.5 clock 10:59", "3.5 clock 9:59", "4.5 clock 8:59",
      "4.5 beep",        "5.5 clock 7:59",  "5.5 beep",       "6.5 clock 6:59",  "6.5 beep",       "7.5 clock 5:59",
      "7.5 beep",        "8.5 clock 4:59",  "8.5 beep",       "9.5 clock 3:59",  "9.5 beep",       "10.5 clock 2:59",
      "10.5 beep",       "11.5 clock 1:59", "11.5 beep",      "12.5 clock 0:59", "12.5 beep",      "13.5 GameOver won",
      "13.5 clock 0",    "13.5 over",
  };
  EXPECT_EQ(watch->lines, expected);
  EXPECT_TRUE(player->particleObjs->activeSelf());
}

TEST_F(ShootingUIArenaTest, TheEndPassesOrFailsByTheScoreAgainstTheLevelsMark) {
  const ExpectFaults declared{"WaveMananger: no wave 3 to open"};
  struct Case {
    int arenaLevel;
    int score;
    bool passed;
  };
  for (const Case& c : {Case{2, 139, false}, Case{2, 140, true}, Case{0, 100, true}, Case{0, 99, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.arenaLevel) + " score " + std::to_string(c.score));
    Open();
    SaveDataCom::Instance().ArenaLevel = c.arenaLevel;
    manager->WaveDataAwared.ArenaScore = c.score;
    Watch* watch = StartWatching();
    screen->StartArena();
    w.Frames(60 * 15);
    const std::string end = c.passed ? "13.5 GameOver won" : "13.5 GameOver lost";
    EXPECT_EQ(std::count(watch->lines.begin(), watch->lines.end(), end), 1);
    EXPECT_EQ(std::count_if(watch->lines.begin(), watch->lines.end(),
                            [](const std::string& l) { return l.find("GameOver") != std::string::npos; }),
              1);
  }
}

TEST_F(ShootingUIArenaTest, LanesOpenOnTheirOwnAndABombCostsThePenalty) {
  Open();
  screen->StartArena();
  w.Frames(60 * 2);
  WaveMananger* registry = WaveMananger::Get();
  ASSERT_EQ(registry->wave_Instances.size(), 3u);
  // Each lane's next wave to open is its second: the start opened every lane's first.
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(registry->GetCurrentIndex(lane), 2);

  // A kill on lane 1: only lane 1 moves on; its damage number shows.
  BossTarget* first = registry->GetCurentLevelBasic(1)->ShootTarget.Get();
  ASSERT_NE(first, nullptr);
  first->isBomb = false;
  screen->HurtTarget(7, first);
  EXPECT_EQ(registry->GetCurrentIndex(1), 3);
  EXPECT_EQ(registry->GetCurrentIndex(0), 2);
  EXPECT_EQ(registry->GetCurrentIndex(2), 2);
  ASSERT_NE(screen->_LoseHpHud.Get(), nullptr);
  ASSERT_EQ(screen->_LoseHpHud->_HudDic.size(), 1u);
  EXPECT_EQ(screen->_LoseHpHud->_HudDic[0].first->text(), "+7");

  // A bomb shot on lane 2: red flash, the penalty's number, the score down past 0; no damage
  // number of its own.
  manager->WaveDataAwared.ArenaScore = 20;
  BossTarget* bomb = registry->GetCurentLevelBasic(2)->ShootTarget.Get();
  ASSERT_NE(bomb, nullptr);
  bomb->isBomb = true;
  screen->HurtTarget(7, bomb);
  EXPECT_EQ(manager->WaveDataAwared.ArenaScore, -30);
  ASSERT_EQ(screen->_LoseHpHud->_HudBombDic.size(), 1u);
  EXPECT_EQ(screen->_LoseHpHud->_HudBombDic[0].first->text(), "-50");
  EXPECT_EQ(screen->_LoseHpHud->_HudDic.size(), 1u);
  EXPECT_EQ(registry->GetCurrentIndex(2), 3);
  w.Frames(6);
  EXPECT_NEAR(screen->ImageRedScreen->color().a, 0.5f, 0.02f);
  w.Frames(18);
  EXPECT_NEAR(screen->ImageRedScreen->color().a, 0.0f, 0.02f);
}

TEST_F(ShootingUIArenaTest, TheRallyButtonOpensTheInputAndHidesItsTip) {
  Open(GamEnum::eLevelType::Rally);
  EXPECT_TRUE(screen->_RallyTip->activeSelf());
  EXPECT_FALSE(screen->_ArenaTip->activeSelf());
  EXPECT_FALSE(screen->ArenaCountDownText->entity().activeSelf());
  player->SetHandleInput(true);
  Press(screen->_btnStartRally.Get());
  EXPECT_FALSE(screen->_RallyTip->activeSelf());
  EXPECT_FALSE(player->handleInput());
}

}  // namespace
