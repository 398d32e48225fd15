#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpTimeouts {
  int connectMs = 10000;
  int totalMs = 30000;
};

struct HttpRequest {
  std::string method = "POST";
  std::string url;
  HttpFields headers;  // sent as given; no Content-Type is added unless listed here
  std::string body;
  HttpTimeouts timeouts;
  size_t maxReplyBytes = 0;  // 0: the client's maxReplyBytes
};

struct HttpResponse {
  int status = 0;  // 0 when nothing answered (refused, unreachable, timed out, offline)
  std::string body;
  std::string error;  // the transport error; empty when an answer came
};

// A request in flight. A routine can co_await it; done() turns true in the frame the callback
// runs, just before it.
class HttpOperation : public Operation {
 public:
  bool isDone() const override { return done_; }
  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }
  const HttpRequest& request() const { return request_; }

 private:
  friend class HttpClient;
  HttpRequest request_;
  HttpResponse response_;
  bool done_ = false;
  std::function<void(const HttpResponse&)> callback_;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

// Asynchronous HTTP. Requests complete in a later frame, never inside the call that sent them;
// callbacks run on the main thread inside the frame (from the client's per-frame poll).
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;

  // A raw POST: the body bytes as given, only the headers given (no Content-Type by default).
  HttpOperationPtr PostRaw(const std::string& url, std::string body, HttpFields headers,
                           std::function<void(const HttpResponse&)> callback, HttpTimeouts timeouts);
  // A form POST (application/x-www-form-urlencoded), fields in the order given.
  HttpOperationPtr PostForm(const std::string& url, const HttpFields& fields,
                            std::function<void(const HttpResponse&)> callback, HttpTimeouts timeouts);
  HttpOperationPtr Send(HttpRequest request, std::function<void(const HttpResponse&)> callback);
  // The same with the client's default time-outs (from the settings).
  HttpOperationPtr PostRaw(const std::string& url, std::string body, HttpFields headers,
                           std::function<void(const HttpResponse&)> callback) {
    return PostRaw(url, std::move(body), std::move(headers), std::move(callback), defaultTimeouts);
  }
  HttpOperationPtr PostForm(const std::string& url, const HttpFields& fields,
                            std::function<void(const HttpResponse&)> callback) {
    return PostForm(url, fields, std::move(callback), defaultTimeouts);
  }

  HttpTimeouts defaultTimeouts;
  // Replies longer than this fail as status 0 with the reason (the settings' httpMaxReplyBytes).
  size_t maxReplyBytes = 1 << 20;
  static constexpr size_t kLoggedReplyBytes = 300;

  // Runs once a frame: completes finished requests and calls their callbacks.
  virtual void Poll() = 0;
  virtual size_t pending() const = 0;

  // The form body: name=value pairs joined by '&'; letters, digits and "*-._" stay, a space
  // becomes '+', every other byte %XX (upper-case hex).
  static std::string EncodeForm(const HttpFields& fields);
  static std::string EncodeFormComponent(const std::string& text);
  // A URL this client can reach: http:// or https:// followed by a host. Anything else (an
  // empty base URL: offline) never reaches the transport: it completes at the next poll with
  // status 0 and "offline: no server address".
  static bool IsReachableUrl(const std::string& url);
  // A server's base URL (a setting, trailing '/' dropped) followed by a path; empty when the base
  // is empty, so the request is offline.
  static std::string JoinUrl(std::string base, std::string_view path);
  // A reply as it may be logged: its first kLoggedReplyBytes bytes (cut between characters),
  // and its length when it was cut.
  static std::string Excerpt(const std::string& body);
  // The reason a reply over the limit fails with.
  static std::string TooLargeError(size_t limit);

 protected:
  // Sends a request whose URL is reachable.
  virtual void Start(const HttpOperationPtr& op) = 0;
  // Marks the operation done and runs its callback, containing an exception it throws.
  static void Complete(const HttpOperationPtr& op, HttpResponse response);
  // A request that cannot go out completes with status 0 and `why` at the next poll.
  void FailAtNextPoll(const HttpOperationPtr& op, std::string why);
  // The poll's first step: completes those failed before it (ones failed by their callbacks wait
  // for the next poll).
  void CompleteFailed();
  size_t failedPending() const { return failed_.size(); }

 private:
  std::deque<std::pair<HttpOperationPtr, std::string>> failed_;
};

}  // namespace engine
