// The game manager's level operations: result entries by kind and level type, the end of a level
// (pass report, best-score uploads, saved scores, the panel 0.5 s of game time later) and the
// settlement of a level's diamonds and counters.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/AwredType.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/NotifiManager.h"
#include "foundation/PassToReward.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/UIManager.h"
#include "shooting/play/UIbBasicHelp.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/RecordingEventClient.h"
#include "tests/foundation/RecordingRankClient.h"

using GamEnum::AwredType;
using GamEnum::eLevelType;
using GamEnum::eRankType;
using GamEnum::PanelType;
using GamEnum::PassToReward;
using Upload = RecordingRankClient::Upload;

namespace {

// The step for all timed checks: the panel's half second is 30 of these frames.
constexpr float kFrame = 1.0f / 60.0f;

// An end-of-level panel that notes each opening, in order, by its kind.
class NotingPanel : public UIbBasicHelp {
 public:
  // Shared by both panel kinds and kept between tests, so SetUp and the end-of-level cases clear
  // it.
  static inline std::vector<GamEnum::PanelType> opened;
  void OPenPnael() override {
    UIbBasicHelp::OPenPnael();
    opened.push_back(this->PanelType);
  }
};

// Indexed by the enum's value, so the names must keep the order of eLevelType.
const char* NameOf(eLevelType t) {
  static const char* const kNames[] = {"Normal", "Rally", "Arena", "FreeMove"};
  return kNames[static_cast<int>(t)];
}

// Gives each test a runtime with a real manager and UIManager, while recording clients and noting
// panels take the place of what an end of level reaches. Its effects can then be read as uploads,
// pass reports, closed waves and opened panels.
class LevelResults : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    // The root comes before the manager, whose creation loads the configuration the tests depend
    // on.
    engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
    // Set before the manager is created, because creation already reads it to switch the console
    // log.
    SaveDataCom::Instance().OpenMobleDebug = true;
    SaveDataCom::Instance().MaxGunLevel = 2;  // a returning player: no server request
    manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Config.has_value());
    ui = engine::Entity::Create("UIManager")->Add<UIManager>();
    NotingPanel::opened.clear();
    for (PanelType kind : {PanelType::TryAgainUI, PanelType::LevelUpGiveCoinPanel}) {
      const std::string path = "UI/" + GamEnum::NameOf(kind);
      engine::Templates::Register(path, [kind] {
        engine::Entity* e = engine::Entity::Create(GamEnum::NameOf(kind));
        e->Add<NotingPanel>();
        return e;
      });
      // The entry in UiDic ties the kind to the template just registered, which builds an entity
      // with a NotingPanel.
      ResourceMananger::Instance()->UiDic[kind] = engine::Templates::Get(path);
    }
    RankClient::Install(&ranks);
    EventClient::Install(&events);
    EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack<>(this, &LevelResults::WavePassed));
  }
  void TearDown() override {
    // The recorders are members of the fixture and the clients are installed by pointer, so the
    // pointers are dropped before the fixture goes away.
    RankClient::Install(nullptr);
    EventClient::Install(nullptr);
  }
  void WavePassed() { ++closedWaves; }
  // A fresh level of the type; level 3 of the table is the current normal level.
  void StartLevel(eLevelType type) {
    manager->LevelType = type;
    // Tests run several levels on one manager, so results and flags from the level before must not
    // reach the next one.
    manager->M_WaveDataAwared().Reset();
    manager->isArenaNewBest = false;
    manager->IsVictory = false;
    // More than a check: the call makes level 3 the current level, and its number is the factor
    // for normal scores.
    ASSERT_NE(manager->GetlistLevelData(3), nullptr);
  }
  void Frames(int n) { rt.StepFrames(n, kFrame); }

  // Declared first, so it is created before the recorders and destroyed after them. The two raw
  // pointers below refer to components living in its world and own nothing.
  engine::Runtime rt;
  GameManager* manager = nullptr;
  UIManager* ui = nullptr;
  RecordingRankClient ranks;
  RecordingEventClient events;
  int closedWaves = 0;
};

