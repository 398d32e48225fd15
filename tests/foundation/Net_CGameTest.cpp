// The event server's client against an HTTP server of the test's own: the exact form posts, the
// queue that waits for the advertising identifier, the heartbeat on game time, the one client
// of the run and the notice banner of a level pass.
#include "foundation/Net_CGame.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/NotifiManager.h"
#include "tests/foundation/NetWorld.h"

namespace {

using net_test::LoopbackServer;
using net_test::NetWorld;

constexpr const char* kStart = "/api/event/gamestart";
constexpr const char* kPass = "/api/event/pass";
constexpr const char* kBeat = "/api/event/heartbeat";
constexpr const char* kAd = "/api/event/advertisement";

// The form body the server must see: the three fields in order, URL-encoded.
std::string Form(const std::string& encodedData) {
  return std::string("device_id=") + net_test::kAdvertisingId + "&game_id=1&data=" + encodedData;
}
const std::string kEmptyData = "%7B%7D";  // {}
const std::string kByStepData =           // {"level_type":"by_step","score":0,"level_index":0,"is_boss":false}
    "%7B%22level_type%22%3A%22by_step%22%2C%22score%22%3A0%2C%22level_index%22%3A0%2C%22is_boss%22%3Afalse%7D";

std::vector<std::string> Paths(LoopbackServer& server) {
  std::vector<std::string> out;
  for (const LoopbackServer::Seen& s : server.seen()) out.push_back(s.path);
  return out;
}

TEST(Net_CGame, EveryMessageIsOneFormPostWithItsExactFields) {
  NetWorld net;
  engine::LogCapture log;
  Net_CGame* events = Net_CGame::Instance();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(EventClient::Get(), events);
  ASSERT_TRUE(net.StepUntil([&] { return net.events.Count(kStart) == 1; }));
  events->LevelPassEvent("by_step", 0, false, 0);
  events->LevelPass("关/\"卡\n", -3, true, 2147483647);
  events->ADPlayEvent("rewarded");
  ASSERT_TRUE(net.StepUntil([&] { return net.events.seen().size() == 4; }));
  net.StepSeconds(60);
  ASSERT_TRUE(net.Settle());

  const std::vector<LoopbackServer::Seen> seen = net.events.seen();
  ASSERT_EQ(seen.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {kStart, Form(kEmptyData)},
      {kPass, Form(kByStepData)},
      {kPass, Form("%7B%22level_type%22%3A%22%5Cu5173%2F%5C%22%5Cu5361%5Cn%22%2C%22score%22%3A2147483647%2C"
                   "%22level_index%22%3A-3%2C%22is_boss%22%3Atrue%7D")},
      {kAd, Form("%7B%22ad_type%22%3A%22rewarded%22%7D")},
      {kBeat, Form(kEmptyData)},
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].method, "POST");
    EXPECT_EQ(seen[i].path, expected[i].first);
    EXPECT_EQ(seen[i].body, expected[i].second);
    EXPECT_EQ(seen[i].Header("Content-Type"), "application/x-www-form-urlencoded");
  }
  // The pass's "data" as the server decodes it.
  EXPECT_EQ(net_test::FormFields(seen[2].body)["data"],
            R"({"level_type":"\u5173/\"\u5361\n","score":2147483647,"level_index":-3,"is_boss":true})");
  EXPECT_TRUE(log.Contains("心跳心跳"));
  EXPECT_EQ(events->GetMyIdfa(), "");
}

