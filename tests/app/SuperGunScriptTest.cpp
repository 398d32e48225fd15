// The super gun played through the runner in a level started from START: the SUPER button's
// list puts a super gun in the hand, the next tap's blast breaks the target in front (a charge and
// a stamina point spent), the player runs on with the normal gun, and every later target of the
// level, those built ahead of the player included, breaks when it is shot down.
#include <string>

#include "engine/core/Log.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// The target discs on the track in a dump: how many stand whole and how many are broken (their
// renderer off).
struct Discs {
  int whole = 0, broken = 0;
};
Discs Targets(const json& dump) {
  Discs d;
  for (const auto& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    if (path.find("/LevelBasic/Target/") == std::string::npos || path.size() < 5 ||
        path.compare(path.size() - 5, 5, "/Disc") != 0)
      continue;
    (e["render"]["enabled"].get<bool>() ? d.whole : d.broken) += 1;
  }
  return d;
}

int LineWave(const json& dump) { return HomeScriptTest::Find(dump, "/MainUI")["fever"]["lineWaves"][0].get<int>(); }

class SuperGunScriptTest : public HomeScriptTest {
 protected:
  engine::LogCapture log;
};

TEST_F(SuperGunScriptTest, TheBlastBreaksTheTargetInFrontAndLaterTargetsStillBreak) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 1;
        s.ShootingBullet = 1;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  KeepSave();
  ASSERT_EQ(Run(StartLevel(home) + "dump DIR/ahead.json\nquit\n"), 0);
  const json ahead = Dump("ahead.json");
  ASSERT_FALSE(Find(ahead, "/MainUI/SkillButton").is_null());
  EXPECT_EQ(Targets(ahead).whole, 1) << "the first target stands in front";
  RestoreSave();
  ASSERT_EQ(Run(StartLevel(home) + Tap(ahead, "/MainUI/SkillButton") + "wait 0.5\ndump DIR/list.json\nquit\n"), 0);
  const json list = Dump("list.json");
  ASSERT_FALSE(Find(list, "SkillButton/List/Content/0").is_null()) << "the list of super guns is open";

  // The super gun chosen, one tap, the blast a second later and the run after it.
  const std::string blast = StartLevel(home) + Tap(ahead, "/MainUI/SkillButton") + "wait 0.5\n" +
                            Tap(list, "SkillButton/List/Content/0") + "wait 0.5\ndump DIR/chosen.json\n" +
                            "tap 540 960\nwait 3\ndump DIR/blasted.json\n";
  RestoreSave();
  int stamina = 0;
  WithData([&](SaveDataCom&) { stamina = TiliManager::tili(); }, false);
  ASSERT_EQ(Run(blast + "quit\n"), 0);
  const json chosen = Dump("chosen.json"), blasted = Dump("blasted.json");
  EXPECT_TRUE(Find(chosen, "/MainUI")["shootingUI"]["usingSuperGun"].get<bool>());
  EXPECT_EQ(Find(chosen, "/MainUI")["shootingUI"]["superGunCharges"], 0) << "the charge is spent on the choice";
  EXPECT_EQ(Saved().ShootingBullet, 0);
  WithData([&](SaveDataCom&) { EXPECT_EQ(TiliManager::tili(), stamina - 1) << "one tap, one point"; }, false);
  const Discs after = Targets(blasted);
  EXPECT_EQ(after.broken, 1) << "the target in front broke";
  EXPECT_EQ(after.whole, 1) << "the next one stands";
  EXPECT_EQ(LineWave(blasted), LineWave(chosen) + 1) << "the level went on to the next wave";
  EXPECT_FALSE(Find(blasted, "/MainUI")["shootingUI"]["usingSuperGun"].get<bool>()) << "the normal gun is back";

  // The same again, then centre shots to the end of the level.
  RestoreSave();
  log.Clear();
  ASSERT_EQ(Run(blast + CentreShots(150) + "wait 10\ndump DIR/end.json\nquit\n"), 0);
  const json end = Dump("end.json");
  ASSERT_FALSE(Find(end, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the level was won";
  EXPECT_EQ(Targets(end).whole, 0) << "every target shot down broke";
  EXPECT_FALSE(log.ContainsError("has no shatter component"));
}

}  // namespace
