// The try-again panel of a lost level: the three-second revive offer, the revive by video with
// the level type's hit points and the waves resumed, the replay of the same scene, the way home
// with its settlement, the arena's pass mark, and revive rewards that come too late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventTriggerListener.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ResultWorld.h"

using result_test::ResultLevel;

namespace {

class TryAgainPanel : public ResultLevel {
 protected:
  TryAgainUI* Lose() {
    EndLevel(false);
    Seconds(0.5f);
    w.Frames(1);  // the panel's set-up
    TryAgainUI* panel = TryAgain();
    EXPECT_TRUE(panel && panel->entity().activeInHierarchy());
    return panel;
  }
  // The replay and the diamond-level buttons take their clicks through the trigger relay.
  static void Tap(engine::Entity& button) {
    auto* relay = button.Get<EventTriggerListener>();
    ASSERT_NE(relay, nullptr) << button.name() << " has no trigger relay";
    ASSERT_TRUE(relay->onClick) << button.name() << " has no click callback";
    relay->onClick(&button);
  }
  float ChildScale(TryAgainUI& panel, size_t i) const {
    return panel.Grid_btn->transform().GetChild(i)->localScale().x;
  }
};

TEST_F(TryAgainPanel, ALossOffersTheReviveForThreeSecondsThenTheButtonsComeInTurn) {
  EXPECT_EQ(TryAgain(), nullptr);
  gm->WaveDataAwared.Score = 37;
  SaveDataCom::Instance().shootingScore = 120;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  // The opening fills the title and both scores.
  EXPECT_EQ(panel->TryAgaainnText->text(), PanelManager::Instance()->GetStrLanguage("TRY AGAIN"));
  EXPECT_EQ(panel->CurrentScoreText->text(), "37");
  EXPECT_EQ(panel->MaxScoreText->text(), PanelManager::Instance()->GetStrLanguage("BEST") + "120");
  EXPECT_FALSE(motion->m_Tween.IsPlaying()) << "the waves stop with the loss";
  EXPECT_TRUE(Shown(panel->movieButton));
  EXPECT_FALSE(Shown(panel->Grid_btn_BG));
  EXPECT_FALSE(Shown(panel->ArenaText));
  EXPECT_TRUE(panel->SKIP->entity().activeSelf()) << "under the grid, which comes later";
  Seconds(2.9f);
  EXPECT_TRUE(Shown(panel->movieButton));
  EXPECT_GT(panel->countDownSlider->value(), 0.0f);
  Seconds(0.15f);
  EXPECT_FALSE(Shown(panel->movieButton));
  EXPECT_TRUE(Shown(panel->Grid_btn_BG));
  // Child 1 starts 0.1 s after child 0.
  EXPECT_GT(ChildScale(*panel, 0), 0.0f);
  EXPECT_EQ(ChildScale(*panel, 1), 0.0f);
  Seconds(1);
  EXPECT_FLOAT_EQ(ChildScale(*panel, 0), 1.0f);
  EXPECT_FLOAT_EQ(ChildScale(*panel, 1), 1.0f);
}

TEST_F(TryAgainPanel, TheReviveRestoresTheLevelTypesHitPointsAndResumesTheWaves) {
  struct Case {
    GamEnum::eLevelType type;
    int hp;
  };
  for (const Case& c : {Case{GamEnum::eLevelType::Normal, 5}, Case{GamEnum::eLevelType::Rally, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    gm->LevelType = c.type;
    TryAgainUI* panel = Lose();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SKIP->entity().activeSelf(), c.type == GamEnum::eLevelType::Normal)
        << "a replay only in normal levels";
    EXPECT_TRUE(player->isDie);
    panel->movieButton->Press();
    Seconds(5);  // the video plays and grants, the countdown ends meanwhile
    EXPECT_EQ(player->_PlayerHp, c.hp);
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(motion->m_Tween.IsPlaying());
    EXPECT_FALSE(panel->entity().activeSelf());
    EXPECT_EQ(GameManager::sceneName, "demo") << "no scene change";
  }
}

TEST_F(TryAgainPanel, ARevivePaysOnceAndNothingAfterThePanelWasLeft) {
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  panel->movieButton->Press();
  Seconds(5);
  ASSERT_EQ(player->_PlayerHp, 5);
  player->SetHp(false, 1);
  // A second grant (the bus event) for the same, already left, opening revives nothing.
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToRelifetCallBack);
  EXPECT_EQ(player->_PlayerHp, 4);
}

TEST_F(TryAgainPanel, WithoutAVideoTheCountdownStopsAndTheButtonsComeAtOnce) {
  Ads().SetVideoFill(false);
  ADMgr::instance->GetVideo = false;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  Seconds(1);
  panel->movieButton->Press();
  const float left = panel->countDownSlider->value();
  EXPECT_FALSE(Shown(panel->movieButton));
  EXPECT_TRUE(Shown(panel->Grid_btn_BG));
  Seconds(1);
  EXPECT_FLOAT_EQ(panel->countDownSlider->value(), left);
}

TEST_F(TryAgainPanel, TheReplayDropsTheAttemptAndReloadsTheSameScene) {
  const ExpectFaults declared{"Player: no resourceID for gun level 5; the current gun stays"};
  gm->WaveDataAwared.Diamond = 6;
  const int diamonds = SaveDataCom::Instance().DiamondNum;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  Seconds(3.5f);
  panel->Replay();
  EXPECT_EQ(GameManager::sceneName, "SimpleMain1");
  EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 3);
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, diamonds);
  EXPECT_TRUE(InterstitialShown());
  Seconds(8);
  EXPECT_EQ(engine::Scenes::ActiveName(), "SimpleMain1");
  EXPECT_NE(Player::_instance.Get(), player) << "a new level";
}