// Before the identifier arrives nothing goes out; the messages wait in order, one heartbeat for
// however many fell due, and leave in that order once it is there.
TEST(Net_CGame, MessagesWaitInOrderForTheAdvertisingIdentifier) {
  NetWorld::Options options;
  options.advertisingIdFrames = 150 * 60;  // 150 s
  NetWorld net(options);
  Net_CGame* events = Net_CGame::Instance();
  net.StepSeconds(30);
  events->LevelPassEvent("by_step", 0, false, 0);
  net.StepSeconds(60);  // the heartbeat of 60 s falls due
  events->LevelPassEvent("rally", 2, true, 55);
  net.StepSeconds(59);  // and the one of 120 s
  EXPECT_FALSE(events->_isGeId);
  ASSERT_TRUE(net.Settle());
  EXPECT_TRUE(net.events.seen().empty());
  ASSERT_EQ(events->queued().size(), 4u);

  ASSERT_TRUE(net.StepUntil([&] { return events->_isGeId && net.events.seen().size() == 4; }));
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(Paths(net.events), (std::vector<std::string>{kStart, kPass, kBeat, kPass}));
  EXPECT_EQ(net.events.seen()[1].body, Form(kByStepData));
  EXPECT_EQ(net_test::FormFields(net.events.seen()[3].body)["data"],
            R"({"level_type":"rally","score":55,"level_index":2,"is_boss":true})");
  EXPECT_EQ(events->_DeviceId, net_test::kAdvertisingId);
  // From here on messages go out as they come.
  net.StepSeconds(31);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(Paths(net.events), (std::vector<std::string>{kStart, kPass, kBeat, kPass, kBeat}));
}

// The heartbeat counts game time: none while the time scale is 0.
TEST(Net_CGame, HeartbeatsFollowGameTimeAndStopWhileTheGameIsPaused) {
  NetWorld net;
  Net_CGame::Instance();
  net.StepSeconds(59.5);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(net.events.Count(kBeat), 0u);
  engine::Time::SetTimeScale(0);
  net.StepSeconds(180);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(net.events.Count(kBeat), 0u);
  engine::Time::SetTimeScale(1);
  net.StepSeconds(1);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(net.events.Count(kBeat), 1u);
  net.StepSeconds(120);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(net.events.Count(kBeat), 3u);
  EXPECT_EQ(net.events.Count(kStart), 1u);
}

// One client for the run: a second one removes itself, scene changes keep the first, and only
// one game start goes out.
TEST(Net_CGame, OneClientIsKeptForTheRun) {
  NetWorld net;
  Net_CGame* events = Net_CGame::Instance();
  engine::Entity::Create("another")->Add<Net_CGame>();
  engine::Scenes::Register("Elsewhere", [] { engine::Entity::Create("third")->Add<Net_CGame>(); });
  engine::Scenes::Load("Elsewhere");
  net.StepSeconds(1);
  events->LevelPassEvent("by_step", 0, false, 0);
  ASSERT_TRUE(net.StepUntil([&] { return net.events.Count(kPass) == 1; }));
  net.StepSeconds(1);
  ASSERT_TRUE(net.Settle());
  EXPECT_EQ(engine::FindAll<Net_CGame>(true).size(), 1u);
  EXPECT_EQ(Net_CGame::Instance(), events);
  EXPECT_EQ(Paths(net.events), (std::vector<std::string>{kStart, kPass}));
}

// A level pass slides the notice banner in; offline it is all that happens.
TEST(Net_CGame, ALevelPassShowsTheNoticeBannerAndOfflineSendsNothing) {
  engine::PlatformSettings settings = startup_test::World::Settings();
  settings.eventServerUrl.clear();
  startup_test::World w(settings);
  engine::Entity* root = engine::Entity::Create("Notice");
  engine::Entity* slide = engine::Entity::Create("notifi", &root->transform());
  slide->transform().SetLocalPosition({0, 800, 0});
  auto* banner = root->Add<NotifiManager>();
  banner->notifi = &slide->transform();
  Net_CGame* events = Net_CGame::Instance();
  w.rt.StepFrames(2);
  events->LevelPassEvent("by_step", 0, false, 0);
  w.rt.StepSeconds(1.5);
  EXPECT_FLOAT_EQ(slide->transform().localPosition().y, 800 - NotifiManager::kDrop);
  EXPECT_TRUE(events->queued().empty());
  EXPECT_TRUE(w.http().requests().empty());
  EXPECT_EQ(w.http().pending(), 0u);
}

}  // namespace
