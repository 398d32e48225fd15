/*
 * Sends real requests through CurlHttpClient to a loopback server and checks both what the server
 * received and what the callback was given. The fixture's tests run twice, over plain HTTP and
 * over TLS. They send through Run, which steps the runtime with StepUntil until the callback has
 * come; insideFrame is true only during a step, so Run can tell when a callback comes at the wrong
 * moment. The certificate test stands apart with its own loop, because it needs clients that do
 * not trust the server.
 */
#include "engine/platform/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/platform/LoopbackServer.h"

namespace engine {
namespace {

using platform_test::Fixture;
using platform_test::LoopbackServer;

// Steps frames (waiting on curl's sockets in between, never sleeping) until `done` or a bound.
class CurlHttpTest : public ::testing::TestWithParam<bool> {
 protected:
  // Writing to a socket that the other side has closed raises SIGPIPE, which ends the process by
  // default; ignored, it becomes an ordinary write error.
  CurlHttpTest() { std::signal(SIGPIPE, SIG_IGN); }

  template <class Done>
  bool StepUntil(CurlHttpClient& http, Done done) {
    // The bound is real time, not frame time, so a callback that never comes makes this return
    // false instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http.WaitForActivity(20);
      // Set around the step alone, so a callback made from WaitForActivity above counts as outside
      // a frame.
      insideFrame = true;
      rt.Step(1.0f / 60.0f);
      insideFrame = false;
    }
    return true;
  }

  // Sends one request and steps until its callback ran; checks it ran inside a frame.
  HttpResponse Run(CurlHttpClient& http, const std::function<HttpOperationPtr(HttpClient::Callback)>& send) {
    bool called = false;
    HttpResponse got;
    auto op = send([&](const HttpResponse& r) {
      EXPECT_TRUE(insideFrame) << "callback outside a frame";
      called = true;
      got = r;
    });
    // Even a request that fails at once must not call back from within the send; callers may rely
    // on having the operation first.
    EXPECT_FALSE(called) << "callback inside the call that sent";
    EXPECT_FALSE(op->done());
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value; after
    // a timeout the default response is returned.
    EXPECT_TRUE(StepUntil(http, [&] { return called; }));
    EXPECT_TRUE(op->done());
    return got;
  }

  bool tls() const { return GetParam(); }
  std::string TrustedCa() const { return tls() ? Fixture("test-cert.pem").string() : ""; }

  // As a fixture member it outlives the clients, which are locals of the test bodies and are built
  // on it.
  Runtime rt;
  bool insideFrame = false;
  const HttpTimeouts quick{5000, 10000};
};

TEST_P(CurlHttpTest, RawPostSendsExactBytesAndNoContentType) {
  LoopbackServer server(tls());
  ASSERT_TRUE(server.running());
  CurlHttpClient http(rt, TrustedCa());
  // The length 25 is given because the text holds a zero byte: 21 bytes of JSON and then four raw
  // ones. A plain C string would end at the zero.
  const std::string body = std::string("{\"app_name\":\"Zarnok\"}\0\xff\xc3\xa9", 25) + std::string(3000, 'x');
  HttpResponse r = Run(http, [&](auto cb) {
    return http.PostRaw(server.Url("/echo", tls()), body, {{"X-Probe", "1"}}, cb, quick);
  });
  EXPECT_EQ(r.status, 200) << r.error;
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.body, "echo:" + body);
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, body);
  // curl adds a form Content-Type to a post by itself, and can add Expect to a large one, so both
  // must be suppressed by the client.
  EXPECT_EQ(seen[0].headers.count("Content-Type"), 0u);
  EXPECT_EQ(seen[0].headers.count("Expect"), 0u);
  ASSERT_EQ(seen[0].headers.count("X-Probe"), 1u);
  EXPECT_EQ(seen[0].headers.find("X-Probe")->second, "1");
}

TEST_P(CurlHttpTest, JsonPostCarriesItsContentType) {
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  HttpResponse r = Run(http, [&](auto cb) {
    return http.PostRaw(server.Url("/echo", tls()), "{}", {{"Content-Type", "application/json"}}, cb, quick);
  });
  EXPECT_EQ(r.status, 200);
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].headers.count("Content-Type"), 1u);
  EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json");
}

TEST_P(CurlHttpTest, FormPostKeepsFieldOrderAndEncoding) {
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  const HttpFields fields = {{"device_id", "ab-12 x"}, {"game_id", "1"}, {"data", R"({"level_type":"by_step"})"}};
  HttpResponse r = Run(http, [&](auto cb) { return http.PostForm(server.Url("/echo", tls()), fields, cb, quick); });
  EXPECT_EQ(r.status, 200);
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  // The fields keep their order; a space becomes '+', the JSON punctuation is percent-encoded, and
  // '-' and '_' stay as they are.
  EXPECT_EQ(seen[0].body, "device_id=ab-12+x&game_id=1&data=%7B%22level_type%22%3A%22by_step%22%7D");
  EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
}

