#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/platform/FrameHook.h"
#include "engine/platform/HttpClient.h"

typedef void CURLM;
typedef void CURL;

namespace engine {

// HTTP on libcurl's multi interface, polled once a frame (FramePhase::Input) so a slow network
// never stalls a frame. Certificates are verified; `extraCaFile` (PEM) is trusted in addition
// to the system's certificates. libcurl itself is opened on the first request that goes out.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(std::string extraCaFile = "");
  // The same, polled by a system of `runtime`.
  CurlHttpClient(Runtime& runtime, std::string extraCaFile = "");
  ~CurlHttpClient() override;

  void Poll() override;
  size_t pending() const override { return transfers_.size() + failedPending(); }
  // Blocks until a transfer has news or `maxMs` passed (for loops that have nothing else to do
  // between frames, such as tests driving requests).
  void WaitForActivity(int maxMs);

  struct Transfer;

 protected:
  void Start(const HttpOperationPtr& op) override;

 private:
  CURLM* multi_ = nullptr;
  std::string extraCaFile_;
  std::map<CURL*, Transfer*> transfers_;
  FrameHook hook_;
};

}  // namespace engine
