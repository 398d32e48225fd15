#include "engine/platform/ScriptedHttpClient.h"

#include <algorithm>

namespace engine {

ScriptedHttpClient::ScriptedHttpClient(Runtime& runtime) {
  hook_.Attach(runtime, FramePhase::Input, 0, [this] { Poll(); });
}

void ScriptedHttpClient::Start(const HttpOperationPtr& op) {
  requests_.push_back(op->request());
  auto it = std::find_if(replies_.begin(), replies_.end(),
                         [&](const Reply& r) { return op->request().url.find(r.urlContains) != std::string::npos; });
  if (it == replies_.end()) {
    inFlight_.push_back({op, 1, HttpResponse{0, "", "no scripted reply"}});
    return;
  }
  inFlight_.push_back({op, std::max(1, it->frames), HttpResponse{it->status, it->body, it->error}});
  replies_.erase(it);
}

void ScriptedHttpClient::Poll() {
  std::vector<InFlight> due;
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = inFlight_.erase(it);
    } else {
      ++it;
    }
  }
  for (InFlight& f : due) Complete(f.op, std::move(f.response));
}

}  // namespace engine
