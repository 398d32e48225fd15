// The result panel of a won level: its arena reward gun, its coins as time of the board's income
// (single-precision bonus steps), the staged reveal, the claim, the multiplied reward by video
// or free, the interstitial gate on the way home, and rewards that arrive after the claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/GetConst.h"
#include "foundation/Help.h"
#include "foundation/IOHelper.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveManagerCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ResultWorld.h"

using engine::DateTime;
using result_test::ResultLevel;

namespace {

TEST(ResultPanelRules, TheArenaRewardGunFollowsTheScoreAndTheHighestGun) {
  struct Case {
    int score, maxGun, index;
  };
  const std::vector<Case> cases = {
      {650, 10, 8}, {599, 10, 8},  {500, 10, 8}, {250, 10, 5}, {0, 10, 3},
      {0, 3, 0},    {700, 40, 38}, {-50, 10, 3}, {99, 10, 3},  {100, 10, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelUpGiveCoinPanel::ArenaRewardGunIndex(c.score, c.maxGun), c.index)
        << "score " << c.score << ", highest gun " << c.maxGun;
}

TEST(ResultPanelRules, TheInterstitialGateComparesEachDatePartOnItsOwn) {
  struct Case {
    const char* what;
    DateTime last, now;
    bool skipped;
  };
  const std::vector<Case> cases = {
      {"one second later", DateTime::FromFields(2026, 3, 5, 10, 20, 30), DateTime::FromFields(2026, 3, 5, 10, 20, 31),
       true},
      {"fifteen seconds later", DateTime::FromFields(2026, 3, 5, 10, 20, 30),
       DateTime::FromFields(2026, 3, 5, 10, 20, 45), false},
      {"a later minute, fewer seconds", DateTime::FromFields(2026, 3, 5, 10, 20, 30),
       DateTime::FromFields(2026, 3, 5, 10, 21, 5), false},
      {"past midnight into the next day", DateTime::FromFields(2026, 3, 5, 23, 59, 59),
       DateTime::FromFields(2026, 3, 6, 0, 0, 10), false},
      {"into the next month: months are not compared", DateTime::FromFields(2026, 1, 31, 10, 59, 59),
       DateTime::FromFields(2026, 2, 1, 0, 0, 10), true},
      {"the same moment", DateTime::FromFields(2026, 3, 5, 10, 20, 30), DateTime::FromFields(2026, 3, 5, 10, 20, 30),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelUpGiveCoinPanel::InterstitialSkipped(c.now, c.last), c.skipped) << c.what;
}

class ResultPanel : public ResultLevel {
 protected:
  // A normal level won with two boss hits, one double-zone hit and three diamonds.
  LevelUpGiveCoinPanel* WinNormal() {
    gm->HitBossTime = 2;
    gm->DoubleHitTime = 1;
    gm->WaveDataAwared.Diamond = 3;
    EndLevel(true);
    Seconds(0.5f);
    return Result();
  }
};

// Income 10/s, pass reward 3 min: m = 1800; gun bonus 1 + 0.02f x 5, level bonus 1 + 0.02f x 3;
// boss and double-zone coins (1 + 0.01 x 50) x 20 s of income = 300 each.
constexpr double kClaim = 2798.3999095916715;   // (300 + 1800 + 300) x G x L, G and L in floats
constexpr double kLabel = 2098.7999321937536;   // 1800 x G x L
constexpr double kDoubled = 6995.999773979179;  // the claim x 2.5

TEST_F(ResultPanel, AWonLevelOpensItHalfASecondLaterAndRevealsItsLinesInTurn) {
  gm->HitBossTime = 2;
  EndLevel(true);
  Seconds(0.45f);
  EXPECT_EQ(Result(), nullptr) << "opened before half a second";
  Seconds(0.1f);
  LevelUpGiveCoinPanel* panel = Result();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->entity().activeInHierarchy());
  EXPECT_TRUE(Shown(panel->OtherLevelReward));
  EXPECT_FALSE(Shown(panel->ArenaReward));
  EXPECT_FALSE(Shown(panel->btn_Get)) << "the claim waits for the reveal";
  EXPECT_DOUBLE_EQ(panel->LabelCoins(), kLabel);
  EXPECT_NE(panel->reward->text().find(ComposeGameController::GetString(kLabel)), std::string::npos)
      << panel->reward->text();
  // Lines by time since the opening: base coins at 0.5 s, then one every 0.2 s.
  struct Step {
    float at;
    std::vector<bool> shown;  // gun, level, diamonds, boss, double zone
  };
  const std::vector<Step> steps = {
      {0.6f, {false, false, false, false, false}},
      {0.75f, {true, false, false, false, false}},
      {1.15f, {true, true, true, false, false}},
      {1.55f, {true, true, true, true, true}},
  };
  float elapsed = 0.05f;
  for (const Step& s : steps) {
    Seconds(s.at - elapsed);
    elapsed = s.at;
    const std::vector<bool> shown = {Shown(panel->raseCoin_Gun), Shown(panel->raseCoin_Level),
                                     Shown(panel->diamondCount), Shown(panel->BossCoin), Shown(panel->doubleCount)};
    EXPECT_EQ(shown, s.shown) << "at " << s.at << " s";
  }
  EXPECT_EQ(panel->coinCount->color().a, 1.0f);
  Seconds(0.3f);
  EXPECT_TRUE(Shown(panel->btn_Get));
  EXPECT_TRUE(Shown(panel->btn_Double));
  EXPECT_FALSE(Shown(panel->btn_Gray));
}

TEST_F(ResultPanel, TheClaimRecordsCoinsAndDiamondsAdvancesTheLevelAndGoesHomeOnce) {
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  Seconds(2);
  panel->btn_Get->Press();
  panel->btn_Get->Press();  // a second tap before the scene goes
  EXPECT_TRUE(gm->isGetGoldFromLevel);
  EXPECT_DOUBLE_EQ(gm->GoldFromLevel, kClaim);
  EXPECT_TRUE(gm->isGetDiamondInLevel);
  EXPECT_EQ(gm->DiamondFromLevel, 3);
  EXPECT_EQ(gm->WaveDataAwared.Diamond, 0);
  EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 4) << "advanced once";
  EXPECT_EQ(GameManager::sceneName, "demo");
  EXPECT_FALSE(panel->entity().activeSelf());
  // A video of the panel's own offer or the bus event after the claim pays nothing more.
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDoubleCoin);
  EXPECT_DOUBLE_EQ(gm->GoldFromLevel, kClaim);
  EXPECT_EQ(gm->DiamondFromLevel, 3);
  EXPECT_TRUE(InterstitialShown()) << "level 3 is past the interstitial level";
  // The amounts live in the game manager through the loading scene into "demo", whose home
  // screen hands them to the reward panel, which credits them.
  const int diamondsBefore = SaveDataCom::Instance().DiamondNum;
  w.Frames(2);
  EXPECT_TRUE(engine::Scenes::IsLoaded("LoadingScene"));
  Seconds(8);
  ASSERT_TRUE(engine::Scenes::IsLoaded("demo"));
  EXPECT_FALSE(gm->isGetGoldFromLevel);
  EXPECT_FALSE(gm->isGetDiamondInLevel);
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, diamondsBefore + 3);
}

