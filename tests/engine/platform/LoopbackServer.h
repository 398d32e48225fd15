/*
 * Runs a real HTTP or HTTPS server on a loopback port, so that tests can send POST requests to it
 * and look at what arrived. The constructor sets up the handlers, binds a port and listens on a
 * thread of its own; handlers run on httplib's threads and record the request before they answer.
 * The mutex guards the recorded requests, the scripted answers and the release flag, which the
 * test's thread shares with them. Stop releases the waiting handlers before it joins the listener.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/TestFiles.h"

namespace platform_test {

// A cpp-httplib server on 127.0.0.1 that records requests. Paths:
// /echo (200, "echo:" + body), /status/N (status N), /slow (answers only when released); any
// other path takes the answers scripted for it with Answer, once each in order (404 when none
// is left).
class LoopbackServer {
 public:
  // A copy of the request, so it stays valid after the handler has returned.
  struct Seen {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    // The value of a header sent once; "(none)" or "(N times)" otherwise.
    std::string Header(const std::string& name) const {
      // Headers may repeat, so a header sent twice gives "(2 times)" and fails a comparison with
      // the expected value instead of passing on its first copy.
      const size_t n = headers.count(name);
      if (n == 1) return headers.find(name)->second;
      return n == 0 ? "(none)" : "(" + std::to_string(n) + " times)";
    }
  };
  struct Scripted {
    int status = 200;
    std::string body;
    bool hold = false;  // answers only when the server stops (a server too slow to wait for)
  };

  // Returns once the server listens, or after 10 seconds without success; running() tells which.
  explicit LoopbackServer(bool tls) {
    if (tls) {
      // SSLServer derives from Server, so one pointer type serves both and the handlers below are
      // the same.
      server_ = std::make_unique<httplib::SSLServer>(Fixture("test-cert.pem").c_str(), Fixture("test-key.pem").c_str());
    } else {
      server_ = std::make_unique<httplib::Server>();
    }
    server_->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content("echo:" + req.body, "text/plain");
    });
    server_->Post(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = std::stoi(req.matches[1]);
      if (res.status != 204) res.set_content("status body", "text/plain");  // 204 carries no body
    });
    // N bytes with their length announced, and N bytes streamed in chunks with no length.
    server_->Post(R"(/big/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    server_->Post(R"(/stream/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      const size_t total = std::stoul(req.matches[1]);
      // Called again until done: /stream/100000 sends 65536 bytes, then 34464. The count lives in
      // the lambda between calls. With a total of 0 nothing is written and the stream ends on the
      // first call.
      res.set_chunked_content_provider("text/plain",
                                       [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                         const std::string chunk(std::min<size_t>(65536, total - sent), 'y');
                                         // A failed write means the client has gone; returning
                                         // false ends the stream.
                                         if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
                                         sent += chunk.size();
                                         if (sent >= total) sink.done();
                                         return true;
                                       });
    });
    server_->Post("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      // Locked after Record, which takes the same mutex and would deadlock if it were already
      // held. The wait gives the mutex up, so other requests and Stop can go on.
      std::unique_lock lock(mutex_);
      // The limit of 20 seconds keeps a test that does not call Stop from hanging; the answer is
      // then sent anyway.
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // Registered last, because httplib tries handlers in the order they were added and this
    // pattern matches any path.
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::unique_lock lock(mutex_);
      std::deque<Scripted>& queue = answers_[req.path];
      if (queue.empty()) {
        res.status = 404;
        return;
      }
      // Copied and removed before the wait, so a second request on the path meanwhile gets the
      // next answer and not this one.
      const Scripted answer = queue.front();
      queue.pop_front();
      if (answer.hold) released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
      res.status = answer.status;
      res.set_content(answer.body, "application/json");
    });
    // The system picks a free port. Binding before the thread starts means port_ is set before
    // anyone can ask for it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Bounded spin until the listener runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }

  ~LoopbackServer() { Stop(); }

  // May be called more than once: after the first call the thread is no longer joinable, so the
  // destructor's call does nothing further.
  void Stop() {
    {
      // The flag changes under the lock, so a handler cannot test it, miss the notification and
      // then sleep on.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
      // Comes after the release, since the join would otherwise wait for held handlers until their
      // 20 seconds ran out.
      server_->stop();
      thread_.join();
    }
  }

  void Answer(const std::string& path, Scripted answer) {
    std::lock_guard lock(mutex_);
    answers_[path].push_back(std::move(answer));
  }
  // Requests seen on that path.
  size_t Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Seen& s : seen_) n += s.path == path;
    return n;
  }

  bool running() const { return server_->is_running(); }
  int port() const { return port_; }
  std::string Url(const std::string& path, bool tls) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_.push_back({req.method, req.path, req.body, req.headers});
  }

  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<Seen> seen_;
  std::map<std::string, std::deque<Scripted>> answers_;
};

}  // namespace platform_test
