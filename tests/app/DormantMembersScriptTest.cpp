// Members the game carries but keeps dormant, through the runner: the home screen's limited-time
// gift stays hidden for minutes (its routines end at once) while the start still gives back the
// day's coin offers, and a level's kept hit-point bar stays hidden under the cells.
#include <string>

#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;

class DormantMembersScriptTest : public HomeScriptTest {};

TEST_F(DormantMembersScriptTest, TheLimitedGiftNeverComesAndItsOffersAreBackEachStart) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s);
        s.CurDayLastLimitCoinTimes = 0;
      },
      true);
  ASSERT_EQ(Run("wait 10\ndump DIR/start.json\nwait 100\ndump DIR/later.json\nquit\n"), 0);
  for (const char* name : {"start.json", "later.json"}) {
    SCOPED_TRACE(name);
    const nlohmann::json home = Dump(name);
    EXPECT_FALSE(Find(home, "/btn_Start").is_null()) << "the home screen is up";
    EXPECT_TRUE(Find(home, "/btn_GiftLimitTime").is_null()) << "the gift is never shown";
  }
  EXPECT_EQ(Saved().CurDayLastLimitCoinTimes, 10);
}

TEST_F(DormantMembersScriptTest, ALevelKeepsItsOldHitPointBarHidden) {
  WithData([](SaveDataCom& s) { app_test::PastTheGuide(s); }, true);
  ASSERT_EQ(Run("frames 30\ndump DIR/level.json\nquit\n", {"--scene", "SimpleMain1"}), 0);
  const nlohmann::json level = Dump("level.json");
  EXPECT_FALSE(Find(level, "/ImageAim").is_null()) << "the level is up";
  EXPECT_TRUE(Find(level, "/PlayerHpBar").is_null());
}

}  // namespace
