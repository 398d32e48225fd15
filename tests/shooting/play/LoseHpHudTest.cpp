// The floating numbers of the shooting screen: pooled texts made only when all are in use, reused
// once free, placed at x 0 after an idle pool and at random x within the markers otherwise.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "shooting/play/LoseHpHud.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

float X(const engine::Ref<engine::ui::Text>& t) {
  return t->entity().transformAs<engine::ui::UiTransform>().anchoredPosition().x;
}

class LoseHpHudPool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(w.Start(3, 2), nullptr);
    GameManager::Instance()->LevelType = GamEnum::eLevelType::Arena;
    GameManager::Instance()->Config->ArenaBombScore = 50;
    hud = w.screen->GetLoseHpHud();
    ASSERT_NE(hud, nullptr);
  }
  ScreenWorld w;
  LoseHpHud* hud = nullptr;
};

TEST_F(LoseHpHudPool, TheScreenMakesOneHudAndKeepsIt) {
  EXPECT_EQ(w.screen->GetLoseHpHud(), hud);
  EXPECT_EQ(hud->transform().parent(), &w.screen->transform());
}

TEST_F(LoseHpHudPool, TextsBySignAndKind) {
  struct Case {
    const char* what;
    GamEnum::eLevelType level;
    float value;
    bool bomb;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"arena score", GamEnum::eLevelType::Arena, 5, false, "+5"},
      {"a fraction elsewhere", GamEnum::eLevelType::Normal, 2.5f, false, "-2.5"},
      {"a bomb shows the penalty, not the value", GamEnum::eLevelType::Arena, 3, true, "-50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager::Instance()->LevelType = c.level;
    hud->ShowHud(c.value, c.bomb);
    EXPECT_EQ(hud->_HudDic.back().first->text(), c.text);
    w.Frames(120);
  }
  hud->ShowBomb();
  EXPECT_EQ(hud->_HudBombDic.back().first->text(), "-50");
  hud->ShowCombo(3);
  EXPECT_EQ(hud->_ComboDic.back().first->text(), "+3");
}

TEST_F(LoseHpHudPool, TenHitsWithinTheirLifeMakeTenTextsAndLaterHitsReuseThem) {
  for (int i = 0; i < 10; ++i) {
    hud->ShowHud(static_cast<float>(i + 1), false);
    w.Frames(6);  // 0.1 s between hits: all ten are alive together
  }
  ASSERT_EQ(hud->_HudDic.size(), 10u);
  EXPECT_EQ(hud->_HudCount, 10);
  EXPECT_EQ(X(hud->_HudDic[0].first), 0.0f) << "the first text of an idle pool stands in the middle";
  for (size_t i = 1; i < 10; ++i) {
    EXPECT_GE(X(hud->_HudDic[i].first), hud->_xMin);
    EXPECT_LE(X(hud->_HudDic[i].first), hud->_xMax);
  }
  std::set<engine::ui::Text*> made;
  for (auto& entry : hud->_HudDic) made.insert(entry.first.Get());

  w.Frames(120);  // 1.9 s after the last one: all free again
  EXPECT_EQ(hud->_HudCount, 0);
  for (int i = 0; i < 10; ++i) {
    hud->ShowHud(1, false);
    w.Frames(2);
  }
  EXPECT_EQ(hud->_HudDic.size(), 10u) << "no text was made for the second round";
  for (auto& entry : hud->_HudDic) EXPECT_TRUE(made.count(entry.first.Get()));
  EXPECT_EQ(X(hud->_HudDic[0].first), 0.0f);
}

TEST_F(LoseHpHudPool, ATextPopsRisesAndFadesOnGameTime) {
  hud->ShowHud(5, false);
  engine::ui::Text* text = hud->_HudDic[0].first.Get();
  auto& t = text->entity().transformAs<engine::ui::UiTransform>();
  w.Frames(24);  // 0.2 s pop and 0.2 s pause: at the middle marker, opaque
  EXPECT_NEAR(t.anchoredPosition().y, hud->_yMid, 1.0f);
  EXPECT_NEAR(text->color().a, 1.0f, 0.01f);
  w.Frames(92);  // the 1.5 s rise done
  EXPECT_NEAR(t.anchoredPosition().y, hud->_yHigh, 1.0f);
  EXPECT_NEAR(text->color().a, 0.0f, 0.01f);
  EXPECT_EQ(hud->_HudCount, 0);
  EXPECT_GT(hud->_yHigh, hud->_yMid);
}

TEST_F(LoseHpHudPool, ComboTextsPauseLonger) {
  hud->ShowCombo(1);
  w.Frames(60 * 2);  // 2 s: still rising (0.2 + 1.5 + 1.5 s in all)
  EXPECT_EQ(hud->_ComboCount, 1);
  w.Frames(75);
  EXPECT_EQ(hud->_ComboCount, 0);
}

}  // namespace
