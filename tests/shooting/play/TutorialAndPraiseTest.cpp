// The shooting screen's hints for a new player, the one-time barrier warning, the praise word of
// a double-zone hit, the arena's streak calls, and the praise panel's own life.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/WaveMananger.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

// The player's text for a key, as the screen shows it.
std::string Localised(const std::string& key) { return PanelManager::Instance()->GetStrLanguage(key); }

// The listener below is a plain function with nowhere to keep state, so its count lives at file
// scope. It outlives a test, and whoever registers the listener must set it to zero first.
int destroyedSignals = 0;
void CountDestroyed() { ++destroyedSignals; }

// Stands in for a fired shot by sending only the event, so the hints can be stepped without a gun
// or a target. The first flag tells whether a barrier was hit; the second is false throughout
// these tests.
void Shot(bool barrier = false) { EventCenter::Broadcast<bool, bool>(EventTypeEnum::ShootSmallLevel, barrier, false); }

TEST(ShootingTutorial, ANewPlayersFirstLevelShowsEachHintAtItsWaveAndThenHidesIt) {
  ScreenWorld w;
  // The save is filled in through the callback because the assertions right after Start already
  // expect the first hint to be up and the step to have moved from 0 to 1.
  ASSERT_NE(w.Start(1, 6,
                    [] {
                      SaveDataCom& save = SaveDataCom::Instance();
                      save.PlayerLevel = 1;
                      save.ShootingNowStep = 0;
                      save.ShootingPassLoseBlend = false;
                    }),
            nullptr);
  ShootingUI* s = w.screen;
  SaveDataCom& save = SaveDataCom::Instance();
  engine::ui::Text* hint = s->fresherGuidanceText.Get();
  EXPECT_TRUE(hint->entity().activeSelf()) << "the first hint is up before the first shot";
  EXPECT_EQ(hint->text(), Localised("Tap screen to shoot"));
  EXPECT_EQ(save.ShootingNowStep, 1);

  struct Row {
    int wave;  // the wave on screen when the shot is fired
    bool shown;
    std::string text;
    int step;
  };
  // The rows share one running level, so each starts from the step the previous one left, and
  // their waves must ascend. Wave 3 blanks the label but leaves it active with the step at 3; wave
  // 4 hides it and moves on to 4; wave 5 changes nothing more.
  const std::vector<Row> rows = {
      {1, true, "Tap screen to shoot", 2},
      {2, true, "Take care of barriers", 3},
      {3, true, "", 3},
      {4, false, "", 4},
      {5, false, "", 4},
  };
  WaveMananger* registry = WaveMananger::Get();
  // The registry's index runs one ahead of the wave on screen, hence the minus one: for the row of
  // wave 3, waves are opened until the index reads 4.
  for (const Row& r : rows) {
    SCOPED_TRACE("wave " + std::to_string(r.wave));
    while (registry->GetCurrentIndex(0) - 1 < r.wave) registry->OpenWave(0);
    Shot();
    EXPECT_EQ(hint->entity().activeSelf(), r.shown);
    EXPECT_EQ(hint->text(), r.text.empty() ? r.text : Localised(r.text));
    EXPECT_EQ(save.ShootingNowStep, r.step);
  }
}

// The two kinds of hint have separate gates. Player level 2 shuts off the stepped hints, so the
// step stays 0, while the barrier warning depends on its own saved flag and still appears.
TEST(ShootingTutorial, LaterPlayersSeeNoHintButTheBarrierWarningComesOncePerSave) {
  ScreenWorld w;
  ASSERT_NE(w.Start(4, 3,
                    [] {
                      SaveDataCom& save = SaveDataCom::Instance();
                      save.PlayerLevel = 2;
                      save.ShootingNowStep = 0;
                      save.ShootingPassLoseBlend = false;
                    }),
            nullptr);
  engine::ui::Text* hint = w.screen->fresherGuidanceText.Get();
  Shot();
  EXPECT_FALSE(hint->entity().activeSelf());
  EXPECT_EQ(SaveDataCom::Instance().ShootingNowStep, 0);
  Shot(true);
  EXPECT_EQ(hint->text(), Localised("Be careful! shooting obstacle will lose your HP"));
  EXPECT_TRUE(SaveDataCom::Instance().ShootingPassLoseBlend);
  // Blanking the label makes a repeat visible: a second warning would write the same words again,
  // which could not be told from the first.
  hint->SetText("");
  Shot(true);
  EXPECT_EQ(hint->text(), "") << "only once";
}

