// A new player's road through the real game, from a first start against the loopback
// configuration server: the answer copied into the new save, the guide played (its first level
// with fight music), the trial gun offered at its level and taken for that level only, the rally
// unlocked by the levels won and the arena by the best gun, both entered from the home screen.
// Without a server the same road keeps the defaults: no fight music, no trial gun, neither mode.
#include <string>

#include "foundation/TiliManager.h"
#include "tests/app/ServedModes.h"
#include "tools/soak/Popups.h"

namespace {

using app_test::Aimer;
using app_test::ServedModesTest;
using nlohmann::json;

// The configuration's RallyOpenLevel, and the answer's trial level and arena gun level.
constexpr int kRallyLevel = 5;
constexpr int kTrialLevel = 3;
constexpr int kArenaGun = 3;

class NewPlayerScriptTest : public ServedModesTest {
 protected:
  // Every run of the player's game, with the settings it was started with.
  int Play(const std::string& script) { return served ? RunServed(script) : Run(script); }
  // A start of the game that only looks: the home screen after `before`, dumped as DIR/<name>.json.
  json Look(const std::string& name, const std::string& before = "") {
    EXPECT_EQ(Play("wait 10\n" + before + "dump DIR/" + name + ".json\nquit\n"), 0);
    return Dump(name + ".json");
  }
  // The guide's steps after its first level, each as the mask asks: buy, merge the two guns,
  // open the gun carousel, fire the gun it centres. `home` shows the board.
  void GuideSteps(const json& home) {
    ASSERT_EQ(HoleOf(home, 1), "btn_Buy");
    ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Buy") + "wait 1.5\n" + Drag(home, "/Board/0", "/Board/1") + "quit\n"),
              0);
    EXPECT_EQ(Saved().MaxGunLevel, 2) << "merged";
    const std::string carousel = Tap(home, "/CarBg/btn_Change") + "wait 1\n";
    const json open = Look("carousel", carousel);
    const std::string centred = HoleOf(open, 4);
    ASSERT_FALSE(Find(open, "/Content/" + centred).is_null()) << centred;
    ASSERT_EQ(Play("wait 10\n" + carousel + Tap(open, "/Content/" + centred) + "wait 1\nquit\n"), 0);
    const SaveDataCom s = Saved();
    ASSERT_TRUE(s.HaveComputeEnterGame);
    ASSERT_TRUE(s.HaveFirstFireInSelectPanel);
  }
  // A normal level from START on `home` won by aiming and claimed by `claim`; `opened` plays as
  // the level opens. The aim starts at the dump DIR/aim.json, after `opened`; an even level ends
  // on a diamond wave with no target to aim at, which centre shots pass. Stamina, which a refill
  // video would bring back, is topped up first.
  void WinLevel(const json& home, const std::string& opened, const std::string& claim) {
    const int level = Saved().shootingLevel;
    WithData([](SaveDataCom&) { TiliManager::SetTili(TiliManager::kMaxTili); }, false);
    Aimer::Arm();
    ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Start") + "wait 7\n" + opened + "dump DIR/aim.json\nwait 60\n" +
                   CentreShots(10) + "wait 4\n" + claim + "wait 8\nquit\n"),
              0);
    ASSERT_EQ(Saved().shootingLevel, level + 1) << "level " << level << " won and claimed";
  }
  // The mode button `name` on a home dump: shown, and whether its lock is.
  void ExpectModeButton(const json& home, const std::string& name, bool locked) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(Find(home, "/" + name).is_null()) << "shown";
    EXPECT_EQ(Find(home, "/" + name + "/Lock").is_null(), !locked);
  }

  bool served = true;
};

