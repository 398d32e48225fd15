#pragma once

// The server clients against servers of the test's own: the rank server over TLS (its test
// certificate trusted through the extraCaFile setting) and the event server over plain HTTP,
// both cpp-httplib on 127.0.0.1, recording every request. The game's world uses the real HTTP
// client; frames are stepped by hand, waiting on the sockets (never on a clock) between them.
#include <signal.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Entity.h"
#include "engine/platform/CurlHttpClient.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/foundation/StartupHarness.h"

namespace net_test {

using platform_test::LoopbackServer;

constexpr const char* kDeviceId = "dev-\xC3\xA9/\xF0\x9F\x98\x80\"x";  // é, an emoji, a slash, a quote
constexpr const char* kDeviceIdInJson = R"(dev-\u00E9/\uD83D\uDE00\"x)";
constexpr const char* kAdvertisingId = "ad-7f3c";

// A component routines can run on.
struct Host : engine::Component {};

// The form body's fields by name, decoded.
inline std::map<std::string, std::string> FormFields(const std::string& body) {
  std::map<std::string, std::string> out;
  httplib::Params params;
  httplib::detail::parse_query_text(body, params);
  for (const auto& [name, value] : params) out[name] = value;
  return out;
}

class NetWorld {
 public:
  struct Options {
    bool rankOnline = true;
    bool eventOnline = true;
    int advertisingIdFrames = 1;
    int totalTimeoutMs = 30000;
  };

  explicit NetWorld(Options o) : rank(true), events(false), world(Settings(o)) {}
  NetWorld() : NetWorld(Options{}) {}

  engine::PlatformSettings Settings(const Options& o) {
    signal(SIGPIPE, SIG_IGN);
    engine::PlatformSettings s = startup_test::World::Settings();
    s.http = "real";
    s.configServerUrl.clear();
    s.rankServerUrl = o.rankOnline ? rank.Url("/rank_server", true) : "";
    s.eventServerUrl = o.eventOnline ? events.Url("", false) : "";
    s.extraCaFile = platform_test::Fixture("test-cert.pem").string();
    s.httpTotalTimeoutMs = o.totalTimeoutMs;
    s.device.deviceId = kDeviceId;
    s.device.advertisingId = kAdvertisingId;
    s.device.advertisingIdFrames = o.advertisingIdFrames;
    return s;
  }

  engine::Runtime& rt() { return world.rt; }
  engine::CurlHttpClient& curl() { return dynamic_cast<engine::CurlHttpClient&>(world.platform->http()); }

  // Steps frames, waiting on the sockets between them, until `done`; false after 30 s of real time.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      curl().WaitForActivity(20);
      world.rt.StepFrames(1);
    }
    return true;
  }
  // Until nothing is in flight: what the servers have seen is then all that went out.
  bool Settle() {
    return StepUntil([this] { return curl().pending() == 0; });
  }
  // Game seconds, one frame at a time, the requests of each frame completing before the next.
  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      world.rt.StepFrames(1);
      if (curl().pending() > 0) Settle();
    }
  }

  Host* NewHost(const char* name = "host") { return engine::Entity::Create(name)->Add<Host>(); }

  LoopbackServer rank;
  LoopbackServer events;
  startup_test::World world;
};

}  // namespace net_test