// Player level 1 would bring the hints in a normal level, so the rally type alone holds them back.
// The flag stays false as well, so a barrier hit here does not use up the one-time warning.
TEST(ShootingTutorial, NoHintsOutsideNormalLevels) {
  ScreenWorld w;
  ASSERT_NE(w.Start(1, 3,
                    [] {
                      SaveDataCom::Instance().PlayerLevel = 1;
                      GameManager::Instance()->LevelType = GamEnum::eLevelType::Rally;
                    }),
            nullptr);
  Shot(true);
  EXPECT_FALSE(w.screen->fresherGuidanceText->entity().activeSelf());
  EXPECT_FALSE(SaveDataCom::Instance().ShootingPassLoseBlend);
}

TEST(ShootingPraise, OnePraiseAtATimeWithAWordOfAllButTheLastAndTwiceTheLevel) {
  ScreenWorld w;
  ASSERT_NE(w.Start(9, 3), nullptr);
  ShootingUI* s = w.screen;
  // The last word of the list is left out of the draw, so it must not turn up in any round. The
  // score expected below is twice the level passed to Start, 2 x 9 = 18.
  const std::vector<std::string> drawable(s->threbleEncourage.begin(), s->threbleEncourage.end() - 1);
  std::vector<std::string> seen;
  for (int round = 0; round < 12; ++round) {
    EventCenter::Broadcast(EventTypeEnum::Double);
    EventCenter::Broadcast(EventTypeEnum::Double);
    const auto up = w.Encouragements();
    ASSERT_EQ(up.size(), 1u) << "the second hit within the panel's life shows none";
    EXPECT_EQ(up[0]->encourageScore->text(), "18");
    const std::string word = up[0]->encourageLang->text();
    EXPECT_NE(std::find(drawable.begin(), drawable.end(), word), drawable.end()) << word;
    seen.push_back(word);
    w.Frames(80);  // past its 1.3 s
    EXPECT_TRUE(w.Encouragements().empty());
    EXPECT_EQ(s->_EncourageCount, 0);
  }
  // Sorting comes first because std::unique drops only neighbouring duplicates. The check fails
  // only if all twelve rounds drew the same word.
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1) << "the word is drawn, not fixed";
}

// No frames pass between the cases, so the earlier panels are still up: the newest is read from
// the back of the list, and four remain at the end.
TEST(ShootingPraise, StreakCallsByCountWithoutANumber) {
  ScreenWorld w;
  ASSERT_NE(w.Start(2, 3), nullptr);
  struct Case {
    int count;
    std::string call;
  };
  // Other counts leave the template's text, which the template leaves blank.
  for (const Case& c : std::vector<Case>{{1, "Double Kill"}, {2, "Triple Kill"}, {3, "Ultra Kill"}, {4, ""}}) {
    SCOPED_TRACE(c.count);
    EventCenter::Broadcast<int>(EventTypeEnum::ComboKill, c.count);
    const auto up = w.Encouragements();
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back()->encourageLang->text(), c.call.empty() ? c.call : Localised(c.call));
    EXPECT_FALSE(up.back()->encourageScore->entity().activeSelf());
  }
  EXPECT_EQ(w.Encouragements().size(), 4u) << "streak calls are not limited";
  w.Frames(80);
  EXPECT_EQ(w.screen->_EncourageCount, -4) << "their ends count down too";
}

TEST(EncourageLanguagePanel, GoneAfterOnePointThreeSecondsWithExactlyOneSignal) {
  ScreenWorld w;
  ASSERT_NE(w.Start(2, 3), nullptr);
  destroyedSignals = 0;
  EventCenter::AddListener(EventTypeEnum::EncourageDestroy, CallBack<>(&CountDestroyed));
  EventCenter::Broadcast(EventTypeEnum::Double);
  ASSERT_EQ(w.Encouragements().size(), 1u);
  // This pointer reaches into the panel and is valid only while the panel lives, so its last use
  // comes before the frames that pass 1.3 s.
  engine::ui::Text* word = w.Encouragements()[0]->encourageLang.Get();
  w.Frames(60);  // 1 s: the word is still whole
  EXPECT_EQ(word->color().a, 1.0f);
  // 60 + 12 frames make 1.2 s, late enough for the fade to have begun and too early for the end
  // signal. The next 8 bring it to 80 frames, about 1.33 s.
  w.Frames(12);  // fading
  ASSERT_EQ(w.Encouragements().size(), 1u);
  EXPECT_LT(word->color().a, 1.0f);
  EXPECT_EQ(destroyedSignals, 0);
  w.Frames(8);  // past 1.3 s
  EXPECT_TRUE(w.Encouragements().empty());
  EXPECT_EQ(destroyedSignals, 1);
  // Two more seconds would bring out a late second signal.
  w.Frames(120);
  EXPECT_EQ(destroyedSignals, 1);
  // The event bus is shared between tests, so a listener left on it would go on counting the
  // panels of later ones.
  EventCenter::RemoveListener(EventTypeEnum::EncourageDestroy, CallBack<>(&CountDestroyed));
}

}  // namespace
