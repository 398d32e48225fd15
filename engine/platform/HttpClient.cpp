/*
 * Holds the part of the HTTP client that does not depend on a transport. The Post methods fill a
 * request for Send, which wraps it in a shared operation and passes it to the derived client's
 * Start, or to failed_ when the URL is unreachable. Results end in Complete, which stores the
 * response, marks the operation done and runs the callback. The remaining functions encode forms,
 * check URLs and shorten replies for logging.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"

namespace engine {

HttpOperationPtr HttpClient::PostRaw(const std::string& url, std::string body, HttpFields headers,
                                     std::function<void(const HttpResponse&)> callback, HttpTimeouts timeouts) {
  HttpRequest request;
  request.url = url;
  request.body = std::move(body);
  request.headers = std::move(headers);
  request.timeouts = timeouts;
  return Send(std::move(request), std::move(callback));
}

HttpOperationPtr HttpClient::PostForm(const std::string& url, const HttpFields& fields,
                                      std::function<void(const HttpResponse&)> callback, HttpTimeouts timeouts) {
  HttpRequest request;
  request.url = url;
  request.body = EncodeForm(fields);
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.timeouts = timeouts;
  return Send(std::move(request), std::move(callback));
}

HttpOperationPtr HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> callback) {
  // The limit is fixed per request here, so changing the client's maxReplyBytes later does not
  // affect requests already sent.
  if (request.maxReplyBytes == 0) request.maxReplyBytes = maxReplyBytes;
  auto op = std::make_shared<HttpOperation>();
  op->request_ = std::move(request);
  op->callback_ = std::move(callback);
  if (IsReachableUrl(op->request_.url))
    Start(op);
  else
    FailAtNextPoll(op, "offline: no server address");
  return op;
}

void HttpClient::FailAtNextPoll(const HttpOperationPtr& op, std::string why) { failed_.push_back({op, std::move(why)}); }

void HttpClient::CompleteFailed() {
  std::deque<std::pair<HttpOperationPtr, std::string>> due;
  // A callback run below may send another unreachable request, which appends to failed_. Swapping
  // first keeps this loop's iterators valid and leaves the new entry for the next poll.
  due.swap(failed_);
  for (auto& [op, why] : due) Complete(op, HttpResponse{0, "", std::move(why)});
}

void HttpClient::Complete(const HttpOperationPtr& op, HttpResponse response) {
  const size_t limit = op->request_.maxReplyBytes;
  // A body of exactly the limit passes: with 1048576, a reply of 1048577 bytes is the first to be
  // replaced, and its status and body are discarded.
  if (limit > 0 && response.body.size() > limit) response = HttpResponse{0, "", TooLargeError(limit)};
  if (response.status == 0 && !response.error.empty())
    Log::Warning("HTTP " + op->request_.url + " failed: " + response.error);
  op->response_ = std::move(response);
  op->done_ = true;
  // Moving the callback out releases what it captured when this call returns, even if the
  // operation lives on. A callback that captured its own operation would otherwise keep it alive
  // through a cycle.
  auto callback = std::move(op->callback_);
  op->callback_ = nullptr;
  if (!callback) return;
  // An exception stops here so that one failing callback does not keep CompleteFailed from
  // completing the operations after it.
  try {
    callback(op->response_);
  } catch (const std::exception& e) {
    Log::Error(std::string("HTTP callback failed: ") + e.what());
  } catch (...) {
    Log::Error("HTTP callback failed");
  }
}

std::string HttpClient::EncodeFormComponent(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Bytes are read as unsigned because a negative char would index outside kHex. Byte 0xC3 gives
  // 12 and 3, hence %C3.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
        c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HttpClient::EncodeForm(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += EncodeFormComponent(name);
    out += '=';
    out += EncodeFormComponent(value);
  }
  return out;
}

std::string HttpClient::Excerpt(const std::string& body) {
  if (body.size() <= kLoggedReplyBytes) return body;
  // If byte 300 continues a two-byte character that began at 299, the cut moves back to 299 and
  // the whole character is left out.
  size_t cut = kLoggedReplyBytes;
  while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return body.substr(0, cut) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string HttpClient::TooLargeError(size_t limit) {
  return "the reply is larger than the limit of " + std::to_string(limit) + " bytes";
}

// No slash is added between the two parts, so the path has to bring its own leading one.
std::string HttpClient::JoinUrl(std::string base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  return base.append(path);
}

bool HttpClient::IsReachableUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s(scheme);
    // The size test comes first so that url[s.size()] is a real character; a bare scheme fails it.
    // The comparison is case-sensitive, and a slash right after the scheme means the host is
    // absent.
    if (url.size() > s.size() && url.compare(0, s.size(), s) == 0 && url[s.size()] != '/') return true;
  }
  return false;
}

}  // namespace engine