TEST_F(NewPlayerScriptTest, TheServersModesOpenOnTheRoadThroughTheGuide) {
  FirstStart();
  SaveDataCom s = Saved();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(s.isOpenRally);
  EXPECT_TRUE(s.isPlayFightBgm);
  EXPECT_EQ(s.GunProp, "");
  EXPECT_EQ(s.OpenTryGunLv, kTrialLevel);
  EXPECT_EQ(s.TryGunLv, 2);
  EXPECT_EQ(s.TryGunInterval, 5);
  EXPECT_EQ(s.ArenaOpenGunLevel, kArenaGun);

  // The guide's first step is START; the mode buttons wait for the guide.
  const json a = Look("a");
  ASSERT_EQ(HoleOf(a, 0), "btn_Start");
  EXPECT_TRUE(Find(a, "/btn_Rally").is_null());
  EXPECT_TRUE(Find(a, "/btn_Arena").is_null());

  // Level 1, won by centre shots, with fight music; a first run finds the claim, a second one
  // from the same save plays the same level to it.
  KeepSave();
  const std::string level1 = "wait 10\n" + Tap(a, "/btn_Start") + "wait 7\ndump DIR/music.json\nwait 1\n" +
                             "dump DIR/music2.json\n" + CentreShots(150) + "wait 4\n";
  ASSERT_EQ(Play(level1 + "dump DIR/won.json\nquit\n"), 0);
  const json music = Dump("music.json");
  EXPECT_EQ(music["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u) << music["activeScene"];
  const std::string heard = MusicHeard(music);
  EXPECT_TRUE(heard == "FightBGM2" || heard == "FightBGM3") << heard;
  EXPECT_EQ(MusicHeard(Dump("music2.json")), heard) << "it goes on";
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "won";
  const std::string claim = Tap(won, "LevelUpGiveCoinPanel/BG/btn_Get");
  RestoreSave();
  ASSERT_EQ(Play(level1 + claim + "wait 8\nquit\n"), 0);
  ASSERT_EQ(Saved().shootingLevel, 2);
  GuideSteps(Look("b"));

  // Free play: both modes shown, both locked.
  json home = Look("c");
  EXPECT_EQ(StepsShown(home), std::vector<int>{});
  ExpectModeButton(home, "btn_Rally", true);
  ExpectModeButton(home, "btn_Arena", true);
  EXPECT_EQ(Text(home, "/btn_Arena/Best"), "Unlocks at gun level 3");

  // Level 2; at level 3 the trial gun is offered: two levels above the best gun (2), for this
  // level only.
  WinLevel(home, "", claim);
  ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Start") + "wait 7\ndump DIR/offer.json\nquit\n"), 0);
  const json offer = Dump("offer.json");
  ASSERT_FALSE(Find(offer, "SamplePanel/Card/btn_Get").is_null()) << "offered at level " << kTrialLevel;
  EXPECT_EQ(Text(offer, "SamplePanel/Card/text_GunLv"), "Lv.4");
  EXPECT_EQ(Find(offer, "/MainUI")["shootingUI"]["trailGunId"], 3);
  const auto gunInHand = [](const json& dump) {
    for (const json& e : dump["entities"]) {
      const std::string path = e["path"];
      if (path.rfind("Player/GunLocation/", 0) == 0 && path.find('/', 19) == std::string::npos) return path.substr(19);
    }
    return std::string("<none>");
  };
  const std::string own = gunInHand(offer);
  WinLevel(home, Tap(offer, "SamplePanel/Card/btn_Get") + "wait 1\n", claim);
  const json trial = Dump("aim.json");
  EXPECT_EQ(soak::At(trial, "SamplePanel/Card/btn_Get"), "") << "taken: the offer closed";
  EXPECT_NE(gunInHand(trial), own) << "the trial gun in hand";
  EXPECT_EQ(Saved().SelectGun, 2) << "the player's own gun stays chosen";

  // Level 4: no offer (the next is five levels on), the own gun again; then the rally opens.
  WinLevel(home, "", claim);
  const json fourth = Dump("aim.json");
  EXPECT_TRUE(Find(fourth, "/SamplePanel").is_null()) << "not offered";
  EXPECT_EQ(gunInHand(fourth), own);
  EXPECT_EQ(Saved().OpenTryGunLv, kTrialLevel + 5);
  home = Look("d");
  ASSERT_EQ(Saved().shootingLevel, kRallyLevel);
  ExpectModeButton(home, "btn_Rally", false);
  ExpectModeButton(home, "btn_Arena", true);

  // Guns bought and merged until the best is level 3: the arena opens.
  for (int round = 0; Saved().MaxGunLevel < kArenaGun; ++round) {
    ASSERT_LT(round, 12) << "the board does not reach gun level " << kArenaGun;
    const std::vector<int> spaces = *Saved().SpaceUseList;
    std::string script = "wait 10\n";
    for (size_t i = 0; i < spaces.size(); ++i)
      for (size_t j = i + 1; j < spaces.size(); ++j)
        if (spaces[i] >= 0 && spaces[i] == spaces[j]) {
          script += Drag(home, "/Board/" + std::to_string(i), "/Board/" + std::to_string(j));
          i = j = spaces.size();
        }
    ASSERT_EQ(Play(script + Tap(home, "/btn_Buy") + "wait 1\n" + Tap(home, "/btn_Buy") + "wait 1\nquit\n"), 0);
  }
  home = Look("e");
  EXPECT_EQ(StepsShown(home), std::vector<int>{});
  ExpectModeButton(home, "btn_Rally", false);
  ExpectModeButton(home, "btn_Arena", false);

  // Each entered from the home screen, a ticket spent.
  ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Rally") + "wait 8\ndump DIR/rally.json\nquit\n"), 0);
  const json rally = Dump("rally.json");
  const std::string rallyScene = rally["activeScene"];
  EXPECT_TRUE(rallyScene == "SimpleMain28" || rallyScene == "SimpleMain29") << rallyScene;
  EXPECT_FALSE(Find(rally, "RallyTip/Start").is_null());
  ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Arena") + "wait 8\ndump DIR/arena.json\nquit\n"), 0);
  const json arena = Dump("arena.json");
  const std::string arenaScene = arena["activeScene"];
  EXPECT_TRUE(arenaScene == "SimpleMain30" || arenaScene == "SimpleMain31") << arenaScene;
  EXPECT_FALSE(Find(arena, "ArenaTip/Start").is_null());
  s = Saved();
  EXPECT_EQ(s.RallyTimes, 2);
  EXPECT_EQ(s.ArenaTimes, 2);
}

TEST_F(NewPlayerScriptTest, WithoutAServerANewPlayerKeepsTheDefaults) {
  // A server that is down answers nothing, as no server at all.
  std::string down;
  {
    configserver::ConfigServer stopped;
    ASSERT_TRUE(stopped.Start());
    down = stopped.url();
  }
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "a server that is down" : "no server");
    std::filesystem::remove_all(dir / "data");
    const std::vector<std::string> faults =
        soak::SoakPlayer::FirstStart((dir / "data").string(), "", named ? down : "");
    ASSERT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    const SaveDataCom s = Saved();
    EXPECT_FALSE(s.isOpenRally);
    EXPECT_FALSE(s.isPlayFightBgm);
    EXPECT_EQ(s.GunProp, "");
    EXPECT_EQ(s.OpenTryGunLv, 0);
    EXPECT_EQ(s.ArenaOpenGunLevel, 0);
  }
  served = false;
  const json a = Look("a");
  // The first level is silent; the guide goes on as with a server.
  ASSERT_EQ(Play("wait 10\n" + Tap(a, "/btn_Start") + "wait 7\ndump DIR/level.json\nquit\n"), 0);
  const json level = Dump("level.json");
  EXPECT_EQ(level["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u) << level["activeScene"];
  EXPECT_EQ(MusicHeard(level), "");
  GuideSteps(Look("b"));
  const json home = Look("c");
  EXPECT_TRUE(Find(home, "/btn_Rally").is_null());
  EXPECT_TRUE(Find(home, "/btn_Arena").is_null());
  // No trial gun at the level a server would have offered it.
  WithData([](SaveDataCom& s) { s.shootingLevel = kTrialLevel; }, true);
  ASSERT_EQ(Play("wait 10\n" + Tap(home, "/btn_Start") + "wait 7\ndump DIR/third.json\nquit\n"), 0);
  const json third = Dump("third.json");
  EXPECT_NE(third["activeScene"], "demo");
  EXPECT_TRUE(Find(third, "/SamplePanel").is_null());
  EXPECT_EQ(Find(third, "/MainUI")["shootingUI"]["trailGunId"], -1);
  EXPECT_EQ(MusicHeard(third), "");
  EXPECT_EQ(server.requests().size(), 0u) << "nothing asked the test's own server";
}

}  // namespace
