// The rank server's client against a TLS server of the test's own: the exact requests, one per
// call, and what each kind of answer (or none) does to the callbacks and the stored boards.
#include "foundation/Net_Rank.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/foundation/NetWorld.h"

namespace {

using GamEnum::eRankType;
using net_test::Host;
using net_test::LoopbackServer;
using net_test::NetWorld;

// The full paths as the server sees them. The tests use them both to script the answers and to
// count the requests, so a change of path in the client shows up in both.
constexpr const char* kUpdate = "/rank_server/api/update_score/";
constexpr const char* kGet = "/rank_server/api/get_rank/";
constexpr const char* kInfo = "/rank_server/api/update_user_info/";

std::string Reply(const char* file) {
  return startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + file));
}

// Reads a fixture through the same parser the client's boards are compared with. A parse failure
// marks the test as failed and yields an empty board, so callers can use the result without
// checking it.
RankData Board(const char* file) {
  std::string error;
  std::optional<RankData> data = RankData::FromJson(Reply(file), error);
  EXPECT_TRUE(data) << error;
  return data.value_or(RankData{});
}

// The extra members must bring their own leading comma, since they follow the two fixed fields
// directly. The result is compared as text, so field order, spacing and escapes all count.
std::string Body(const std::string& members) {
  return std::string(R"({"app":"Zarnok","device_id":")") + net_test::kDeviceIdInJson + "\"" + members + "}";
}

// What a callback saw: how often it ran, with what, and in which frame.
struct Seen {
  int calls = 0;
  bool ok = false;
  uint64_t frame = 0;
  // The returned function points back at this Seen, which therefore has to stay in place until the
  // last call has run.
  std::function<void(bool)> Reply() {
    return [this](bool b) {
      ++calls;
      ok = b;
      frame = engine::Time::frameCount();
    };
  }
  // For callbacks without a result: ok stays false here and says nothing about the outcome.
  std::function<void()> Over() {
    return [this] {
      ++calls;
      frame = engine::Time::frameCount();
    };
  }
};

TEST(Net_Rank, EveryRequestIsOnePostWithItsExactBody) {
  NetWorld net;
  // Two answers for this path, because two of the four calls below post to it.
  net.rank.Answer(kUpdate, {200, "{}"});
  net.rank.Answer(kUpdate, {200, "{}"});
  net.rank.Answer(kGet, {200, Reply("rank-good.json")});
  net.rank.Answer(kInfo, {200, "{}"});
  engine::LogCapture log;
  Net_Rank* ranks = Net_Rank::Instance();
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(RankClient::Get(), ranks);
  Host* host = net.NewHost();
  Seen board, info;
  host->StartRoutine(ranks->UpdateScore(eRankType::Score, 120));
  host->StartRoutine(ranks->UpdateScore(static_cast<eRankType>(5), -7));  // no such board: no name
  host->StartRoutine(ranks->GetRankData(eRankType::Distance, {host, board.Reply()}));
  host->StartRoutine(ranks->SetPlayerInfo("王\t小/明\xF0\x9F\x8E\xAF", 3, {host, info.Over()}));
  // The score uploads have no callback, so their arrival can only be seen by counting what the
  // server received.
  ASSERT_TRUE(net.StepUntil([&] { return board.calls && info.calls && net.rank.seen().size() == 4; }));
  ASSERT_TRUE(net.Settle());
  // Time for a repeated callback or a fifth request to show itself before the exact counts below.
  net.StepSeconds(1);

  std::vector<std::pair<std::string, std::string>> sent;
  for (const LoopbackServer::Seen& s : net.rank.seen()) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.Header("Content-Type"), "application/json");
    sent.emplace_back(s.path, s.body);
  }
  // Four requests in flight may arrive in any order, so both lists are held in sorted order: by
  // path, then by body. The empty rank name comes before "Score" because a quote sorts before a
  // letter.
  std::sort(sent.begin(), sent.end());
  // The character beyond 16 bits is sent as a surrogate pair: 0x1F3AF less 0x10000 is 0xF3AF,
  // whose upper bits give D83C and whose lower ten give DFAF. The slash goes out unescaped.
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                      {kGet, Body(R"(,"rank_name":"Distance")")},
                      {kUpdate, Body(R"(,"rank_name":"","score":-7)")},
                      {kUpdate, Body(R"(,"rank_name":"Score","score":120)")},
                      {kInfo, Body(R"(,"name":"\u738B\t\u5C0F/\u660E\uD83C\uDFAF","avatar":3)")},
                  }));
  EXPECT_EQ(board.calls, 1);
  EXPECT_TRUE(board.ok);
  EXPECT_EQ(info.calls, 1);
  ASSERT_NE(ranks->Board(eRankType::Distance), nullptr);
  EXPECT_EQ(*ranks->DistanceRank, Board("rank-good.json"));
  // Uploading a score stores no board; only the board that was asked for is filled.
  EXPECT_FALSE(ranks->ScoreRank);
  // The upload's own lines, then every request's outcome.
  const std::string url = net.rank.Url(kUpdate, true);
  EXPECT_TRUE(log.Contains("rul:" + url));
  EXPECT_TRUE(log.Contains("UploadHandlerRaw:" + Body(R"(,"rank_name":"Score","score":120)")));
  int outcomes = 0;
  for (const engine::LogLine& line : log.Lines()) outcomes += line.text == "Status Code: 200";
  EXPECT_EQ(outcomes, 4);
  EXPECT_TRUE(log.Contains("Status Text: {}"));
  EXPECT_EQ(log.CountErrors(), 0u);
}

