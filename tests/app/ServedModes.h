#pragma once
// Runner tests of the modes a new player gets only from a configuration server (the rally, the
// arena, fight music, trial guns): the loopback server of tools/configserver runs in this
// process on a free port, a new player's first start asks it, and the runs' dumps tell the music
// heard ("musicHeard" on the audio object).

#include <csignal>
#include <string>
#include <vector>

#include "foundation/ComAudio.h"
#include "tests/app/HomeRun.h"
#include "tools/configserver/ConfigServer.h"
#include "tools/soak/Music.h"
#include "tools/soak/SoakPlayer.h"

namespace app_test {

class ServedModesTest : public HomeScriptTest {
 public:
  void SetUp() override {
    HomeScriptTest::SetUp();
    signal(SIGPIPE, SIG_IGN);
    ASSERT_TRUE(server.Start());
    engine::DumpFields::Register("test.music", [](const engine::Entity& e, nlohmann::json& out) {
      if (e.Get<ComAudio>()) out["musicHeard"] = soak::MusicHeard();
    });
  }

  // The settings of a game that asks this server.
  std::vector<std::string> Served() const { return {"--set", "http=real", "--set", "configServerUrl=" + server.url()}; }
  int RunServed(const std::string& script) { return Run(script, Served()); }

  // A new player's first start on the test's data folder, asking this server (or none): the game
  // to the home screen and out, the answer waited for on the sockets as a phone's loading would.
  void FirstStart(bool served = true) {
    const std::vector<std::string> faults =
        soak::SoakPlayer::FirstStart((dir / "data").string(), "", served ? server.url() : "");
    ASSERT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }

  // The music of a dump, as heard on its audio object (empty when there is none).
  static std::string MusicHeard(const nlohmann::json& dump) {
    for (const auto& e : dump["entities"])
      if (e.contains("musicHeard")) return e["musicHeard"];
    return "";
  }

  configserver::ConfigServer server;
};

}  // namespace app_test
