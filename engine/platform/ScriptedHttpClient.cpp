/*
 * Answers HTTP requests from a queue of prepared replies. Start pairs a request with a reply at
 * once and puts both in inFlight_; Poll counts the frames down and hands over the responses that
 * are due. The constructor that takes a Runtime hooks Poll to the Input phase, while a
 * default-constructed client has to be polled by its owner.
 */
#include "engine/platform/ScriptedHttpClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

ScriptedHttpClient::ScriptedHttpClient(Runtime& runtime) {
  hook_.Attach(runtime, FramePhase::Input, 0, [this] { Poll(); });
}

bool ScriptedHttpClient::LoadScript(std::string_view json, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return fail("the HTTP script is not a JSON array");
  // Replies gather here first and reach the queue only after the last entry has passed, so a bad
  // entry leaves the queue as it was.
  std::vector<Reply> replies;
  for (const auto& entry : doc) {
    if (!entry.is_object()) return fail("an HTTP script entry is not an object");
    Reply r;
    try {
      r.urlContains = entry.value("url", std::string());
      r.status = entry.value("status", 200);
      r.body = entry.value("body", std::string());
      r.frames = entry.value("frames", 1);
      // The default depends on the status read above: only status 0 gets an error text.
      r.error = entry.value("error", std::string(r.status == 0 ? "scripted failure" : ""));
    } catch (const nlohmann::json::exception&) {
      return fail("an HTTP script entry has a member of the wrong type");
    }
    replies.push_back(std::move(r));
  }
  for (Reply& r : replies) Script(std::move(r));
  return true;
}

void ScriptedHttpClient::Start(const HttpOperationPtr& op) {
  requests_.push_back(op->request());
  auto it = std::find_if(replies_.begin(), replies_.end(),
                         [&](const Reply& r) { return op->request().url.find(r.urlContains) != std::string::npos; });
  if (it == replies_.end()) {
    inFlight_.push_back({op, 1, HttpResponse{0, "", "no scripted reply"}});
    return;
  }
  // The reply is copied into the response before erase destroys it. A frame count of 0 or less is
  // raised to 1, which completes at the next Poll.
  inFlight_.push_back({op, std::max(1, it->frames), HttpResponse{it->status, it->body, it->error}});
  replies_.erase(it);
}

void ScriptedHttpClient::Poll() {
  CompleteFailed();
  // Due requests are moved out before any is completed, so a completion that starts a new request
  // can append to inFlight_ without upsetting this loop. The new request is first counted down at
  // the next Poll.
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
