/*
 * Checks an HTTP client that answers from a script instead of a network, with time measured in
 * stepped frames. A request with a server address is recorded, takes the next script entry whose
 * text occurs in its URL, and gets its reply in a later StepFrames call, through a callback and
 * the returned operation. Failures come back the same way, with status 0 and an error text.
 * Further tests cover the helpers for log excerpts, form bodies and URLs, and a routine that
 * awaits a request.
 */
#include "engine/platform/ScriptedHttpClient.h"

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/ExpectFaults.h"

namespace engine {
namespace {

TEST(ScriptedHttp, AnswersAfterTheScriptedFramesAndRecords) {
  Runtime rt;
  ScriptedHttpClient http(rt);
  // Entries for the same URL are used up in the order they were added: the first request gets this
  // one and waits three frames, the second gets the 500 after one.
  http.Script("/api/get_rank/", 200, R"({"rank_data":[]})", 3);
  http.Script("/api/get_rank/", 500, "", 1);
  std::vector<std::pair<uint64_t, HttpResponse>> answers;
  // The frame number is stored with the reply so that its delay can be checked below.
  auto record = [&](const HttpResponse& r) { answers.push_back({Time::frameCount(), r}); };

  auto first = http.PostRaw("https://rank.example/rank_server/api/get_rank/", "{}",
                            {{"Content-Type", "application/json"}}, record, HttpTimeouts{});
  auto second = http.PostRaw("https://rank.example/rank_server/api/get_rank/", "{}", {}, record, HttpTimeouts{});
  auto unscripted = http.PostForm("http://events.example:7070/api/event/heartbeat",
                                  {{"device_id", "a b"}, {"game_id", "1"}, {"data", "{}"}}, record, HttpTimeouts{});
  EXPECT_FALSE(first->done());
  EXPECT_TRUE(answers.empty());  // never inside the call
  ASSERT_EQ(http.requests().size(), 3u);
  EXPECT_EQ(http.requests()[2].body, "device_id=a+b&game_id=1&data=%7B%7D");
  EXPECT_EQ(http.requests()[2].headers, (HttpFields{{"Content-Type", "application/x-www-form-urlencoded"}}));
  EXPECT_TRUE(http.requests()[1].headers.empty());

  const uint64_t start = Time::frameCount();
  rt.StepFrames(1);
  // Replies come by due frame, not by order of sending: the second and the unscripted request are
  // answered here, the first not until frame start + 3.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].second.status, 500);  // the second script entry, one frame
  EXPECT_EQ(answers[1].second.status, 0);    // unscripted
  EXPECT_FALSE(answers[1].second.error.empty());
  EXPECT_TRUE(second->done() && unscripted->done());
  rt.StepFrames(1);
  EXPECT_EQ(answers.size(), 2u);
  rt.StepFrames(1);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].first, start + 3);
  EXPECT_EQ(answers[2].second.status, 200);
  EXPECT_EQ(first->response().body, R"({"rank_data":[]})");
  EXPECT_EQ(http.pending(), 0u);
}

TEST(ScriptedHttp, RequestFromACallbackWaitsAFrameAndThrowingCallbacksAreContained) {
  const ExpectFaults declared{"HTTP callback failed: boom"};
  Runtime rt;
  ScriptedHttpClient http(rt);
  LogCapture log;
  int followUps = 0;
  http.PostRaw(
      "http://a.example/x", "", {},
      [&](const HttpResponse&) {
        // Sent while a reply is being delivered, this request is not answered in the same step, so
        // a callback that keeps sending cannot hold up one frame forever.
        http.PostRaw(
            "http://a.example/y", "", {}, [&](const HttpResponse&) { ++followUps; }, HttpTimeouts{});
        // Thrown after the inner request is queued: the client logs the exception, the step goes
        // on, and the queued request is still answered.
        throw std::runtime_error("boom");
      },
      HttpTimeouts{});
  rt.StepFrames(1);
  EXPECT_EQ(followUps, 0);
  EXPECT_TRUE(log.ContainsError("boom"));
  rt.StepFrames(1);
  EXPECT_EQ(followUps, 1);
}