TEST_F(LevelResults, AResultEntryByKindAndLevelType) {
  struct Case {
    AwredType kind;
    eLevelType type;
    // The two amounts differ in nearly every row to show which one counts: coins, diamonds and
    // energy take count, while arena and normal scores take addScore.
    int count, addScore;
    WaveDataAwared after;  // Score, Diamond, Coin, SkillEnergy, RallyDistance, ArenaScore
  };
  const Case cases[] = {
      {AwredType::Coin, eLevelType::Normal, 5, 9, {0, 0, 5, 0, 0, 0}},
      {AwredType::Diamond, eLevelType::Rally, 2, 9, {0, 2, 0, 0, 0, 0}},
      {AwredType::Diamond, eLevelType::Arena, 1, 1, {0, 1, 0, 0, 0, 0}},
      {AwredType::Energy, eLevelType::Arena, 7, 9, {0, 0, 0, 7, 0, 0}},
      {AwredType::Score, eLevelType::Arena, 9, 4, {0, 0, 0, 0, 0, 4}},
      {AwredType::Score, eLevelType::Arena, 0, -10, {0, 0, 0, 0, 0, -10}},  // the bomb may go below 0
      {AwredType::Score, eLevelType::Rally, 9, 50, {0, 0, 0, 0, 1, 0}},     // one unit whatever the score
      {AwredType::Score, eLevelType::Normal, 9, 2, {6, 0, 0, 0, 0, 0}},     // times the level's number
      {AwredType::Score, eLevelType::FreeMove, 9, 2, {0, 0, 0, 0, 0, 0}},
      {AwredType::One, eLevelType::Normal, 9, 2, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Clears the results, so the expected values are totals for one entry and not sums over the
    // rows.
    StartLevel(c.type);
    manager->AddAward(c.kind, c.count, c.addScore);
    const WaveDataAwared& r = manager->M_WaveDataAwared();
    const std::string what = std::to_string(static_cast<int>(c.kind)) + " in " + NameOf(c.type);
    // All six fields are compared, so an entry that also touched another field would be caught.
    EXPECT_EQ(r.Score, c.after.Score) << what;
    EXPECT_EQ(r.Diamond, c.after.Diamond) << what;
    EXPECT_EQ(r.Coin, c.after.Coin) << what;
    EXPECT_EQ(r.SkillEnergy, c.after.SkillEnergy) << what;
    EXPECT_EQ(r.RallyDistance, c.after.RallyDistance) << what;
    EXPECT_EQ(r.ArenaScore, c.after.ArenaScore) << what;
  }
}

TEST_F(LevelResults, EntriesNeverWrapAndDiamondsNeverGoBelowZero) {
  StartLevel(eLevelType::Normal);
  WaveDataAwared& r = manager->M_WaveDataAwared();
  manager->AddAward(AwredType::Diamond, 3, 0);
  // 3 - 5 would be -2; the count stops at 0.
  manager->AddAward(AwredType::Diamond, -5, 0);
  EXPECT_EQ(r.Diamond, 0);
  r.Diamond = INT_MAX - 1;
  manager->AddAward(AwredType::Diamond, 5, 0);
  EXPECT_EQ(r.Diamond, INT_MAX);
  r.Score = INT_MAX - 10;
  // The product alone is beyond an int, so the multiplication has to saturate as well as the
  // addition to the score.
  manager->AddAward(AwredType::Score, 0, INT_MAX);  // times level 3
  EXPECT_EQ(r.Score, INT_MAX);
  // The reference r stays valid, because StartLevel resets the same results object in place.
  StartLevel(eLevelType::Arena);
  r.ArenaScore = INT_MIN + 1;
  // Arena scores have no floor at 0, only the lowest int: INT_MIN + 1 - 10 stops at INT_MIN.
  manager->AddAward(AwredType::Score, 0, -10);
  EXPECT_EQ(r.ArenaScore, INT_MIN);
}

TEST_F(LevelResults, ANormalScoreWithoutACurrentLevelCountsNothing) {
  const ExpectFaults declared{"未获取关卡"};
  StartLevel(eLevelType::Normal);
  // Has to follow StartLevel, which makes level 3 current. Without a level there is no number to
  // multiply by, so the manager logs an error and adds nothing.
  manager->M_WaveLevelData().reset();
  engine::LogCapture log;
  manager->AddAward(AwredType::Score, 0, 2);
  EXPECT_EQ(manager->M_WaveDataAwared().Score, 0);
  EXPECT_TRUE(log.ContainsError("未获取关卡"));
}

TEST_F(LevelResults, TheArenaPassMarkRisesWithTheArenaLevel) {
  // The shipped configuration: 100 to pass arena level 0, 20 more per level.
  ASSERT_EQ(manager->Config->ArenaBasicScore, 100);
  // The scores in the cases are worked out from these two values, so a changed configuration stops
  // the test here.
  ASSERT_EQ(manager->Config->ArenaAddScore, 20);
  struct Case {
    int arenaLevel, score;
    bool passed;
  };
  // The mark is 100 + 20 * level, and reaching it is enough: at level 2 it is 140, so 139 fails
  // and 140 passes.
  for (const Case c : {Case{0, 99, false}, Case{0, 100, true}, Case{2, 139, false}, Case{2, 140, true},
                       Case{2, 500, true}, Case{0, -10, false}}) {
    StartLevel(eLevelType::Arena);
    SaveDataCom::Instance().ArenaLevel = c.arenaLevel;
    manager->M_WaveDataAwared().ArenaScore = c.score;
    EXPECT_EQ(manager->isArenaPassed(), c.passed) << c.arenaLevel << " " << c.score;
  }
}

// The saved scores an end of a level reads and writes.
struct Saved {
  // After a win shootingScore keeps the higher value (30 against 45 leaves 45), while totalScore
  // is a running sum (100 + 30 = 130).
  int bestRally, bestArena, shootingScore, totalScore;
};

// One end of a level: what it starts from and everything it must leave behind.
struct EndCase {
  const char* name;
  eLevelType type;
  bool won;
  WaveDataAwared results;
  bool arenaNewBest;  // the shooting screen raised the arena best during the level
  Saved before;
  // Expected.
  std::vector<Upload> uploads;
  // A pass is reported for a win in each level type, but the wave is closed only by a win in a
  // normal or free-move level.
  int passes, closedWaves;
  Saved after;
  PanelType panel;
};

// The arguments follow the field order of EndCase. A short list such as {30} sets Score and leaves
// the other results at their defaults.
EndCase End(const char* name, eLevelType type, bool won, WaveDataAwared results, bool arenaNewBest, Saved before,
            std::vector<Upload> uploads, int passes, int closedWaves, Saved after, PanelType panel) {
  return EndCase{name, type, won, results, arenaNewBest, before, std::move(uploads), passes, closedWaves, after, panel};
}

// A normal win uploads the new total. A rally uploads its distance and an arena its score once the
// saved best is reached, won or lost, so a score equal to a best raised during play still counts.
// With arenaNewBest set the saved best is sent, 95 and not the final 70. Free move uploads
// nothing; its win raises shootingScore but not the total.
TEST_F(LevelResults, TheEndOfALevelByLevelTypeWonAndLost) {
  constexpr eLevelType Normal = eLevelType::Normal, Rally = eLevelType::Rally, Arena = eLevelType::Arena,
                       FreeMove = eLevelType::FreeMove;
  constexpr PanelType Result = PanelType::LevelUpGiveCoinPanel, TryAgain = PanelType::TryAgainUI;
  // Results: Score, Diamond, Coin, SkillEnergy, RallyDistance, ArenaScore.
  const EndCase cases[] = {
      End("normal won", Normal, true, {30}, false, {0, 0, 10, 100}, {{eRankType::Score, 130}}, 1, 1, {0, 0, 30, 130},
          Result),
      End("normal won below the week's best", Normal, true, {30}, false, {0, 0, 45, 100}, {{eRankType::Score, 130}}, 1,
          1, {0, 0, 45, 130}, Result),
      End("normal lost", Normal, false, {30}, false, {0, 0, 10, 100}, {}, 0, 0, {0, 0, 10, 100}, TryAgain),
      End("rally lost at the raised best", Rally, false, {0, 0, 0, 0, 61}, false, {61, 0, 10, 100},
          {{eRankType::Distance, 61}}, 0, 0, {61, 0, 10, 100}, TryAgain),
      End("rally lost below the best", Rally, false, {0, 0, 0, 0, 57}, false, {60, 0, 10, 100}, {}, 0, 0,
          {60, 0, 10, 100}, TryAgain),
      End("rally won beyond the best", Rally, true, {0, 0, 0, 0, 70}, false, {60, 0, 10, 100},
          {{eRankType::Distance, 70}}, 1, 0, {70, 0, 10, 100}, Result),
      End("arena lost at the week's best", Arena, false, {0, 0, 0, 0, 0, 80}, false, {0, 80, 10, 100},
          {{eRankType::Arena, 80}}, 0, 0, {0, 80, 10, 100}, TryAgain),
      End("arena won beyond the best", Arena, true, {0, 0, 0, 0, 0, 150}, false, {0, 90, 10, 100},
          {{eRankType::Arena, 150}}, 1, 0, {0, 150, 10, 100}, Result),
      // A bomb took the score back below the best the level had raised: the peak is uploaded.
      End("arena won after a bomb below its raised best", Arena, true, {0, 0, 0, 0, 0, 70}, true, {0, 95, 10, 100},
          {{eRankType::Arena, 95}}, 1, 0, {0, 95, 10, 100}, Result),
      End("arena lost below an earlier best", Arena, false, {0, 0, 0, 0, 0, 50}, false, {0, 95, 10, 100}, {}, 0, 0,
          {0, 95, 10, 100}, TryAgain),
      End("free move won", FreeMove, true, {30}, false, {0, 0, 10, 100}, {}, 1, 1, {0, 0, 30, 100}, Result),
      End("free move lost", FreeMove, false, {30}, false, {0, 0, 10, 100}, {}, 0, 0, {0, 0, 10, 100}, TryAgain),
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(c.type);
    // Results and flag are filled in after StartLevel, which clears both.
    manager->M_WaveDataAwared() = c.results;
    manager->isArenaNewBest = c.arenaNewBest;
    SaveDataCom& save = SaveDataCom::Instance();
    save.RallyBestScore = c.before.bestRally;
    save.ArenaBestScore = c.before.bestArena;
    save.shootingScore = static_cast<float>(c.before.shootingScore);
    save.TotalScore = c.before.totalScore;
    ranks.uploads.clear();
    events.passes.clear();
    NotingPanel::opened.clear();
    closedWaves = 0;

    // Sent as an event, so the manager's own listener is covered along with the logic behind it.
    EventCenter::Broadcast(EventTypeEnum::GameOver, c.won);

    // Everything but the panel happens at once.
    EXPECT_EQ(ranks.uploads, c.uploads);
    // An ASSERT, because the first report is indexed next and must exist.
    ASSERT_EQ(static_cast<int>(events.passes.size()), c.passes);
    if (c.passes) {
      EXPECT_EQ(events.passes[0], (RecordingEventClient::Pass{"by_step", 0, false, 0}));
    }
    EXPECT_EQ(closedWaves, c.closedWaves);
    EXPECT_EQ(manager->IsVictory1(), c.won);
    EXPECT_EQ(save.RallyBestScore, c.after.bestRally);
    EXPECT_EQ(save.ArenaBestScore, c.after.bestArena);
    EXPECT_FLOAT_EQ(save.shootingScore, static_cast<float>(c.after.shootingScore));
    EXPECT_EQ(save.TotalScore, c.after.totalScore);
    // The panel half a second of game time later, once.
    Frames(29);
    // 29 frames are about 0.483 s, just short of the delay. Three more reach about 0.533 s, which
    // leaves room for rounding in the summed frame times.
    EXPECT_TRUE(NotingPanel::opened.empty());
    Frames(3);
    EXPECT_EQ(NotingPanel::opened, std::vector<PanelType>{c.panel});
    EXPECT_EQ(ui->panelType, c.panel);
    // Another second passes to show that the delay runs once and does not open the panel again.
    Frames(60);
    EXPECT_EQ(NotingPanel::opened.size(), 1u);
  }
}

TEST_F(LevelResults, ThePanelWaitsWhileTheGameIsPaused) {
  StartLevel(eLevelType::Normal);
  EventCenter::Broadcast(EventTypeEnum::GameOver, true);
  engine::Time::SetTimeScale(0);
  // Ten seconds of frames at time scale 0 add no game time, so the delay does not advance.
  Frames(600);
  EXPECT_TRUE(NotingPanel::opened.empty());
  // The uploads did not wait.
  EXPECT_EQ(ranks.uploads.size(), 1u);
  engine::Time::SetTimeScale(1);
  // The whole delay is still to run after the pause: 29 frames remain too few.
  Frames(29);
  EXPECT_TRUE(NotingPanel::opened.empty());
  Frames(3);
  EXPECT_EQ(NotingPanel::opened, std::vector<PanelType>{PanelType::LevelUpGiveCoinPanel});
}

TEST_F(LevelResults, ThePanelFollowsTheVictoryFlagAsItIsWhenTheDelayEnds) {
  StartLevel(eLevelType::Normal);
  manager->GameOverLogicMananger(true);
  // The delayed step reads the flag when it opens the panel, not when the level ended.
  // LevelOverRewards clears this flag too, so settling within the half second would turn a win's
  // panel into the try-again one.
  manager->IsVictory = false;
  Frames(32);
  EXPECT_EQ(NotingPanel::opened, std::vector<PanelType>{PanelType::TryAgainUI});
}

TEST_F(LevelResults, WithoutAShootingPanelManagerTheEndOpensNothing) {
  const ExpectFaults declared{"GameManager: no shooting panel manager to open the level's end panel"};
  // From here on ui points to a destroyed component and must not be used in this test.
  engine::DestroyNow(&ui->entity());
  StartLevel(eLevelType::Normal);
  engine::LogCapture log;
  manager->GameOverLogicMananger(false);
  // Runs past the half second, so the delayed opening has had its turn without a UIManager.
  Frames(32);
  EXPECT_TRUE(log.ContainsError("no shooting panel manager"));
}

TEST_F(LevelResults, AWinSlidesInTheNoticeBanner) {
  engine::Entity* root = engine::Entity::Create("Banner");
  engine::Entity* strip = engine::Entity::Create("notifi", &root->transform());
  strip->transform().SetLocalPosition({0, 800, 0});
  auto* banner = root->Add<NotifiManager>();
  banner->notifi = &strip->transform();
  // This frame has to run before the win, because the slide is measured from the height kept here.
  Frames(1);  // its first frame keeps the resting height
  StartLevel(eLevelType::Normal);
  manager->GameOverLogicMananger(true);
  // Just over one second, after which the strip rests kDrop below its starting height of 800.
  Frames(61);
  EXPECT_NEAR(strip->transform().localPosition().y, 800 - NotifiManager::kDrop, 1e-3f);
}

TEST_F(LevelResults, TheSavedTotalNeverWraps) {
  StartLevel(eLevelType::Normal);
  SaveDataCom::Instance().TotalScore = INT_MAX - 5;
  // 100 points on top of INT_MAX - 5 would overflow. The upload carries the same saturated total
  // as the save.
  manager->M_WaveDataAwared().Score = 100;
  manager->GameOverLogicMananger(true);
  EXPECT_EQ(SaveDataCom::Instance().TotalScore, INT_MAX);
  EXPECT_EQ(ranks.uploads, (std::vector<Upload>{{eRankType::Score, INT_MAX}}));
}

TEST_F(LevelResults, SettlementByKindAndLevelType) {
  struct Case {
    PassToReward kind;
    eLevelType type;
    bool victory, isnextwave;
    // Expected: the save's diamonds (from 10), the diamonds kept for the home screen (from 0),
    // the normal level (from 4) and the arena level (from 2).
    int diamondNum, kept;
    // Set by every rally settlement, even by Reset, which keeps 0 diamonds.
    bool keptFlag;
    int shootingLevel, arenaLevel;
  };
  // The level holds 7 diamonds, so the save goes from 10 to 24 with Double, 17 with One and 10
  // with Reset. A rally leaves the save at 10 and keeps its 14, 7 or 0 for the home screen. The
  // normal level rises only after a win that moves on; rally and free move raise neither counter.
  const Case cases[] = {
      {PassToReward::Double, eLevelType::Normal, true, true, 24, 0, false, 5, 2},
      {PassToReward::One, eLevelType::Normal, true, true, 17, 0, false, 5, 2},
      {PassToReward::Reset, eLevelType::Normal, true, true, 10, 0, false, 5, 2},
      {PassToReward::One, eLevelType::Normal, true, false, 17, 0, false, 4, 2},  // won, not moving on
      {PassToReward::One, eLevelType::Normal, false, true, 17, 0, false, 4, 2},  // lost
      {PassToReward::Double, eLevelType::Arena, true, true, 24, 0, false, 4, 3},
      {PassToReward::Reset, eLevelType::Arena, false, false, 10, 0, false, 4, 2},
      {PassToReward::Double, eLevelType::Rally, true, true, 10, 14, true, 4, 2},
      {PassToReward::One, eLevelType::Rally, false, false, 10, 7, true, 4, 2},
      {PassToReward::Reset, eLevelType::Rally, false, false, 10, 0, true, 4, 2},
      {PassToReward::One, eLevelType::FreeMove, true, true, 17, 0, false, 4, 2},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.kind)) + " " + NameOf(c.type) +
                             (c.victory ? " won" : " lost") + (c.isnextwave ? " next" : "");
    StartLevel(c.type);
    SaveDataCom& save = SaveDataCom::Instance();
    save.DiamondNum = 10;
    save.shootingLevel = 4;
    save.ArenaLevel = 2;
    manager->isGetDiamondInLevel = false;
    // Both the amount and its flag outlive a settlement, so a rally row would otherwise show up in
    // the rows after it.
    manager->DiamondFromLevel = 0;
    manager->IsVictory = c.victory;
    WaveDataAwared& r = manager->M_WaveDataAwared();
    // Each field starts above 0, so it is visible which ones the settlement clears and which it
    // leaves.
    r = WaveDataAwared{30, 7, 5, 3, 12, 40};

    manager->LevelOverRewards(c.kind, c.isnextwave);

    EXPECT_EQ(save.DiamondNum, c.diamondNum) << what;
    EXPECT_EQ(manager->DiamondFromLevel, c.kept) << what;
    EXPECT_EQ(manager->isGetDiamondInLevel, c.keptFlag) << what;
    EXPECT_EQ(save.shootingLevel, c.shootingLevel) << what;
    EXPECT_EQ(save.ArenaLevel, c.arenaLevel) << what;
    // Settlement uses up the victory, so the same win cannot raise a level counter a second time.
    EXPECT_FALSE(manager->IsVictory) << what;
    // Scores and diamonds cleared; coins and energy left alone.
    EXPECT_EQ(r.Score + r.RallyDistance + r.ArenaScore + r.Diamond, 0) << what;
    EXPECT_EQ(r.Coin, 5) << what;
    EXPECT_EQ(r.SkillEnergy, 3) << what;
  }
}