TEST_F(ResultPanel, TheDoubleByVideoPaysTheRateTimesAndSkipsTheInterstitial) {
  SaveDataCom::Instance().shootingLevel = 3;  // not below the free level: a video is needed
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  Seconds(2);
  panel->btn_Double->Press();
  EXPECT_FALSE(gm->isGetGoldFromLevel) << "nothing before the video grants";
  EXPECT_TRUE(panel->_isRewardPlayed);
  Seconds(5);  // the video plays and grants
  EXPECT_DOUBLE_EQ(gm->GoldFromLevel, kDoubled);
  EXPECT_EQ(gm->DiamondFromLevel, 7) << "3 x 2.5 truncated";
  EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 4);
  EXPECT_FALSE(InterstitialShown());
}

TEST_F(ResultPanel, BelowTheFreeLevelTheDoubleNeedsNoVideoAndTheGateStillApplies) {
  SaveDataCom::Instance().shootingLevel = 2;
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  w.Frames(1);  // the panel's set-up
  EXPECT_EQ(panel->AdImage->sprite(), panel->Free);
  Seconds(2);
  panel->btn_Double->Press();
  EXPECT_FALSE(panel->_isRewardPlayed);
  EXPECT_TRUE(gm->isGetGoldFromLevel);
  EXPECT_EQ(gm->DiamondFromLevel, 7);
  EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 3);
  EXPECT_TRUE(InterstitialShown());
}

