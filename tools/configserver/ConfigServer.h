#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace configserver {

// A configuration server on 127.0.0.1 for plays, the soak and tests: every POST to the
// configuration path answers with one fixed reply. It serves on a thread of its own from Start
// until Stop (or its end).
class ConfigServer {
 public:
  static constexpr const char* kPath = "/event/game_configure/";
  // The modes a player otherwise never sees: the rally offered, fight music, the plain gun table,
  // trial guns from level 3 (two levels above the best gun, every fifth level), the arena from
  // gun level 3.
  static constexpr const char* kDefaultAnswer =
      R"({"rally": true, "BGM": true, "trail": "3_2_5", "GunProp": "", "arena": 3})";

  struct Reply {
    int status = 200;
    std::string body;  // the whole reply text; Wrap(kDefaultAnswer) when made by default
    // Each reply waits this long first (a server too slow for the game); Stop cuts the wait short.
    int delayMs = 0;
  };
  // What one request brought.
  struct Request {
    std::string body;
    std::optional<std::string> contentType;  // none when the request had no such header
  };

  // The reply text for an answer: {"configure": ANSWER}. None, with the reason, when the answer
  // is not a JSON object.
  static std::optional<std::string> Wrap(const std::string& answer, std::string* error = nullptr);
  static Reply DefaultReply();

  explicit ConfigServer(Reply reply = DefaultReply());
  ~ConfigServer();
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  // Runs on the server's thread for each request, before its reply; set before Start.
  void OnRequest(std::function<void(const Request&)> fn);
  // Listens on 127.0.0.1 at `port` (0: a free one) and serves. False, with the reason, when the
  // port cannot be had.
  bool Start(int port = 0, std::string* error = nullptr);
  void Stop();
  // The port listened on, -1 before Start.
  int port() const;
  // "http://127.0.0.1:PORT": the base URL the game's configServerUrl setting takes.
  std::string url() const;
  std::vector<Request> requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace configserver
