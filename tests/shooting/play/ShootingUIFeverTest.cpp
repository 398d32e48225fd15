// The shooting screen's fever display on the first shooting scene, with the game slowed to a
// fifth as in a fever: what runs on real time (counter colour, pulse, banner) and what on game
// time (white flash, the total), the combo count, and when the banner before the last wave runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "foundation/Configuration.h"
#include "foundation/PanelManager.h"
#include "shooting/play/ShootingUI.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

using engine::Color;
using shooting_test::World;

// The fever's length in seconds, written to the configuration and also used as the time to wait
// for the colour change to end.
constexpr float kFever = 2.0f;

// Compares alpha as well as the three colour channels; the tolerance takes up small differences in
// a running blend.
bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
         std::abs(a.a - b.a) < tolerance;
}

class ShootingUIFeverTest : public ::testing::Test {
 protected:
  // Tests call this once per case, and each call loads the scene again and replaces the fixture's
  // pointers, so widgets must be fetched after it.
  void Open(GamEnum::eLevelType type = GamEnum::eLevelType::Normal, int waves = 3) {
    SaveDataCom::Instance().shootingLevel = 5;
    PanelManager::Instance();  // the language table, kept from the home screen
    player = w.Load([&] {
      manager = GameManager::Instance();
      manager->LevelType = type;
      manager->Config->FeverTimeLength = kFever;
      w.Waves(waves);
      // The record gets as many entries as waves were placed, so the level's last wave is the same
      // number by either count.
      manager->WaveLevelData.emplace();
      manager->WaveLevelData->waveDatas.resize(static_cast<size_t>(waves));
    });
    ASSERT_NE(player, nullptr);
    screen = player->ShootUI.Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_TextBossCombo.Get(), nullptr);
    w.Frames(2);
  }
  // Turns seconds into frames at 60 a second, whatever the time scale. Adding 0.5 rounds to the
  // nearest frame, so a product just under a whole number does not lose one.
  void RealSeconds(float seconds) { w.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  float CounterScale() const { return screen->_TextBossCombo->transform().localScale().x; }

  World w;
  Player* player = nullptr;
  GameManager* manager = nullptr;
  ShootingUI* screen = nullptr;
};

TEST_F(ShootingUIFeverTest, TheCounterCountsEveryComboAndTheTotalFollowsTheFever) {
  // Zero hits covers a fever without a combo, which still has to show "Combo x0" and a total of
  // "+0".
  for (int hits : {0, 10}) {
    SCOPED_TRACE(std::to_string(hits) + " hits");
    Open();
    engine::Time::SetTimeScale(0.2f);
    EventCenter::Broadcast<bool>(EventTypeEnum::FeverTime, true);
    engine::ui::Text* counter = screen->_TextBossCombo.Get();
    EXPECT_TRUE(counter->entity().activeInHierarchy());
    EXPECT_FALSE(screen->_TrTotalCombo->entity().activeSelf());
    EXPECT_FALSE(screen->_TargetHpBG->activeSelf()) << "the target bar gives way";
    EXPECT_EQ(counter->text(), "Combo x0");
    EXPECT_TRUE(Near(counter->color(), Color(0, 0.8f, 1, 1)));
    for (int i = 0; i < hits; ++i) {
      EventCenter::Broadcast(EventTypeEnum::BossCombo);
      w.Frames(1);
    }
    EXPECT_EQ(counter->text(), "Combo x" + std::to_string(hits));
    // With 10 hits, 10 frames have already passed, so this wait ends past the fever's 2 s and the
    // colour has to stay at its end value.
    RealSeconds(kFever);
    EXPECT_TRUE(Near(counter->color(), Color(1, 0.6f, 0, 1))) << "the colour runs on real time";
    EventCenter::Broadcast<bool>(EventTypeEnum::FeverTime, false);
    EXPECT_EQ(screen->_TextTotalCombo->text(), "+" + std::to_string(hits));
    EXPECT_TRUE(screen->_TrTotalCombo->entity().activeSelf());
    // 0.3 s of real time at a fifth speed is 0.06 s of game time, too little for the total to
    // shrink into place.
    RealSeconds(0.3f);
    EXPECT_GT(screen->_TrTotalCombo->localScale().x, 5) << "the total lands on game time: at a fifth, not yet";
    engine::Time::SetTimeScale(1);
    // At full speed this adds 0.4 s of game time, about 0.46 s in all, by which the total has
    // landed at its normal size.
    RealSeconds(0.4f);
    EXPECT_NEAR(screen->_TrTotalCombo->localScale().x, 1, 1e-3f);
    EXPECT_NEAR(counter->transform().localEulerAngles().z, 11, 0.01f);
    EXPECT_TRUE(counter->entity().activeSelf()) << "counter and total stay";
  }
}