TEST_F(ResultPanel, AVideoThatGrantsAfterThePlainClaimPaysNothing) {
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  Seconds(2);
  const int diamonds = SaveDataCom::Instance().DiamondNum;
  panel->btn_Double->Press();  // the video starts
  panel->btn_Get->Press();     // and the player claims the plain reward meanwhile
  EXPECT_DOUBLE_EQ(gm->GoldFromLevel, kClaim);
  EXPECT_EQ(gm->DiamondFromLevel, 3);
  // The video ends after the panel is gone; home pays the plain claim alone.
  Seconds(8);
  ASSERT_TRUE(engine::Scenes::IsLoaded("demo"));
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, diamonds + 3);
  EXPECT_EQ(SaveDataCom::Instance().shootingLevel, 4);
}

TEST_F(ResultPanel, WithoutAVideoTheDoubleGreysAndWaitsUntilTheClaimStopsIt) {
  Ads().SetVideoFill(false);
  ADMgr::instance->GetVideo = false;
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  Seconds(2);
  panel->btn_Double->Press();
  EXPECT_TRUE(Shown(panel->btn_Gray));
  EXPECT_FALSE(Shown(panel->btn_Double));
  EXPECT_TRUE(panel->VideoWaiting());
  panel->btn_Get->Press();
  EXPECT_FALSE(panel->VideoWaiting());
  EXPECT_DOUBLE_EQ(gm->GoldFromLevel, kClaim);
}

TEST_F(ResultPanel, AnArenaWinPaysItsGunItsCoinsAndOnlyANewBestsDiamonds) {
  const ExpectFaults declared{"Player: no resourceID for gun level 5; the current gun stays"};
  struct Case {
    const char* what;
    bool newBest;
    bool doubled;
    double coins;
    int diamonds;
  };
  // Arena: 5 min of income = 3000 coins, times the gun bonus (and 2.5 when doubled).
  const std::vector<Case> cases = {
      {"plain, no new best", false, false, 3300.0000715255737, 0},
      {"plain, new best", true, false, 3300.0000715255737, 50},
      {"doubled, new best", true, true, 8250.000178813934, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases.front()) {  // each case in a level of its own
      player = w.Load([this] { PlaceWave(); });
      ASSERT_NE(player, nullptr);
    }
    gm->LevelType = GamEnum::eLevelType::Arena;
    gm->isArenaNewBest = c.newBest;
    gm->WaveDataAwared.ArenaScore = 250;
    gm->WaveDataAwared.Diamond = 4;  // picked up in the arena
    gm->IsVictory = true;
    gm->isGetGoldFromLevel = gm->isGetDiamondInLevel = false;
    UIManager::_instance->OpenPanel(GamEnum::PanelType::LevelUpGiveCoinPanel);
    LevelUpGiveCoinPanel* panel = Result();
    ASSERT_NE(panel, nullptr);
    w.Frames(1);
    EXPECT_EQ(gm->RewardGunInArena, 5);
    EXPECT_TRUE(Shown(panel->ArenaReward));
    EXPECT_TRUE(Shown(panel->btn_Get)) << "no staged reveal in the arena";
    EXPECT_TRUE(Shown(panel->btn_Double));
    const int arenaLevel = SaveDataCom::Instance().ArenaLevel;
    if (c.doubled)
      panel->btn_Double->Press();
    else
      panel->btn_Get->Press();
    if (c.doubled) Seconds(5);
    EXPECT_DOUBLE_EQ(gm->GoldFromLevel, c.coins);
    EXPECT_EQ(gm->DiamondFromLevel, c.diamonds);
    EXPECT_EQ(SaveDataCom::Instance().ArenaLevel, arenaLevel + 1);
  }
}

