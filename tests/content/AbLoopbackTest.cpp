#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "tests/content/BootRun.h"

namespace {

using content_test::BootRun;
using startup_test::World;

// A configuration server on 127.0.0.1 that records what it was sent.
class ConfigServer {
 public:
  // `hold`: the reply waits until the server stops (a server that never answers in time).
  ConfigServer(int status, std::string body, bool hold = false) {
    server_.Post("/event/game_configure/", [=, this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      bodies_.push_back(req.body);
      contentTypes_.push_back(req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "(none)");
      if (hold) released_.wait(lock, [this] { return stopping_; });
      res.status = status;
      res.set_content(body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 1000000 && !server_.is_running(); ++i) std::this_thread::yield();
  }
  ~ConfigServer() { Stop(); }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> contentTypes() {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<std::string> bodies_, contentTypes_;
};

engine::PlatformSettings RealHttp(const std::string& url) {
  engine::PlatformSettings s = World::Settings();
  s.http = "real";
  s.configServerUrl = url;
  return s;
}

// Between frames, waits on the sockets (not on a clock) while the request is out.
bool RunWithNetwork(World& w, BootRun& run) {
  auto& curl = dynamic_cast<engine::CurlHttpClient&>(w.platform->http());
  return run.RunToHome(600, [&] {
    if (curl.pending() > 0) curl.WaitForActivity(50);
  });
}

class AbLoopback : public ::testing::Test {
 protected:
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }
};

TEST_F(AbLoopback, TheRequestIsExactAndTheAnswerIsCopiedForANewPlayer) {
  ConfigServer server(200, startup_test::ReadFile(startup_test::Fixture("replies/good.json")));
  World w(RealHttp(server.url()));
  BootRun run(w);
  ASSERT_TRUE(RunWithNetwork(w, run));
  EXPECT_EQ(server.bodies(), std::vector<std::string>{R"({"app_name":"Zarnok"})"});
  EXPECT_EQ(server.contentTypes(), std::vector<std::string>{"(none)"});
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
    ConfigServer server(c.status, startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + c.body)));
    const std::string url = server.url();
    if (c.stopServer) server.Stop();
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
  ConfigServer server(200, startup_test::ReadFile(startup_test::Fixture("replies/good.json")), true);
  engine::PlatformSettings settings = RealHttp(server.url());
  settings.httpConnectTimeoutMs = 100;
  settings.httpTotalTimeoutMs = 200;
  World w(settings);
  engine::LogCapture log;
  BootRun run(w);
  ASSERT_TRUE(RunWithNetwork(w, run));
  EXPECT_EQ(server.bodies().size(), 1u);
  EXPECT_TRUE(log.Contains("配置：调用0"));
  EXPECT_FALSE(SaveDataCom::Instance().isOpenRally);
  EXPECT_FALSE(GameManager::Instance()->isGetConfig);
}

}  // namespace
