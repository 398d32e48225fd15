/*
 * Starts the game with the real curl client against a server on this machine, and checks both the
 * request that arrives and what the save record takes from the reply. Each test starts the server
 * first, since its url goes into the platform settings from which the World is built; a BootRun
 * then loads the first scene and RunWithNetwork steps it to the home scene. The results are read
 * from the game's singletons while that World is still alive.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "tests/ExpectFaults.h"
#include "tests/content/BootRun.h"
#include "tools/configserver/ConfigServer.h"

namespace {

using content_test::BootRun;
using startup_test::World;

// The loopback configuration server answering `body` with `status`; `hold`: the reply waits
// until the server stops (a server that never answers in time).
std::unique_ptr<configserver::ConfigServer> Serve(int status, std::string body, bool hold = false) {
  auto server = std::make_unique<configserver::ConfigServer>(
      configserver::ConfigServer::Reply{status, std::move(body), hold ? 600'000 : 0});
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(server->Start());
  return server;
}

engine::PlatformSettings RealHttp(const std::string& url) {
  engine::PlatformSettings s = World::Settings();
  s.http = "real";
  s.configServerUrl = url;
  return s;
}

// Between frames, waits on the sockets (not on a clock) while the request is out.
bool RunWithNetwork(World& w, BootRun& run) {
  // The reference cast throws when the platform holds another client, so the World must come from
  // RealHttp settings.
  auto& curl = dynamic_cast<engine::CurlHttpClient&>(w.platform->http());
  return run.RunToHome(600, [&] {
    // Frames run much faster than a socket answers; without this wait the 600 frames could be used
    // up before the reply arrives. With nothing pending the frames run straight through.
    if (curl.pending() > 0) curl.WaitForActivity(50);
  });
}

class AbLoopback : public ::testing::Test {
  // As a member it covers SetUp and the whole test body, not just one scope.
  PartialWorldFaults partialWorld_;

 protected:
  // Writing to a connection the other side has closed raises SIGPIPE, which would end the whole
  // test process by default.
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }
};

TEST_F(AbLoopback, TheRequestIsExactAndTheAnswerIsCopiedForANewPlayer) {
  const auto server = Serve(200, startup_test::ReadFile(startup_test::Fixture("replies/good.json")));
  World w(RealHttp(server->url()));
  BootRun run(w);
  ASSERT_TRUE(RunWithNetwork(w, run));
  const auto requests = server->requests();
  // Fatal, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, R"({"app_name":"Zarnok"})");
  EXPECT_EQ(requests[0].contentType, std::nullopt);
  EXPECT_TRUE(SaveDataCom::Instance().isOpenRally);
  EXPECT_EQ(SaveDataCom::Instance().GunProp, "B");
  EXPECT_EQ(SaveDataCom::Instance().ArenaOpenGunLevel, 7);
}

TEST_F(AbLoopback, FailuresChangeNothingAndTheHomeSceneIsReached) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool stopServer;
  };
  for (const Case& c : {Case{"status 500", 500, "good.json", false}, Case{"garbage", 200, "garbage.txt", false},
                        Case{"refused connection", 200, "good.json", true}}) {
    SCOPED_TRACE(c.name);
    const auto server =
        Serve(c.status, startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + c.body)));
    const std::string url = server->url();
    // The url is taken while the server runs; stopping it afterwards leaves an address where
    // nobody listens, so the good reply of this case is never sent.
    if (c.stopServer) server->Stop();
    World w(RealHttp(url));
    BootRun run(w);
    ASSERT_TRUE(RunWithNetwork(w, run));
    const SaveDataCom& s = SaveDataCom::Instance();
    EXPECT_FALSE(s.isOpenRally);
    EXPECT_EQ(s.GunProp, "");
    EXPECT_EQ(s.ArenaOpenGunLevel, 0);
    EXPECT_FALSE(GameManager::Instance()->isGetConfig);
  }
}

TEST_F(AbLoopback, AServerThatDoesNotAnswerInTimeCountsAsNoAnswer) {
  const auto server = Serve(200, startup_test::ReadFile(startup_test::Fixture("replies/good.json")), true);
  engine::PlatformSettings settings = RealHttp(server->url());
  // Both limits are set before the World is built from the settings. The held reply outlasts the
  // total limit, so the client gives up first.
  settings.httpConnectTimeoutMs = 100;
  settings.httpTotalTimeoutMs = 200;
  World w(settings);
  // Created before the BootRun so that it also hears what the first scene logs.
  engine::LogCapture log;
  BootRun run(w);
  ASSERT_TRUE(RunWithNetwork(w, run));
  // The request did reach the server, so it is the missing reply that is tested here and not a
  // failed connection.
  EXPECT_EQ(server->requests().size(), 1u);
  EXPECT_TRUE(log.Contains("配置：调用0"));
  EXPECT_FALSE(SaveDataCom::Instance().isOpenRally);
  EXPECT_FALSE(GameManager::Instance()->isGetConfig);
}

}  // namespace