TEST_F(LevelResults, DoubledDiamondsSaturate) {
  StartLevel(eLevelType::Normal);
  SaveDataCom::Instance().DiamondNum = INT_MAX - 3;
  // Doubled this is INT_MAX + 19, so the doubling has to saturate before the sum with the save's
  // diamonds does.
  manager->M_WaveDataAwared().Diamond = INT_MAX / 2 + 10;
  manager->LevelOverRewards(PassToReward::Double, false);
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, INT_MAX);
  // A rally pays into DiamondFromLevel instead of the save, so that path needs its own check.
  StartLevel(eLevelType::Rally);
  manager->M_WaveDataAwared().Diamond = INT_MAX / 2 + 10;
  manager->LevelOverRewards(PassToReward::Double, false);
  EXPECT_EQ(manager->DiamondFromLevel, INT_MAX);
}

TEST_F(LevelResults, TheResultPanelLeavesItsAmountsForTheHomeScreen) {
  manager->GetGoldInLevel(1234.5);
  manager->GetDiamondInLevet(17);
  EXPECT_TRUE(manager->isGetGoldFromLevel);
  EXPECT_DOUBLE_EQ(manager->GoldFromLevel, 1234.5);
  EXPECT_TRUE(manager->isGetDiamondInLevel);
  EXPECT_EQ(manager->DiamondFromLevel, 17);
  // An amount below 0 is never left to pay out.
  manager->GetGoldInLevel(-5);
  // A call replaces the amount and does not add to it: after 17, a -3 leaves 0.
  manager->GetDiamondInLevet(-3);
  EXPECT_DOUBLE_EQ(manager->GoldFromLevel, 0);
  EXPECT_EQ(manager->DiamondFromLevel, 0);
}

