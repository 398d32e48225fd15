#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct CurlHttpClient::Transfer {
  HttpOperationPtr op;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

size_t Receive(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

CURLcode AddTrustedCa(CURL*, void* sslContext, void* user) {
  const std::string& file = *static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  return store && X509_STORE_load_file(store, file.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

bool NamesContentType(const HttpFields& headers) {
  return std::any_of(headers.begin(), headers.end(), [](const auto& h) {
    std::string name = h.first;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "content-type";
  });
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string extraCaFile) : extraCaFile_(std::move(extraCaFile)) {
  GlobalInit();
  multi_ = curl_multi_init();
}

CurlHttpClient::CurlHttpClient(Runtime& runtime, std::string extraCaFile) : CurlHttpClient(std::move(extraCaFile)) {
  hook_.Attach(runtime, FramePhase::Input, 0, [this] { Poll(); });
}

CurlHttpClient::~CurlHttpClient() {
  hook_.Detach();
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);
    delete transfer;
  }
  curl_multi_cleanup(multi_);
}

void CurlHttpClient::Start(const HttpOperationPtr& op) {
  const HttpRequest& request = op->request();
  if (!IsReachableUrl(request.url)) {
    offline_.push_back(op);
    return;
  }
  auto* t = new Transfer;
  t->op = op;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, request.timeouts.connectMs)));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, request.timeouts.totalMs)));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!extraCaFile_.empty()) {
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &AddTrustedCa);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &extraCaFile_);
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  if (request.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.data());
    if (request.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.headers)
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  // curl would add a form Content-Type to a raw body and an Expect header to a long one.
  if (!NamesContentType(request.headers)) t->headers = curl_slist_append(t->headers, "Content-Type:");
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  transfers_[e] = t;
  curl_multi_add_handle(multi_, e);
}

void CurlHttpClient::Poll() {
  std::vector<std::pair<HttpOperationPtr, HttpResponse>> finished;
  // Offline requests queued before this poll complete now; ones queued by callbacks wait a frame.
  std::deque<HttpOperationPtr> offline;
  offline.swap(offline_);
  for (auto& op : offline) finished.push_back({op, HttpResponse{0, "", "offline: no server address"}});

  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    Transfer* t = it->second;
    HttpResponse response;
    if (msg->data.result == CURLE_OK) {
      long code = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      response.status = static_cast<int>(code);
      response.body = std::move(t->received);
    } else {
      response.status = 0;
      response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(msg->data.result);
    }
    finished.push_back({t->op, std::move(response)});
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(t->headers);
    delete t;
    transfers_.erase(it);
  }
  for (auto& [op, response] : finished) Complete(op, std::move(response));
}

void CurlHttpClient::WaitForActivity(int maxMs) {
  if (transfers_.empty()) return;
  int fds = 0;
  curl_multi_poll(multi_, nullptr, 0, maxMs, &fds);
}

}  // namespace engine