// A run can end on the panel any way at all: from its opening on, every save holds the plain claim
// as GET would settle it, while memory waits for the player's choice. A claim then takes its
// place, so a save never holds both, and the one that opened the panel is on disk already.
TEST_F(ResultPanel, EverySaveHoldsTheOpenPanelsPlainClaimUntilAClaimReplacesIt) {
  SaveDataCom& save = SaveDataCom::Instance();
  const SaveDataCom before = save;
  LevelUpGiveCoinPanel* panel = WinNormal();
  ASSERT_NE(panel, nullptr);
  const SaveFileRead opened = IOHelper::GetData(GetConst::SAVEDATA_FILENAME());
  ASSERT_TRUE(opened.record) << opened.error;
  for (const SaveDataCom& written : {SaveManagerCom::Settled(), *opened.record}) {
    EXPECT_EQ(written.shootingLevel, before.shootingLevel + 1);
    EXPECT_DOUBLE_EQ(written.CoinsNum, before.CoinsNum + kClaim);
    EXPECT_EQ(written.DiamondNum, before.DiamondNum + 3);
  }
  EXPECT_EQ(save.shootingLevel, before.shootingLevel) << "memory waits for the claim";
  EXPECT_EQ(save.CoinsNum, before.CoinsNum);

  Seconds(2);
  panel->btn_Double->Press();
  for (int frame = 0; frame < 300 && !gm->isGetGoldFromLevel; ++frame) w.Frames(1);  // the video grants
  ASSERT_TRUE(gm->isGetGoldFromLevel);
  SaveDataCom written = SaveManagerCom::Settled();
  EXPECT_EQ(written.shootingLevel, before.shootingLevel + 1);
  EXPECT_DOUBLE_EQ(written.CoinsNum, before.CoinsNum + kDoubled) << "the doubled claim alone";
  EXPECT_EQ(written.DiamondNum, before.DiamondNum + 7);

  // Home, where the reward panel credits them: nothing is held outside the record any more.
  Seconds(10);
  ASSERT_TRUE(engine::Scenes::IsLoaded("demo"));
  written = SaveManagerCom::Settled();
  EXPECT_EQ(written.CoinsNum, save.CoinsNum);
  EXPECT_GE(save.CoinsNum, before.CoinsNum + kDoubled);
  EXPECT_EQ(written.DiamondNum, before.DiamondNum + 7);
  EXPECT_EQ(save.DiamondNum, before.DiamondNum + 7);
}

TEST_F(ResultPanel, AnArenaWinsGunIsQueuedOnceInEverySaveBeforeAndAfterTheClaim) {
  SaveDataCom& save = SaveDataCom::Instance();
  save.ExtraGuns = std::vector<int>{2};
  const SaveDataCom before = save;
  gm->LevelType = GamEnum::eLevelType::Arena;
  gm->isArenaNewBest = true;
  gm->WaveDataAwared.ArenaScore = 250;
  gm->IsVictory = true;
  UIManager::_instance->OpenPanel(GamEnum::PanelType::LevelUpGiveCoinPanel);
  LevelUpGiveCoinPanel* panel = Result();
  ASSERT_NE(panel, nullptr);
  w.Frames(1);
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const SaveDataCom written = SaveManagerCom::Settled();
    EXPECT_EQ(written.ExtraGuns, (std::vector<int>{2, 5}));
    EXPECT_EQ(written.ArenaLevel, before.ArenaLevel + 1);
    EXPECT_DOUBLE_EQ(written.CoinsNum, before.CoinsNum + 3300.0000715255737);
    EXPECT_EQ(written.DiamondNum, before.DiamondNum + 50);
  };
  check("on the open panel");
  EXPECT_EQ(save.ExtraGuns, before.ExtraGuns);
  panel->btn_Get->Press();
  check("claimed, on the way home");
}