// What the game manager holds for the home screen is in every save until the home screen takes
// it: a rally's diamonds after its settlement, a level's coins and diamonds, the arena's reward
// gun (with the extra guns already queued). Memory keeps them for the home screen, once.
TEST_F(LevelResults, TheAmountsOnTheirWayHomeAreInEverySave) {
  SaveDataCom& save = SaveDataCom::Instance();
  save.ExtraGuns = std::vector<int>{7};
  // A copy taken while save stays a reference to the live data, so later comparisons show whether
  // memory changed.
  const SaveDataCom before = save;
  StartLevel(eLevelType::Rally);
  manager->M_WaveDataAwared().Diamond = 4;
  manager->LevelOverRewards(PassToReward::Double, false);
  // The 4 diamonds doubled are 8. Settled() returns a separate copy with the waiting amounts
  // added, while the live save stays as it was.
  EXPECT_EQ(SaveManagerCom::Settled().DiamondNum, before.DiamondNum + 8);
  EXPECT_EQ(save.DiamondNum, before.DiamondNum);

  manager->GetGoldInLevel(1234.5);
  // Replaces the rally's 8 that were still waiting, so the written save gains 17 and not 25.
  manager->GetDiamondInLevet(17);
  // Queued behind the extra gun already there, which gives 7, 11.
  manager->RewardGunInArena = 11;
  const SaveDataCom written = SaveManagerCom::Settled();
  EXPECT_DOUBLE_EQ(written.CoinsNum, before.CoinsNum + 1234.5);
  EXPECT_EQ(written.DiamondNum, before.DiamondNum + 17);
  EXPECT_EQ(written.ExtraGuns, (std::vector<int>{7, 11}));
  EXPECT_EQ(save, before) << "memory is left for the home screen";
  manager->RewardGunInArena = 40;  // names no gun: nothing is queued
  EXPECT_EQ(SaveManagerCom::Settled().ExtraGuns, before.ExtraGuns);
}

}  // namespace