TEST_P(CurlHttpTest, StatusCodesReachTheCallback) {
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  for (int status : {200, 201, 204, 400, 404, 500, 503}) {
    HttpResponse r = Run(http, [&](auto cb) {
      return http.PostRaw(server.Url("/status/" + std::to_string(status), tls()), "", {}, cb, quick);
    });
    EXPECT_EQ(r.status, status) << r.error;
    // An error status such as 404 or 503 is still an answer; the error text is kept for transfers
    // that brought none.
    EXPECT_TRUE(r.error.empty());
  }
}

TEST_P(CurlHttpTest, NothingAnsweringIsStatusZero) {
  std::string refusedUrl;
  {
    // The server lives only in this block, so the address was real but nobody listens there once
    // the block ends.
    LoopbackServer gone(tls());
    refusedUrl = gone.Url("/echo", tls());
  }
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  HttpResponse refused = Run(http, [&](auto cb) { return http.PostRaw(refusedUrl, "x", {}, cb, quick); });
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());

  HttpResponse late = Run(http, [&](auto cb) {
    return http.PostRaw(server.Url("/slow", tls()), "x", {}, cb, HttpTimeouts{5000, 300});
  });
  EXPECT_EQ(late.status, 0);
  EXPECT_FALSE(late.error.empty());
  EXPECT_TRUE(late.body.empty());
}

// A reply over the limit fails as status 0 with the reason, whether its length was announced or
// it streams on; the transfer stops there instead of filling the memory.
TEST_P(CurlHttpTest, RepliesOverTheLimitFailAsStatusZeroWithTheReason) {
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  http.maxReplyBytes = 1000;
  // The limit itself is allowed: 1000 bytes pass, while 1001 below is the smallest reply that
  // fails.
  HttpResponse fits =
      Run(http, [&](auto cb) { return http.PostRaw(server.Url("/big/1000", tls()), "", {}, cb, quick); });
  EXPECT_EQ(fits.status, 200);
  EXPECT_EQ(fits.body.size(), 1000u);
  for (const char* path : {"/big/1001", "/stream/50000000"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    HttpResponse r = Run(http, [&](auto cb) { return http.PostRaw(server.Url(path, tls()), "", {}, cb, quick); });
    EXPECT_EQ(r.status, 0);
    // What had arrived before the limit was hit is not handed on as a partial body.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.error, "the reply is larger than the limit of 1000 bytes");
    EXPECT_TRUE(log.Contains("failed: the reply is larger than the limit of 1000 bytes"));
  }
}

TEST_P(CurlHttpTest, AFailureLogsItsReason) {
  LoopbackServer server(tls());
  CurlHttpClient http(rt, TrustedCa());
  LogCapture log;
  HttpResponse late = Run(http, [&](auto cb) {
    return http.PostRaw(server.Url("/slow", tls()), "x", {}, cb, HttpTimeouts{5000, 300});
  });
  ASSERT_EQ(late.status, 0);
  EXPECT_TRUE(log.Contains("HTTP " + server.Url("/slow", tls()) + " failed: " + late.error)) << late.error;
  // The first letter is left out so that "Timed out" and "timed out" both match.
  EXPECT_NE(late.error.find("imed out"), std::string::npos) << late.error;
}

TEST_P(CurlHttpTest, OfflineUrlsCompleteInTheNextFrame) {
  CurlHttpClient http(rt);
  for (const char* url : {"", "/rank_server/api/get_rank/"}) {
    const uint64_t sent = Time::frameCount();
    uint64_t answered = 0;
    HttpResponse r = Run(http, [&](auto cb) {
      // cb is copied into the inner callback because it is a parameter of the outer lambda, which
      // has returned by the time the answer comes.
      return http.PostRaw(
          url, "{}", {},
          [&, cb](const HttpResponse& res) {
            answered = Time::frameCount();
            cb(res);
          },
          quick);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    // A URL without a host needs no network, so the failure must arrive after exactly one step:
    // not in the sending frame and not later.
    EXPECT_EQ(answered, sent + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Transport, CurlHttpTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Https" : "Http"; });

TEST(CurlHttps, CertificateNotTrustedIsStatusZero) {
  std::signal(SIGPIPE, SIG_IGN);
  LoopbackServer server(true);
  Runtime rt;
  // Neither round gives the client the certificate it would need to accept this server.
  for (const std::string& ca : {std::string(), Fixture("other-cert.pem").string()}) {
    LogCapture log;
    CurlHttpClient http(rt, ca);
    bool called = false;
    HttpResponse got;
    // The returned operation is not kept, and the callback must come all the same.
    http.PostRaw(
        server.Url("/echo", true), "x", {},
        [&](const HttpResponse& r) {
          called = true;
          got = r;
        },
        HttpTimeouts{5000, 10000});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!called && std::chrono::steady_clock::now() < deadline) {
      http.WaitForActivity(20);
      rt.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(called);
    EXPECT_EQ(got.status, 0) << ca;
    EXPECT_FALSE(got.error.empty());
    EXPECT_TRUE(log.Contains("failed: " + got.error)) << "the TLS failure is logged with its reason";
  }
  // Checked after both rounds: the handshake failed before any request was sent, so the body never
  // reached the server.
  EXPECT_TRUE(server.seen().empty());
}

}  // namespace
}  // namespace engine
