// The trial-gun offer: the schedule of offer points with its values checked before use, and the
// offer itself at the start of a normal level, showing and equipping one and the same gun.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/play/SamplePanel.h"
#include "shooting/play/WaveTarget.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

// First checks the schedule as plain arithmetic from a table, with no world running. The later
// tests start real levels with the schedule written into the save, look for the offer panel on top
// of the panel stack and tap its buttons. What the panel shows is then compared with the gun's
// property row and with the gun in the player's hand, since both must come from the same index.
TEST(TrialGunSchedule, OfferPointsCatchUpAndTheGunIsCappedAndChecked) {
  struct Case {
    const char* what;
    int open, level, interval, tryLv, best, top;
    // The gun is an index counted from 0, best + tryLv - 1 held to top - 1, and -1 stands for no
    // offer. Best 3 with tryLv 2 gives 4.
    int gun, openAfter;
  };
  // The offer point moves up by whole intervals until it is no longer below the level: from 5 by 5
  // it passes 10 and stops at 15, which is an offer at level 15 but not at 12. In the last two
  // rows INT_MAX - 1 divides by 3 but not by 4, so the first lands exactly on INT_MAX, while the
  // second is held there without an offer although point and level are equal.
  const std::vector<Case> cases = {
      {"point below the level moves past it", 5, 12, 5, 2, 3, 40, -1, 15},
      {"point reached by catching up", 5, 15, 5, 2, 3, 40, 4, 15},
      {"point equal to the level", 15, 15, 5, 2, 3, 40, 4, 15},
      {"point above the level waits", 20, 15, 5, 2, 3, 40, -1, 20},
      {"capped at the top gun", 5, 15, 5, 5, 38, 40, 39, 15},
      {"best 39 plus 3 is the level-40 gun", 5, 15, 5, 3, 39, 40, 39, 15},
      {"schedule off", 0, 15, 5, 2, 3, 40, -1, 0},
      {"an interval of 0 turns it off", 5, 15, 0, 2, 3, 40, -1, 5},
      {"a negative interval turns it off", 5, 15, -5, 2, 3, 40, -1, 5},
      {"a negative TryGunLv reads as 0", 5, 15, 5, -7, 3, 40, 2, 15},
      {"a tampered best gun is held to the gun levels", 5, 15, 5, 2, 5000, 40, 39, 15},
      {"no gun below the first", 5, 15, 5, 0, 0, 40, -1, 15},
      {"a point landing on the last number is still an offer", 1, INT_MAX, 3, 2, 3, 40, 4, INT_MAX},
      {"catching up past the number range never wraps", 1, INT_MAX, 4, 2, 3, 40, -1, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because TrialGunAt moves the point through its reference.
    int open = c.open;
    EXPECT_EQ(ShootingUI::TrialGunAt(open, c.level, c.interval, c.tryLv, c.best, c.top), c.gun);
    EXPECT_EQ(open, c.openAfter);
  }
}

class TrialGunOffer : public ::testing::Test {
 protected:
  // A normal level `level` with offer points 5, 10, 15... and the best gun at level 3.
  void Start(int level) {
    player = w.Start(level, 3, [level] {
      SaveDataCom& save = SaveDataCom::Instance();
      save.shootingLevel = level;
      save.OpenTryGunLv = 5;
      save.TryGunInterval = 5;
      save.TryGunLv = 2;
      save.MaxGunLevel = 3;
      save.SelectGun = 3;
    });
    ASSERT_NE(player, nullptr);
    w.Frames(20);
  }
  // Null when there is no panel manager, when the top panel is of another kind, or when the panel
  // is there but not active, so a null result after a tap means the offer is closed.
  SamplePanel* Offer() const {
    PanelManager* panels = PanelManager::Instance();
    auto* panel = dynamic_cast<SamplePanel*>(panels ? panels->GetPopPeek() : nullptr);
    return panel && panel->entity().activeInHierarchy() ? panel : nullptr;
  }
  // The half second after the tap gives the panel time to close before the test looks again.
  void Press(engine::Entity* button) {
    w.Tap(*button);
    w.Frames(30);
  }

  ScreenWorld w;
  Player* player = nullptr;
};

// Stands outside the fixture because each level needs a new world, and the fixture has just one.
TEST(TrialGunOfferLevels, OnlyAtTheScheduledLevels) {
  struct Case {
    int level;
    bool offered;
  };
  // From point 5, level 9 stops at 10 and level 12 at 15, both still ahead, while 10 and 15 are
  // met exactly.
  for (const Case c : {Case{9, false}, Case{10, true}, Case{12, false}, Case{15, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ScreenWorld fresh;
    Player* p = fresh.Start(c.level, 3, [c] {
      SaveDataCom& save = SaveDataCom::Instance();
      save.shootingLevel = c.level;
      save.OpenTryGunLv = 5;
      save.TryGunInterval = 5;
      save.TryGunLv = 2;
      save.MaxGunLevel = 3;
    });
    ASSERT_NE(p, nullptr);
    fresh.Frames(20);
    PanelManager* panels = PanelManager::Instance();
    const bool shown = panels && dynamic_cast<SamplePanel*>(panels->GetPopPeek());
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(GameManager::Instance()->TrailGunId, c.offered ? 3 + 2 - 1 : -1);
    EXPECT_EQ(fresh.screen->isBlocked, c.offered) << "the offer covers the fight widgets";
  }
}

TEST_F(TrialGunOffer, TakingItEquipsTheGunItShowsForThisLevelOnly) {
  Start(15);
  SamplePanel* offer = Offer();
  ASSERT_NE(offer, nullptr);
  const int id = GameManager::Instance()->TrailGunId;
  ASSERT_EQ(id, 4);
  const GunPropertyData& row = PropertyManager::Instance()->GetGunProp(id);
  // Pictures are numbered from 1, so index 4 shows picture 5, the same number the level text must
  // contain.
  EXPECT_EQ(offer->GunSprite->sprite()->name(), "ComResources/Gun/5") << "the picture of the gun at index 4";
  EXPECT_NE(offer->text_GunLv->text().find("5"), std::string::npos) << offer->text_GunLv->text();
  EXPECT_EQ(offer->text_GunPower->text(), PanelManager::Instance()->GetStrLanguage("POWER") + ": " + row.power);
  EXPECT_EQ(offer->text_GunName->text(), PanelManager::Instance()->GetStrLanguage(row.name));
  EXPECT_FALSE(w.screen->_ImageAim->activeSelf());

  // Read before the tap, so the test can show that the gun's damage really changed.
  const float before = player->GunUsing->hurtValue;
  Press(offer->btn_Get.Get());
  EXPECT_EQ(Offer(), nullptr) << "the offer closed";
  const float shownPower = std::stof(row.power);
  // The row keeps its power as text, which the panel prints as it is. The gun's damage is that
  // number put through HurtValue with the wave's attack rate, so the check uses the same formula
  // instead of comparing raw power.
  const float expected = GunsBasic::HurtValue(shownPower, GameManager::Instance()->WaveTargetInfo->atkRate);
  EXPECT_FLOAT_EQ(player->GunUsing->hurtValue, expected) << "the gun in hand has the power the offer showed";
  EXPECT_NE(player->GunUsing->hurtValue, before);
  EXPECT_FALSE(w.screen->isBlocked);
  EXPECT_TRUE(w.screen->_ImageAim->activeSelf()) << "the fight widgets are back";
  // The trial must not be written into the save as the player's selected gun.
  EXPECT_EQ(SaveDataCom::Instance().SelectGun, 3) << "the saved choice is untouched";
}

TEST_F(TrialGunOffer, DismissingItKeepsTheSelectedGunAndRestoresTheWidgets) {
  Start(10);
  SamplePanel* offer = Offer();
  ASSERT_NE(offer, nullptr);
  const float before = player->GunUsing->hurtValue;
  Press(offer->btn_Close.Get());
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(player->GunUsing->hurtValue, before);
  EXPECT_FALSE(w.screen->isBlocked);
  // The touch surface has to take hits again, otherwise the player could not shoot after closing
  // the offer.
  EXPECT_TRUE(player->_TouchImage->hitTestable());
  EXPECT_TRUE(w.screen->_ImageAim->activeSelf());
}

}  // namespace
