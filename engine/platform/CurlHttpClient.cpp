/*
 * Runs HTTP requests without blocking the caller by handing them to one libcurl multi handle.
 * Start builds a heap-allocated Transfer around an easy handle and records it in transfers_. Poll
 * lets libcurl move the bytes, turns each finished transfer into an HttpResponse, frees it and
 * then completes its operation. Requests that cannot get a libcurl handle to run on go through
 * FailAtNextPoll, so their failure also arrives from Poll and not from inside Start. Status 0 with
 * an error text marks a transfer that failed, while an HTTP error such as 404 keeps its status and
 * body.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/core/LateLibrary.h"
#include "engine/core/Log.h"

namespace engine {

// One request under way, owned by transfers_ from Start until Poll or the destructor deletes it.
// libcurl holds raw pointers to the object itself and to errorText, so it must stay at one address
// until its easy handle is cleaned up.
struct CurlHttpClient::Transfer {
  HttpOperationPtr op;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  size_t limit = 0;
  // Set by Receive when it aborts, so that Poll can tell an oversized reply from other write
  // errors.
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// A reply over the limit stops the transfer at once: returning less than given aborts it.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlHttpClient::Transfer*>(user);
  // The limit itself is still allowed: with a limit of 10 and 8 bytes received, a chunk of 2 is
  // kept and a chunk of 3 aborts. The check comes before the append, so received never grows past
  // the limit.
  if (t->received.size() + size * count > t->limit) {
    t->tooLarge = true;
    return 0;
  }
  t->received.append(data, size * count);
  return size * count;
}

// Called by libcurl while it prepares a TLS context. The file is added to the store that already
// holds the system's certificates, so those keep working; a file that cannot be loaded fails the
// connection.
CURLcode AddTrustedCa(CURL*, void* sslContext, void* user) {
  const std::string& file = *static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  return store && X509_STORE_load_file(store, file.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// Header names are case-insensitive in HTTP, so the name is lowered before the comparison and
// "content-TYPE" counts too.
bool NamesContentType(const HttpFields& headers) {
  return std::any_of(headers.begin(), headers.end(), [](const auto& h) {
    std::string name = h.first;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "content-type";
  });
}

// libcurl is opened on the first request that goes out, not at process start: a run that sends
// none (scripted answers, a returning player) never maps it and the twenty-odd libraries under it.
struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The library, opened and set up once per process; null (and why in `error`) when it cannot be.
const CurlApi* Curl(std::string* error = nullptr) {
  // An Android app packs its own build of libcurl beside the game.
  static LateLibrary lib(LibraryNames{
      .debian = "libcurl.so.4", .android = "libcurl.so", .apple = "libcurl.4.dylib", .windows = "libcurl-4.dll"});
  // The initialiser runs once, on the first call, and its outcome is kept either way: after a
  // failure later calls return null again without another try.
  static const CurlApi* api = []() -> const CurlApi* {
    static CurlApi a;
    // The table is used only when every function was found, so callers need no null check on
    // single entries.
    const bool found =
        lib.Get(a.global_init, "curl_global_init") && lib.Get(a.easy_init, "curl_easy_init") &&
        lib.Get(a.easy_setopt, "curl_easy_setopt") && lib.Get(a.easy_getinfo, "curl_easy_getinfo") &&
        lib.Get(a.easy_cleanup, "curl_easy_cleanup") && lib.Get(a.easy_strerror, "curl_easy_strerror") &&
        lib.Get(a.multi_init, "curl_multi_init") && lib.Get(a.multi_add_handle, "curl_multi_add_handle") &&
        lib.Get(a.multi_remove_handle, "curl_multi_remove_handle") && lib.Get(a.multi_perform, "curl_multi_perform") &&
        lib.Get(a.multi_info_read, "curl_multi_info_read") && lib.Get(a.multi_poll, "curl_multi_poll") &&
        lib.Get(a.multi_cleanup, "curl_multi_cleanup") && lib.Get(a.slist_append, "curl_slist_append") &&
        lib.Get(a.slist_free_all, "curl_slist_free_all");
    if (!found) return nullptr;
    a.global_init(CURL_GLOBAL_DEFAULT);
    return &a;
  }();
  if (!api && error) *error = lib.error();
  return api;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string extraCaFile) : extraCaFile_(std::move(extraCaFile)) {}

CurlHttpClient::CurlHttpClient(Runtime& runtime, std::string extraCaFile) : CurlHttpClient(std::move(extraCaFile)) {
  hook_.Attach(runtime, FramePhase::Input, 0, [this] { Poll(); });
}

// Transfers still running are dropped without completing their operations. The hook goes first so
// that no Poll can run on a client being taken apart, and the multi handle goes last, once its
// easy handles are out.
CurlHttpClient::~CurlHttpClient() {
  hook_.Detach();
  if (!multi_) return;  // nothing ever went out
  // A non-null multi_ proves that the library was opened, so the pointer cannot be null here.
  const CurlApi& curl = *Curl();
  for (auto& [easy, transfer] : transfers_) {
    curl.multi_remove_handle(multi_, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(transfer->headers);
    delete transfer;
  }
  curl.multi_cleanup(multi_);
}

void CurlHttpClient::Start(const HttpOperationPtr& op) {
  const HttpRequest& request = op->request();
  std::string why;
  const CurlApi* api = Curl(&why);
  if (api && !multi_) multi_ = api->multi_init();
  if (!api || !multi_) {
    FailAtNextPoll(op, "HTTP is not available: " + (api ? std::string("no curl multi handle") : why));
    return;
  }
  const CurlApi& curl = *api;
  auto* t = new Transfer;
  t->op = op;
  t->easy = curl.easy_init();
  CURL* e = t->easy;
  curl.easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // At least 1 ms, because libcurl reads 0 as its own default for connecting and as no limit at
  // all for the total time.
  curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, request.timeouts.connectMs)));
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, request.timeouts.totalMs)));
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!extraCaFile_.empty()) {
    curl.easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &AddTrustedCa);
    // libcurl keeps this pointer, which stays valid because the destructor ends the transfers
    // before the member string goes away.
    curl.easy_setopt(e, CURLOPT_SSL_CTX_DATA, &extraCaFile_);
  }
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  t->limit = request.maxReplyBytes;
  curl.easy_setopt(e, CURLOPT_WRITEDATA, t);
  // Refuses a reply whose announced length is over the limit before its body is read; Receive
  // covers replies that announce no length.
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  if (request.method == "GET") {
    curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    curl.easy_setopt(e, CURLOPT_POST, 1L);
    // The size must be set before the body: CURLOPT_COPYPOSTFIELDS copies that many bytes, and
    // without a size it would stop at the first zero byte.
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.data());
    // Replaces just the verb, so a PUT, for instance, still sends its body the way a POST does.
    if (request.method != "POST") curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.headers)
    t->headers = curl.slist_append(t->headers, (name + ": " + value).c_str());
  // curl would add a form Content-Type to a raw body and an Expect header to a long one.
  if (!NamesContentType(request.headers)) t->headers = curl.slist_append(t->headers, "Content-Type:");
  t->headers = curl.slist_append(t->headers, "Expect:");
  // libcurl does not copy the list, so it is freed after the easy handle's cleanup.
  curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  transfers_[e] = t;
  curl.multi_add_handle(multi_, e);
}

void CurlHttpClient::Poll() {
  // Comes before the multi_ check, since failures may be waiting when libcurl could not be opened
  // and there is no multi handle.
  CompleteFailed();
  if (!multi_) return;
  // Completion waits until the message loop is over, so code that it runs can start new requests
  // without changing transfers_ under the loop.
  std::vector<std::pair<HttpOperationPtr, HttpResponse>> finished;
  const CurlApi& curl = *Curl();
  int running = 0;
  curl.multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    Transfer* t = it->second;
    HttpResponse response;
    if (t->tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
      response.status = 0;
      response.error = TooLargeError(t->limit);
    } else if (msg->data.result == CURLE_OK) {
      long code = 0;
      curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      response.status = static_cast<int>(code);
      response.body = std::move(t->received);
    } else {
      response.status = 0;
      // libcurl may leave the buffer empty, in which case the general text for the result code is
      // used.
      response.error = t->errorText[0] ? t->errorText : curl.easy_strerror(msg->data.result);
    }
    finished.push_back({t->op, std::move(response)});
    // This call invalidates msg, so its result has to be read before here.
    curl.multi_remove_handle(multi_, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(t->headers);
    delete t;
    transfers_.erase(it);
  }
  for (auto& [op, response] : finished) Complete(op, std::move(response));
}

// Returns at once when no transfer is running, even if failed requests are waiting for Poll. It
// moves no data itself; a Poll must follow.
void CurlHttpClient::WaitForActivity(int maxMs) {
  if (transfers_.empty()) return;
  int fds = 0;
  Curl()->multi_poll(multi_, nullptr, 0, maxMs, &fds);
}

}  // namespace engine
