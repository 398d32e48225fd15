// Hit points on the first shooting scene: filled from the configuration by level type, lowered one
// at a time down to 0, with the blood flash, the screen's cells and the input gate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

// The red fill of each visible cell.
std::vector<float> CellFills(const ShootingUI& screen) {
  std::vector<float> out;
  for (engine::Transform* cell : screen._PlayerHpGrid->children())
    if (cell->entity().activeSelf()) out.push_back(cell->GetChild(0)->entity().Get<engine::ui::Image>()->fillAmount());
  return out;
}

float BloodAlpha(const ShootingUI& screen) { return screen.PlayerBloodImage.front()->color().a; }

class PlayerHitPoints : public ::testing::Test {
 protected:
  void Start(GamEnum::eLevelType type, int hp, int rallyHp) {
    player = w.Load([&] {
      GameManager* manager = GameManager::Instance();
      manager->LevelType = type;
      manager->Config->PlayerHp = hp;
      manager->Config->PlayerHp_Rally = rallyHp;
    });
    ASSERT_NE(player, nullptr);
    screen = player->ShootUI.Get();
    ASSERT_NE(screen, nullptr);
    w.Frames(6);
  }
  // A barrier hit as the gun makes it: the press closed the gate, the hit costs a point.
  int BarrierHit() {
    player->HandleInput(true);
    return player->SetHp(false, 1);
  }

  World w;
  Player* player = nullptr;
  ShootingUI* screen = nullptr;
};

TEST_F(PlayerHitPoints, ThreeBarrierHitsEmptyThreeCellsAndLeaveThePlayerDeadWithInputClosed) {
  Start(GamEnum::eLevelType::Normal, 3, 9);
  EXPECT_EQ(player->_MaxPlayerHp(), 3) << "the screen filled them before its first frame";
  EXPECT_EQ(player->_PlayerHp, 3);
  EXPECT_FALSE(player->isDie);
  EXPECT_TRUE(screen->_PlayerHpGrid->entity().activeSelf());
  EXPECT_EQ(CellFills(*screen), (std::vector<float>{1, 1, 1}));

  struct Hit {
    int left;
    bool dead, gateClosed;
    std::vector<float> fills;  // a second after the hit
  };
  const std::vector<Hit> hits = {
      {2, false, false, {1, 1, 0}},
      {1, false, false, {1, 0, 0}},
      {0, true, true, {0, 0, 0}},
      {0, true, true, {0, 0, 0}},  // a fourth loss keeps 0
  };
  for (size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE("hit " + std::to_string(i + 1));
    EXPECT_EQ(BarrierHit(), hits[i].left);
    EXPECT_EQ(player->_PlayerHp, hits[i].left);
    EXPECT_EQ(player->isDie, hits[i].dead);
    EXPECT_EQ(player->handleInput(), hits[i].gateClosed);
    EXPECT_EQ(BloodAlpha(*screen), 1.0f) << "a blood flash at full strength";
    w.Frames(61);
    EXPECT_EQ(BloodAlpha(*screen), 0.0f) << "faded within a second";
    EXPECT_EQ(CellFills(*screen), hits[i].fills);
  }
  EXPECT_EQ(player->_MaxPlayerHp(), 3);
}

TEST_F(PlayerHitPoints, AHitWhileRunningKeepsTheGateClosed) {
  Start(GamEnum::eLevelType::Normal, 3, 9);
  player->StartRunning();
  EXPECT_EQ(BarrierHit(), 2);
  EXPECT_TRUE(player->handleInput());
}

TEST_F(PlayerHitPoints, ReviveFillsAgain) {
  Start(GamEnum::eLevelType::Normal, 2, 9);
  BarrierHit();
  BarrierHit();
  ASSERT_TRUE(player->isDie);
  EXPECT_EQ(player->SetHp(true, 1), 2);
  EXPECT_FALSE(player->isDie);
  w.Frames(1);
  EXPECT_EQ(CellFills(*screen), (std::vector<float>{1, 1}));
}

TEST(PlayerHitPointsByLevelType, FilledFromTheConfigurationAndShownAsCellsInNormalLevelsOnly) {
  struct Case {
    GamEnum::eLevelType type;
    int hp, rallyHp;
    int full;
    bool cellsShown;
  };
  const std::vector<Case> cases = {
      {GamEnum::eLevelType::Normal, 5, 9, 5, true},
      {GamEnum::eLevelType::Normal, 1, 9, 1, false},  // a single hit point shows no cells
      {GamEnum::eLevelType::Rally, 5, 9, 9, false},   // the rally's own hit points, never shown as cells
      {GamEnum::eLevelType::Arena, 4, 9, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.hp);
    World local;
    Player* p = local.Load([&] {
      GameManager* manager = GameManager::Instance();
      manager->LevelType = c.type;
      manager->Config->PlayerHp = c.hp;
      manager->Config->PlayerHp_Rally = c.rallyHp;
    });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_MaxPlayerHp(), c.full);
    EXPECT_EQ(p->_PlayerHp, c.full);
    EXPECT_EQ(p->ShootUI->_PlayerHpGrid->entity().activeSelf(), c.cellsShown);
    if (c.cellsShown) {
      EXPECT_EQ(CellFills(*p->ShootUI), std::vector<float>(static_cast<size_t>(c.full), 1.0f));
    }
  }
}

// The bar an earlier screen showed is on the template, hidden, and nothing calls its operation:
// the fill jumps, the red trail slides after it, a value past the ends is clamped.
TEST_F(PlayerHitPoints, TheKeptBarFillsAtOnceAndItsTrailFollows) {
  Start(GamEnum::eLevelType::Normal, 3, 9);
  ASSERT_NE(screen->_PlayerHp.Get(), nullptr);
  ASSERT_NE(screen->_PlayerHpRed.Get(), nullptr);
  EXPECT_FALSE(screen->_PlayerHp->entity().activeInHierarchy());
  screen->SetPlayerHpBar(0.25f);
  EXPECT_FLOAT_EQ(screen->_PlayerHp->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(screen->_PlayerHpRed->fillAmount(), 1);
  w.rt.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(screen->_PlayerHpRed->fillAmount(), 0.25f);
  screen->SetPlayerHpBar(0.1f);
  screen->SetPlayerHpBar(2);
  w.rt.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(screen->_PlayerHp->fillAmount(), 1);
  EXPECT_FLOAT_EQ(screen->_PlayerHpRed->fillAmount(), 1) << "a second call replaces the running slide";
}

}  // namespace