// Each outcome of a request: the callbacks run once, in a later frame; only a readable board
// is stored; the server saw one request per call, never a retry.
TEST(Net_Rank, EachAnswerReachesItsCallbackAndOnlyAReadableBoardIsKept) {
  // The flags refused and slow replace the listed answer by none at all; ok is what the board's
  // callback must receive, and also whether the stored board changes.
  struct Case {
    const char* name;
    int status;
    const char* reply;
    bool refused, slow, ok;
  };
  // The last three rows carry a readable board on purpose: only the status, the stopped server or
  // the time-out can be what keeps it from being stored.
  const Case cases[] = {
      {"readable", 200, "rank-good.json", false, false, true},
      {"not JSON", 200, "garbage.txt", false, false, false},
      {"empty", 200, "empty.txt", false, false, false},
      {"wrong kind", 200, "rank-wrong-kind.json", false, false, false},
      {"row not an object", 200, "rank-row-not-object.json", false, false, false},
      {"server error", 500, "rank-good.json", false, false, false},
      {"refused", 200, "rank-good.json", true, false, false},
      {"past the time-out", 200, "rank-good.json", false, true, false},
  };
  // Put in place before every case, so a failed request has something it could wrongly overwrite
  // or clear.
  const RankData before = Board("rank-partial.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetWorld::Options options;
    if (c.slow) options.totalTimeoutMs = 3000;  // long enough for three TLS handshakes on a busy machine
    NetWorld net(options);
    for (const char* path : {kUpdate, kGet, kInfo}) net.rank.Answer(path, {c.status, Reply(c.reply), c.slow});
    // Stopped only after the world is set up, so the client still has an address and does try to
    // connect.
    if (c.refused) net.rank.Stop();
    engine::LogCapture log;
    Net_Rank* ranks = Net_Rank::Instance();
    ranks->ScoreRank = before;
    Host* host = net.NewHost();
    Seen board, info;
    const uint64_t sent = engine::Time::frameCount();
    host->StartRoutine(ranks->UpdateScore(eRankType::Score, 5));
    host->StartRoutine(ranks->GetRankData(eRankType::Score, {host, board.Reply()}));
    host->StartRoutine(ranks->SetPlayerInfo("Ann", 1, {host, info.Over()}));
    // Starting the routines must not run a callback, not even when the request is bound to fail.
    EXPECT_EQ(board.calls + info.calls, 0);
    ASSERT_TRUE(net.StepUntil([&] { return board.calls && info.calls; }));
    ASSERT_TRUE(net.Settle());
    net.StepSeconds(1);
    EXPECT_EQ(board.calls, 1);
    EXPECT_EQ(board.ok, c.ok);
    EXPECT_GT(board.frame, sent);
    EXPECT_EQ(info.calls, 1);  // whatever the outcome
    EXPECT_EQ(*ranks->ScoreRank, c.ok ? Board("rank-good.json") : before);
    // A request that times out still reached the server and counts as one; only a refused one
    // leaves no trace there.
    const size_t each = c.refused ? 0 : 1;
    EXPECT_EQ(net.rank.Count(kUpdate), each);
    EXPECT_EQ(net.rank.Count(kGet), each);
    EXPECT_EQ(net.rank.Count(kInfo), each);
    int logged = 0;
    // Without an HTTP answer the client reports status 0, whatever status the row lists.
    const std::string status = "Status Code: " + std::to_string(c.refused || c.slow ? 0 : c.status);
    for (const engine::LogLine& line : log.Lines()) logged += line.text == status;
    EXPECT_EQ(logged, 3);
    // The complaint about the reply belongs to the four rows where a 200 arrived with an
    // unreadable board. A 500 is turned down by its status, before its body matters.
    EXPECT_EQ(log.Contains("Net_Rank: the rank reply"), c.status == 200 && !c.ok && !c.refused && !c.slow);
  }
}