// Every amount of the panel says what it is, in the player's language, and all of them, coins
// and diamonds alike, read in the one short number format: a thousand diamonds as 1.20K, not 1200.
TEST_F(ResultPanel, EveryAmountHasItsCaptionAndTheShortNumberFormat) {
  const ExpectFaults declared{"Player: no resourceID for gun level 5; the current gun stays"};
  PanelManager* panels = PanelManager::Instance();
  ASSERT_NE(panels, nullptr);
  panels->isChinese = true;  // captions that are only their keys would read in English
  struct Case {
    const char* what;
    GamEnum::eLevelType type;
    bool newBest;
  };
  const std::vector<Case> cases = {
      {"normal", GamEnum::eLevelType::Normal, false},
      {"arena, new best", GamEnum::eLevelType::Arena, true},
      {"arena", GamEnum::eLevelType::Arena, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases.front()) {
      player = w.Load([this] { PlaceWave(); });
      ASSERT_NE(player, nullptr);
    }
    gm->LevelType = c.type;
    gm->isArenaNewBest = c.newBest;
    gm->Config->ArenaNewScoreDiamond = 1500;
    gm->WaveDataAwared.Diamond = 1200;
    gm->HitBossTime = 2;
    gm->IsVictory = true;
    UIManager::_instance->OpenPanel(GamEnum::PanelType::LevelUpGiveCoinPanel);
    LevelUpGiveCoinPanel* panel = Result();
    ASSERT_NE(panel, nullptr);
    Seconds(2.5f);  // past the reveal
    const bool arena = c.type == GamEnum::eLevelType::Arena;
    struct Row {
      engine::Ref<engine::ui::Text> amount;
      const char* key;
    };
    const std::vector<Row> rows =
        arena ? std::vector<Row>{{panel->coinCount_Arena, "Arena reward"},
                                 {panel->raseCoin_Gun_Arena, "Gun bonus"},
                                 {panel->raseCoin_Score, "Diamonds"}}
              : std::vector<Row>{{panel->coinCount, "Level reward"},     {panel->raseCoin_Gun, "Gun bonus"},
                                 {panel->raseCoin_Level, "Level bonus"}, {panel->diamondCount, "Diamonds"},
                                 {panel->BossCoin, "Boss hits"},         {panel->doubleCount, "Double zone"}};
    for (const Row& row : rows) {
      ASSERT_TRUE(row.amount.Get()) << row.key;
      EXPECT_TRUE(Shown(row.amount)) << row.key;
      const engine::Transform* caption = row.amount->transform().Child("Caption");
      ASSERT_NE(caption, nullptr) << row.key;
      const auto* text = caption->entity().Get<engine::ui::Text>();
      ASSERT_NE(text, nullptr) << row.key;
      EXPECT_TRUE(caption->entity().activeInHierarchy()) << row.key;
      EXPECT_NE(text->text(), row.key) << "no Chinese text for " << row.key;
      EXPECT_EQ(text->text(), panels->GetStrLanguage(row.key));
      // Plain below a thousand (whole, or with two decimals), else two decimals and a letter.
      const std::string& shown = row.amount->text();
      const bool whole =
          !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos && (shown.size() < 4);
      const size_t dot = shown.find('.');
      const bool decimals = dot != std::string::npos && dot > 0 && shown.size() - dot >= 3 &&
                            shown.find_first_not_of("0123456789.KMBTPEZY") == std::string::npos;
      EXPECT_TRUE(whole || decimals) << row.key << " shows " << shown;
    }
    const std::string diamonds = (arena ? panel->raseCoin_Score : panel->diamondCount)->text();
    EXPECT_EQ(diamonds, arena ? (c.newBest ? "1.50K" : "0") : "1.20K");
  }
  panels->isChinese = false;
}

}  // namespace