TEST_F(ShootingUIFeverTest, ThePulseRunsOnRealTimeAndTheWhiteFlashOnGameTime) {
  Open();
  engine::Time::SetTimeScale(0.2f);
  EventCenter::Broadcast<bool>(EventTypeEnum::FeverTime, true);
  EventCenter::Broadcast(EventTypeEnum::BossCombo);
  // Three frames reach the top of the swell and three more bring it back. On game time they would
  // cover a mere 0.01 s each.
  RealSeconds(0.05f);
  EXPECT_NEAR(CounterScale(), 1.1f, 0.01f);
  RealSeconds(0.05f);
  EXPECT_NEAR(CounterScale(), 1.0f, 0.01f) << "one swell and back";

  EventCenter::Broadcast(EventTypeEnum::WhiteScreen);
  engine::ui::Image* flash = screen->ImageWhiteScreen.Get();
  RealSeconds(0.1f);
  EXPECT_LT(flash->color().a, 0.5f) << "0.1 s of real time is 0.02 s of game time";
  // Now 0.5 s of real time has passed, which is 0.1 s of game time, and the flash is fully white.
  RealSeconds(0.4f);
  EXPECT_NEAR(flash->color().a, 1, 0.01f);
  engine::Time::SetTimeScale(1);
  RealSeconds(0.25f);
  EXPECT_LT(flash->color().a, 1) << "held 0.2 s, then fading";
  RealSeconds(0.4f);
  EXPECT_NEAR(flash->color().a, 0, 0.01f);
}

// The banner needs both a normal level and the last wave, here 3 of 3; the boss flag merely
// chooses between "Boss" and "Rewards".
TEST_F(ShootingUIFeverTest, TheBannerRunsBeforeANormalLevelsLastWaveOnly) {
  struct Case {
    GamEnum::eLevelType type;
    bool bossLevel;
    int currentWave;
    std::string banner;  // empty: no banner
  };
  const Case cases[] = {
      {GamEnum::eLevelType::Normal, true, 3, "Boss"}, {GamEnum::eLevelType::Normal, false, 3, "Rewards"},
      {GamEnum::eLevelType::Normal, true, 2, ""},     {GamEnum::eLevelType::Rally, true, 3, ""},
      {GamEnum::eLevelType::Arena, true, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " wave " + std::to_string(c.currentWave));
    Open(c.type, 3);
    manager->isBossLevel = c.bossLevel;
    WaveMananger* registry = WaveMananger::Get();
    while (registry->GetCurrentIndex(0) < c.currentWave) registry->OpenWave(0);
    ASSERT_EQ(registry->GetCurrentIndex(0), c.currentWave);
    // Cleared first, so an empty text afterwards means that no banner was started.
    screen->bossText->SetText("");
    engine::Time::SetTimeScale(0.2f);
    screen->HideElementsForRunNext();
    EXPECT_FALSE(screen->canClickSkill);
    auto* text = screen->bossText->entity().Get<engine::ui::UiTransform>();
    // 33 frames, just past the 0.5 s slide, so the text is read while it rests at the middle.
    RealSeconds(0.55f);
    if (c.banner.empty()) {
      EXPECT_EQ(screen->bossText->text(), "");
      // Without a banner the text must not have moved at all, while the skill click is still
      // closed as in the other cases.
      EXPECT_EQ(text->anchoredPosition(), screen->bossTextStartPos);
    } else {
      EXPECT_EQ(screen->bossText->text(), c.banner);
      EXPECT_TRUE(text->entity().activeSelf());
      EXPECT_NEAR(text->anchoredPosition().x, 540, 0.5f) << "arrived in 0.5 s of real time";
      RealSeconds(1.6f);
      EXPECT_GT(text->anchoredPosition().x, 1080) << "and out to the right";
      EXPECT_LT(screen->bossBg->anchoredPosition().x, 0) << "the band out to the left";
      EXPECT_FALSE(text->entity().activeSelf()) << "hidden off the screen";
    }
    screen->UnhideElementsForRunNext();
    EXPECT_TRUE(screen->canClickSkill);
    // Back to full speed before the next case loads its scene and runs its opening frames.
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