// Callbacks are bound to their owners: one whose owner is gone is dropped (the board is still
// kept), an empty one is skipped. Nothing answers here: the scripted client stands in.
TEST(Net_Rank, ALateReplyForAnOwnerThatIsGoneIsDropped) {
  engine::PlatformSettings settings = startup_test::World::Settings();
  settings.rankServerUrl = "https://rank.test/rank_server/";
  startup_test::World w(settings);
  // Scripted twice, once for the Arena board and once for the Score board.
  w.http().Script("/api/get_rank/", 200, Reply("rank-good.json"), 3);
  w.http().Script("/api/get_rank/", 200, Reply("rank-good.json"), 3);
  w.http().Script("/api/update_user_info/", 200, "{}", 3);
  Net_Rank* ranks = Net_Rank::Instance();
  Host* host = engine::Entity::Create("host")->Add<Host>();
  Host* panel = engine::Entity::Create("panel")->Add<Host>();
  Seen board, info;
  engine::LogCapture log;
  // The routine runs on host while the callback belongs to panel. Destroying the panel thus leaves
  // the request running to its end and takes away only the receiver.
  host->StartRoutine(ranks->GetRankData(eRankType::Arena, {panel, board.Reply()}));
  host->StartRoutine(ranks->SetPlayerInfo("Bo", 2, {panel, info.Over()}));
  host->StartRoutine(ranks->GetRankData(eRankType::Score, nullptr));
  // No frame has been stepped yet: each request goes out while its routine is being started.
  ASSERT_EQ(w.http().requests().size(), 3u);
  EXPECT_EQ(w.http().requests()[0].url, "https://rank.test/rank_server/api/get_rank/");
  engine::Destroy(&panel->entity());
  w.rt.StepFrames(5);
  EXPECT_EQ(board.calls + info.calls, 0);
  ASSERT_TRUE(ranks->ArenaRank);
  // Asked for with an empty callback, and stored all the same.
  ASSERT_TRUE(ranks->ScoreRank);
  EXPECT_EQ(*ranks->ArenaRank, Board("rank-good.json"));
  EXPECT_TRUE(log.Contains("Net_Rank: the board's reply came after its owner was gone; dropped"));
  EXPECT_TRUE(log.Contains("Net_Rank: the name upload ended after its owner was gone; dropped"));
}

// No address: nothing goes out, and each call still ends in a later frame with status 0.
TEST(Net_Rank, WithoutAnAddressEveryCallFailsInALaterFrame) {
  engine::PlatformSettings settings = startup_test::World::Settings();
  settings.rankServerUrl.clear();
  startup_test::World w(settings);
  engine::LogCapture log;
  Net_Rank* ranks = Net_Rank::Instance();
  Host* host = engine::Entity::Create("host")->Add<Host>();
  Seen board, info;
  const uint64_t sent = engine::Time::frameCount();
  host->StartRoutine(ranks->UpdateScore(eRankType::Arena, 9));
  host->StartRoutine(ranks->GetRankData(eRankType::Arena, {host, board.Reply()}));
  host->StartRoutine(ranks->SetPlayerInfo("Bo", 2, {host, info.Over()}));
  EXPECT_EQ(board.calls + info.calls, 0);
  w.rt.StepFrames(3);
  EXPECT_TRUE(w.http().requests().empty());
  EXPECT_EQ(board.calls, 1);
  EXPECT_FALSE(board.ok);
  // Exactly one frame later: the failure is known at once, but is still delivered like any other
  // answer.
  EXPECT_EQ(board.frame, sent + 1);
  EXPECT_EQ(info.calls, 1);
  EXPECT_FALSE(ranks->ArenaRank);
  EXPECT_TRUE(log.Contains("Error: offline: no server address"));
  EXPECT_TRUE(log.Contains("Status Code: 0"));
  // The upload logs its address even when nothing is sent; with an empty base only the path is
  // left.
  EXPECT_TRUE(log.Contains("rul:/api/update_score/"));
}

// One client for the run: kept across scenes with its boards; a second one removes itself.
TEST(Net_Rank, OneClientIsKeptForTheRun) {
  startup_test::World w;
  Net_Rank* ranks = Net_Rank::Instance();
  ranks->ScoreRank = Board("rank-good.json");
  Net_Rank* second = engine::Entity::Create("second")->Add<Net_Rank>();
  // Adding a second client does not take over the instance, not even before it has removed itself.
  EXPECT_EQ(Net_Rank::Instance(), ranks);
  engine::Scenes::Register("Elsewhere", [] {});
  engine::Scenes::Load("Elsewhere");
  w.rt.StepFrames(2);
  EXPECT_EQ(engine::FindAll<Net_Rank>(true).size(), 1u);
  (void)second;
  // The second pointer is not followed after the steps above, as its client is gone by then.
  EXPECT_EQ(Net_Rank::Instance(), ranks);
  ASSERT_NE(ranks->Board(eRankType::Score), nullptr);
  EXPECT_EQ(ranks->Board(eRankType::Score)->rank_data.size(), 3u);
}

}  // namespace