TEST(ScriptedHttp, ScriptFromJson) {
  Runtime rt;
  ScriptedHttpClient http(rt);
  std::string error;
  EXPECT_FALSE(http.LoadScript("{}", &error));
  EXPECT_FALSE(http.LoadScript(R"([{"status":"x"}])", &error));
  EXPECT_FALSE(error.empty());
  // Left-out fields get defaults: the first entry has no status and answers 200, the second has no
  // frames and arrives before the first, which waits two.
  ASSERT_TRUE(http.LoadScript(R"([{"url":"/event/game_configure/","body":"{\"configure\":{}}","frames":2},
                                  {"url":"/rank","status":0}])",
                              &error))
      << error;
  std::vector<HttpResponse> got;
  auto keep = [&](const HttpResponse& r) { got.push_back(r); };
  http.PostRaw("https://c.example/event/game_configure/", "{}", {}, keep, HttpTimeouts{});
  http.PostRaw("https://r.example/rank_server/api/get_rank/", "{}", {}, keep, HttpTimeouts{});
  rt.StepFrames(2);
  ASSERT_EQ(got.size(), 2u);
  // A scripted status of 0 stands for a failed request and so brings an error text.
  EXPECT_EQ(got[0].status, 0);
  EXPECT_FALSE(got[0].error.empty());
  EXPECT_EQ(got[1].status, 200);
  EXPECT_EQ(got[1].body, R"({"configure":{}})");
}

// Every client holds replies to the same limit (the scripted one too).
TEST(ScriptedHttp, ARepliesOverTheLimitFailsAsStatusZero) {
  Runtime rt;
  ScriptedHttpClient http(rt);
  // The limit is inclusive: ten bytes pass, and an eleventh makes the whole reply fail with its
  // body dropped.
  http.maxReplyBytes = 10;
  http.Script("/a", 200, "0123456789", 1);
  http.Script("/b", 200, "0123456789+", 1);
  std::vector<HttpResponse> answers;
  http.PostRaw("https://x.test/a", "", {}, [&](const HttpResponse& r) { answers.push_back(r); });
  http.PostRaw("https://x.test/b", "", {}, [&](const HttpResponse& r) { answers.push_back(r); });
  rt.StepFrames(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[1].status, 0);
  EXPECT_TRUE(answers[1].body.empty());
  EXPECT_EQ(answers[1].error, "the reply is larger than the limit of 10 bytes");
}

// A request without a server address never reaches the script: it is not recorded, takes no
// scripted reply (not even one that matches every URL) and fails in the next frame.
TEST(ScriptedHttp, AnOfflineRequestIsNeitherRecordedNorAnswered) {
  Runtime rt;
  ScriptedHttpClient http(rt);
  http.Script("", 200, "for anyone", 1);
  std::vector<std::pair<uint64_t, HttpResponse>> answers;
  const uint64_t sent = Time::frameCount();
  // A path alone has no scheme or host, which is what marks the request as offline.
  http.PostForm("/api/event/gamestart", {{"game_id", "1"}}, [&](const HttpResponse& r) {
    answers.push_back({Time::frameCount(), r});
  });
  EXPECT_TRUE(http.requests().empty());
  // The request still counts as pending, because its failure is delivered by callback in the next
  // frame and not inside the call.
  EXPECT_EQ(http.pending(), 1u);
  rt.StepFrames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, sent + 1);
  EXPECT_EQ(answers[0].second.status, 0);
  EXPECT_EQ(answers[0].second.error, "offline: no server address");
  EXPECT_EQ(http.pending(), 0u);
  http.PostRaw("https://x.test/a", "", {}, [&](const HttpResponse& r) { answers.push_back({Time::frameCount(), r}); });
  rt.StepFrames(1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].second.body, "for anyone");  // the script was still there
}

