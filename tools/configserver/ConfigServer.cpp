/*
 * Answers every POST to one path with a fixed JSON reply on the loopback address. The constructor
 * registers the handler, Start binds the port and runs the listening loop on its own thread, and
 * Stop ends that loop and joins the thread. The handler calls the callback first, then records the
 * request under the mutex, which also guards the flag that cuts a delayed reply short.
 */
#include "tools/configserver/ConfigServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

namespace configserver {

struct ConfigServer::Impl {
  Reply reply;
  std::function<void(const Request&)> onRequest;
  httplib::Server server;
  std::thread thread;
  int port = -1;
  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  std::atomic<bool> ended{false};  // the listening loop returned
  std::vector<Request> requests;
};

std::optional<std::string> ConfigServer::Wrap(const std::string& answer, std::string* error) {
  const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  // With exceptions off, malformed text parses to a discarded value, which is not an object
  // either, so one test refuses both broken JSON and arrays or plain values.
  if (!parsed.is_object()) {
    if (error) *error = "the answer is not a JSON object: " + answer;
    return std::nullopt;
  }
  return nlohmann::json{{"configure", parsed}}.dump();
}

// The dereference relies on kDefaultAnswer being a JSON object; an edit that breaks its syntax
// leaves no value to read.
ConfigServer::Reply ConfigServer::DefaultReply() { return Reply{200, *Wrap(kDefaultAnswer), 0}; }

ConfigServer::ConfigServer(Reply reply) : impl_(std::make_unique<Impl>()) {
  impl_->reply = std::move(reply);
  // httplib's default also sets SO_REUSEPORT, which lets a second server share a port that is in
  // use and take part of its requests: a port is had by one server or refused.
  impl_->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // The handler holds a plain pointer to Impl, which stays valid because the destructor joins the
  // thread before Impl is freed.
  impl_->server.Post(kPath, [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
    Request seen{req.body, req.has_header("Content-Type")
                               ? std::optional<std::string>(req.get_header_value("Content-Type"))
                               : std::nullopt};
    if (impl->onRequest) impl->onRequest(seen);
    // Taken only after the callback, so the callback may call requests() without a deadlock; its
    // own request is not in that list yet. The delayed wait below releases the mutex while it
    // sleeps.
    std::unique_lock lock(impl->mutex);
    impl->requests.push_back(std::move(seen));
    if (impl->reply.delayMs > 0)
      impl->stopping.wait_for(lock, std::chrono::milliseconds(impl->reply.delayMs), [impl] { return impl->stopped; });
    res.status = impl->reply.status;
    res.set_content(impl->reply.body, "application/json");
  });
}

ConfigServer::~ConfigServer() { Stop(); }

void ConfigServer::OnRequest(std::function<void(const Request&)> fn) { impl_->onRequest = std::move(fn); }

bool ConfigServer::Start(int port, std::string* error) {
  if (impl_->thread.joinable()) return true;
  const int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                              : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
    return false;
  }
  impl_->port = bound;
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    // Lets the wait in Start finish even when the loop returns before it was ever seen running.
    impl->ended = true;
  });
  // Requests sent once Start returns are answered: the listening loop has begun.
  while (!impl_->server.is_running() && !impl_->ended) std::this_thread::yield();
  if (impl_->ended) {
    if (error) *error = "the server on 127.0.0.1:" + std::to_string(bound) + " stopped at once";
    return false;
  }
  return true;
}

void ConfigServer::Stop() {
  {
    // Setting the flag under the mutex keeps a handler that is about to wait from missing the
    // notification.
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

int ConfigServer::port() const { return impl_->port; }

std::string ConfigServer::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::vector<ConfigServer::Request> ConfigServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

}  // namespace configserver
