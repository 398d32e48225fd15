// A level won in the running game reaches both servers: the app is pointed at a rank server
// (TLS, its certificate trusted through extraCaFile) and an event server of the test's own by
// --set; START, the win and the claim are played through the runner.
#include <signal.h>

#include <string>
#include <vector>

#include "tests/app/HomeRun.h"
#include "tests/engine/platform/LoopbackServer.h"

namespace {

using app_test::HomeScriptTest;
using platform_test::LoopbackServer;

TEST_F(HomeScriptTest, AWonLevelUploadsItsScoreAndReportsItsPass) {
  signal(SIGPIPE, SIG_IGN);
  LoopbackServer rank(true), events(false);
  rank.Answer("/rank_server/api/update_score/", {200, "{}"});
  const std::vector<std::string> servers = {
      "--set", "http=real",
      "--set", "rankServerUrl=" + rank.Url("/rank_server", true),
      "--set", "eventServerUrl=" + events.Url("", false),
      "--set", "extraCaFile=" + platform_test::Fixture("test-cert.pem").string(),
      "--set", "device.deviceId=phone-42",
      "--set", "device.advertisingId=ad-42",
  };
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 1;
        s.TotalScore = 0;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", servers), 0);
  const nlohmann::json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  EXPECT_FALSE(Find(home, "Net_CGame").is_null()) << "the event client lives in the running game";
  KeepSave();
  const std::string win = StartLevel(home) + CentreShots(150) + "wait 10\n";
  ASSERT_EQ(Run(win + "dump DIR/won.json\nquit\n", servers), 0);
  const nlohmann::json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the level was won";
  // The same level again from the same save, claimed this time.
  RestoreSave();
  ASSERT_EQ(Run(win + Tap(won, "BG/btn_Get") + "wait 8\ndump DIR/back.json\nquit\n", servers), 0);
  EXPECT_EQ(Dump("back.json")["activeScene"], "demo");

  // The score the save kept is the one uploaded, once per won level, nothing else.
  const SaveDataCom saved = Saved();
  ASSERT_GT(saved.TotalScore, 0);
  const std::vector<LoopbackServer::Seen> uploads = rank.seen();
  ASSERT_EQ(uploads.size(), 2u);  // the win of the second run and of the third
  for (const LoopbackServer::Seen& s : uploads) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.path, "/rank_server/api/update_score/");
    EXPECT_EQ(s.Header("Content-Type"), "application/json");
    EXPECT_EQ(s.body, R"({"app":"Zarnok","device_id":"phone-42","rank_name":"Score","score":)" +
                          std::to_string(saved.TotalScore) + "}");
  }

  // Every run starts the game once; each won level sends its pass.
  std::vector<std::string> paths;
  for (const LoopbackServer::Seen& s : events.seen()) {
    if (s.path == "/api/event/heartbeat") continue;  // a run that lasts a minute of game time
    paths.push_back(s.path);
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.Header("Content-Type"), "application/x-www-form-urlencoded");
    if (s.path == "/api/event/pass") {
      EXPECT_EQ(s.body,
                "device_id=ad-42&game_id=1&data=%7B%22level_type%22%3A%22by_step%22%2C%22score%22%3A0%2C%22level_"
                "index%22%3A0%2C%22is_boss%22%3Afalse%7D");
    }
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/event/gamestart", "/api/event/gamestart", "/api/event/pass",
                                             "/api/event/gamestart", "/api/event/pass"}));
}

}  // namespace