// A reply goes to the log by its beginning only, cut between characters.
TEST(HttpExcerpt, KeepsTheFirstBytesAndTellsTheLength) {
  EXPECT_EQ(HttpClient::Excerpt("short"), "short");
  const std::string big(HttpClient::kLoggedReplyBytes + 500, 'a');
  EXPECT_EQ(HttpClient::Excerpt(big), std::string(HttpClient::kLoggedReplyBytes, 'a') + "... (800 bytes)");
  std::string chinese = "a";
  while (chinese.size() < 400) chinese += "配";  // three bytes a character: byte 300 is inside one
  const std::string cut = HttpClient::Excerpt(chinese);
  // Characters end at 1 + 3n bytes, so the 99th 配 ends at 298 and the next would end at 301, past
  // the limit of 300; the cut falls back to 298.
  EXPECT_EQ(cut.substr(0, cut.find("...")), chinese.substr(0, 298));
}

TEST(HttpForm, Encoding) {
  // The marks * - . _ stay as they are but ~ does not, a space becomes +, and é is encoded as its
  // two UTF-8 bytes, %C3%A9.
  EXPECT_EQ(HttpClient::EncodeForm({{"a", "1"}, {"b c", "x&y=z"}, {"data", "{\"k\":\"é\"}"}, {"t", "*-._~"}}),
            "a=1&b+c=x%26y%3Dz&data=%7B%22k%22%3A%22%C3%A9%22%7D&t=*-._%7E");
  EXPECT_EQ(HttpClient::EncodeForm({}), "");
  EXPECT_TRUE(HttpClient::IsReachableUrl("https://rank.example/rank_server"));
  EXPECT_TRUE(HttpClient::IsReachableUrl("http://127.0.0.1:7070/api"));
  for (const char* offline : {"", "/api/event/pass", "https://", "ftp://x", "https:///path"})
    EXPECT_FALSE(HttpClient::IsReachableUrl(offline)) << offline;
  // A base URL setting before a path: a trailing slash dropped, an empty base stays offline.
  EXPECT_EQ(HttpClient::JoinUrl("https://r.example/rank_server/", "/api/get_rank/"),
            "https://r.example/rank_server/api/get_rank/");
  EXPECT_EQ(HttpClient::JoinUrl("http://e.example:7070", "/api/event/pass"), "http://e.example:7070/api/event/pass");
  EXPECT_EQ(HttpClient::JoinUrl("", "/api/event/pass"), "");
  // A base of slashes alone counts as empty.
  EXPECT_EQ(HttpClient::JoinUrl("//", "/api/event/pass"), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A routine waits for a request by awaiting its operation.
struct Waiter : Component {
  explicit Waiter(HttpClient* client) : http(client) {}
  // Not owned; the client must still exist when the routine sends its request.
  HttpClient* http;
  // -1 means no answer yet, since 0 is already the status of a failed request.
  int status = -1;
  uint64_t resumedFrame = 0;
  void OnCreate() override {
    StartRoutine([this]() -> Routine {
      // No callback is given, because the reply is read from the operation once it is done.
      HttpOperationPtr op = http->PostRaw("http://a.example/config", "{}", {}, nullptr, HttpTimeouts{});
      co_await op;
      status = op->response().status;
      resumedFrame = Time::frameCount();
    });
  }
};

TEST(ScriptedHttp, RoutineAwaitsTheOperation) {
  Runtime rt;
  ScriptedHttpClient http(rt);
  http.Script("/config", 201, "{}", 2);
  const uint64_t start = Time::frameCount();
  Waiter* w = Entity::Create("waiter")->Add<Waiter>(&http);
  rt.StepFrames(1);
  EXPECT_EQ(w->status, -1);
  rt.StepFrames(1);
  EXPECT_EQ(w->status, 201);
  // The routine resumes in the very frame the reply arrives, not one later.
  EXPECT_EQ(w->resumedFrame, start + 2);
}

}  // namespace
}  // namespace engine