TEST_F(TryAgainPanel, TheWayHomeDropsTheDiamondsOfNormalLevelsAndKeepsARallys) {
  const ExpectFaults declared{"Player: no resourceID for gun level 5; the current gun stays"};
  struct Case {
    GamEnum::eLevelType type;
    bool kept;
  };
  for (const Case& c : {Case{GamEnum::eLevelType::Normal, false}, Case{GamEnum::eLevelType::Rally, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    gm->LevelType = c.type;
    gm->isGetDiamondInLevel = false;
    gm->DiamondFromLevel = 0;
    gm->WaveDataAwared.Diamond = 6;
    const int saved = SaveDataCom::Instance().DiamondNum;
    TryAgainUI* panel = Lose();
    ASSERT_NE(panel, nullptr);
    Seconds(3.5f);
    panel->homeButton->Press();
    EXPECT_EQ(GameManager::sceneName, "demo");
    EXPECT_EQ(gm->isGetDiamondInLevel, c.kept);
    EXPECT_EQ(gm->DiamondFromLevel, c.kept ? 6 : 0);
    EXPECT_EQ(SaveDataCom::Instance().DiamondNum, saved);
    EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 3);
    EXPECT_FALSE(panel->entity().activeSelf());
    // The next case plays this level again.
    player = w.Load([this] { PlaceWave(); });
    ASSERT_NE(player, nullptr);
  }
}

TEST_F(TryAgainPanel, AnArenaLossShowsThePassMarkAndNoRevive) {
  gm->LevelType = GamEnum::eLevelType::Arena;
  SaveDataCom::Instance().ArenaLevel = 2;
  gm->IsVictory = false;
  UIManager::_instance->OpenPanel(GamEnum::PanelType::TryAgainUI);
  TryAgainUI* panel = TryAgain();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->movieButton));
  EXPECT_FALSE(panel->SKIP->entity().activeSelf());
  EXPECT_TRUE(Shown(panel->Grid_btn_BG));
  EXPECT_TRUE(Shown(panel->homeButton));
  // The pass mark of arena level 2: 100 + 20 x 2.
  EXPECT_NE(panel->ArenaText->text().find("140"), std::string::npos) << panel->ArenaText->text();
}

// Each kind of level shows its own run's figure and its own mode's best, the revive offer's
// question and countdown leave with its button, and HOME without a replay beside it is centred.
TEST_F(TryAgainPanel, EachKindOfLevelShowsItsOwnScoresAndTheOfferLeavesWhole) {
  struct Case {
    GamEnum::eLevelType type;
    const char* score;
    const char* best;
  };
  SaveDataCom& save = SaveDataCom::Instance();
  save.shootingScore = 120;
  save.RallyBestScore = 900;
  save.ArenaBestScore = 130;
  gm->WaveDataAwared.Score = 37;
  gm->WaveDataAwared.RallyDistance = 812;
  gm->WaveDataAwared.ArenaScore = 95;
  const std::string best = PanelManager::Instance()->GetStrLanguage("BEST");
  for (const Case& c : {Case{GamEnum::eLevelType::Normal, "37", "120"}, Case{GamEnum::eLevelType::Rally, "812", "900"},
                        Case{GamEnum::eLevelType::Arena, "95", "130"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    gm->LevelType = c.type;
    gm->IsVictory = false;
    UIManager::_instance->OpenPanel(GamEnum::PanelType::TryAgainUI);
    TryAgainUI* panel = TryAgain();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentScoreText->text(), c.score);
    EXPECT_EQ(panel->MaxScoreText->text(), best + c.best);
    const bool arena = c.type == GamEnum::eLevelType::Arena;
    EXPECT_EQ(Shown(&panel->ReviveText->entity()), !arena) << "the question stands only with its offer";
    Seconds(3.5f);
    EXPECT_FALSE(Shown(&panel->ReviveText->entity())) << "no question without its button";
    EXPECT_FALSE(Shown(&panel->countDownSlider->entity())) << "no empty countdown";
    EXPECT_TRUE(Shown(panel->homeButton));
    if (c.type != GamEnum::eLevelType::Normal) {
      const auto home = panel->homeButton->entity().transformAs<engine::ui::UiTransform>().WorldCorners();
      const auto grid = panel->Grid_btn->transformAs<engine::ui::UiTransform>().WorldCorners();
      EXPECT_NEAR(home[0].x + home[2].x, grid[0].x + grid[2].x, 1.0f) << "HOME alone stands in the middle";
    }
    UIManager::_instance->ClosePnael(GamEnum::PanelType::TryAgainUI);
    w.Frames(1);
  }
}

// Every opening hides the diamond-level group and nothing in the game shows it; its buttons are
// tapped here directly. Each settles the level and loads a normal level's scene: the two video
// buttons only once their reward is granted.
struct DiamondCase {
  const char* name;
  engine::Entity* (*button)(TryAgainUI&);
  bool won;
  int diamonds;  // paid into the save
  int level;     // the level played next
};

class DiamondButton : public TryAgainPanel, public ::testing::WithParamInterface<DiamondCase> {};

TEST_P(DiamondButton, SettlesTheLevelAndLoadsTheLevelPlayedNext) {
  // The level loaded next equips the saved gun, which this world's gun table lacks.
  const ExpectFaults declared{{"Player: no resourceID for gun level 5; the current gun stays"}, ExpectFaults::May};
  const DiamondCase& c = GetParam();
  SaveDataCom& save = SaveDataCom::Instance();
  gm->WaveDataAwared.Diamond = 6;
  const int saved = save.DiamondNum;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->DiamondReset && panel->DiamondAD && panel->DiamondNexLevl);
  EXPECT_FALSE(panel->DiamondCon->entity().activeSelf());
  gm->IsVictory = c.won;
  panel->DiamondCon->entity().SetActive(true);
  Tap(*c.button(*panel));
  EXPECT_EQ(save.DiamondNum, c.button(*panel) == panel->DiamondNexLevl.Get() ? saved + c.diamonds : saved)
      << "a video button waits for its reward";
  Seconds(5);
  EXPECT_EQ(save.DiamondNum, saved + c.diamonds);
  EXPECT_EQ(save.shootingLevel, c.level);
  EXPECT_EQ(GameManager::sceneName, "SimpleMain" + std::to_string(GameManager::instance->GteSceneIndx()));
}

