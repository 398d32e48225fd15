#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FrameHook.h"
#include "engine/platform/HttpClient.h"

namespace engine {

// HTTP for tests and deterministic headless runs: no network. Each request takes the first
// scripted reply whose URL fragment it contains (replies are used once, in order) and completes
// after that reply's number of frames; an unscripted request completes after one frame with
// status 0. Every request that could go out is recorded; one without a server address (offline)
// is neither recorded nor answered by a script.
class ScriptedHttpClient : public HttpClient {
 public:
  ScriptedHttpClient() = default;
  explicit ScriptedHttpClient(Runtime& runtime);

  struct Reply {
    std::string urlContains;  // empty matches every URL
    int status = 200;
    std::string body;
    int frames = 1;  // polls until it completes (at least 1)
    std::string error;
  };
  void Script(Reply reply) { replies_.push_back(std::move(reply)); }
  void Script(std::string urlContains, int status, std::string body, int frames = 1) {
    Script(Reply{std::move(urlContains), status, std::move(body), frames, status == 0 ? "scripted failure" : ""});
  }

  // Replies from JSON text: [{"url": fragment, "status": 200, "body": "...", "frames": 1}, ...]
  // (every member optional). False with a reason, and nothing added, when the text is not that.
  bool LoadScript(std::string_view json, std::string* error = nullptr);

  const std::vector<HttpRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  void Poll() override;
  size_t pending() const override { return inFlight_.size() + failedPending(); }

 protected:
  void Start(const HttpOperationPtr& op) override;

 private:
  struct InFlight {
    HttpOperationPtr op;
    int framesLeft;
    HttpResponse response;
  };
  std::deque<Reply> replies_;
  std::vector<InFlight> inFlight_;
  std::vector<HttpRequest> requests_;
  FrameHook hook_;
};

}  // namespace engine