INSTANTIATE_TEST_SUITE_P(
    TryAgainPanel, DiamondButton,
    ::testing::Values(
        DiamondCase{"ReplayByVideo", [](TryAgainUI& p) { return &p.DiamondReset->entity(); }, false, 6, 3},
        DiamondCase{"DoubleByVideoLost", [](TryAgainUI& p) { return &p.DiamondAD->entity(); }, false, 12, 3},
        DiamondCase{"DoubleByVideoWon", [](TryAgainUI& p) { return &p.DiamondAD->entity(); }, true, 12, 4},
        DiamondCase{"NextLevelLost", [](TryAgainUI& p) { return p.DiamondNexLevl.Get(); }, false, 6, 3},
        DiamondCase{"NextLevelWon", [](TryAgainUI& p) { return p.DiamondNexLevl.Get(); }, true, 6, 4}),
    [](const ::testing::TestParamInfo<DiamondCase>& param) { return std::string(param.param.name); });

TEST_F(TryAgainPanel, TheDiamondGroupsRewardsPayOnlyAnOpenNormalLevelAndOnlyOnce) {
  SaveDataCom& save = SaveDataCom::Instance();
  gm->WaveDataAwared.Diamond = 6;
  const int saved = save.DiamondNum;
  // A rally has no level scene to load: the group's buttons and rewards leave it alone.
  gm->LevelType = GamEnum::eLevelType::Rally;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADForDoubleDiamondRewardCallBack);
  Tap(*panel->DiamondNexLevl);
  EXPECT_TRUE(panel->entity().activeSelf());
  EXPECT_EQ(GameManager::sceneName, "demo");
  UIManager::_instance->ClosePnael(GamEnum::PanelType::TryAgainUI);
  // The bus's double reward pays the open normal level once; a second grant finds it left.
  gm->LevelType = GamEnum::eLevelType::Normal;
  UIManager::_instance->OpenPanel(GamEnum::PanelType::TryAgainUI);
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADForDoubleDiamondRewardCallBack);
  EXPECT_EQ(save.DiamondNum, saved + 12);
  EXPECT_EQ(GameManager::sceneName, "SimpleMain1");
  gm->WaveDataAwared.Diamond = 6;
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADForDoubleDiamondRewardCallBack);
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToRelifeCallBack_Diamond);
  EXPECT_EQ(save.DiamondNum, saved + 12);
}

TEST_F(TryAgainPanel, WithoutAVideoTheDiamondGroupsVideoButtonsSettleNothing) {
  Ads().SetVideoFill(false);
  ADMgr::instance->GetVideo = false;
  gm->WaveDataAwared.Diamond = 6;
  const int saved = SaveDataCom::Instance().DiamondNum;
  TryAgainUI* panel = Lose();
  ASSERT_NE(panel, nullptr);
  panel->DiamondCon->entity().SetActive(true);
  Tap(panel->DiamondReset->entity());
  Tap(panel->DiamondAD->entity());
  Seconds(5);
  EXPECT_TRUE(panel->entity().activeSelf());
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, saved);
  EXPECT_EQ(GameManager::sceneName, "demo");
}

}  // namespace
