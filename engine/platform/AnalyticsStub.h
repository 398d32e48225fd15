#pragma once

#include <string>

#include "engine/platform/Secret.h"

namespace engine {

// Stand-in for the install-attribution analytics SDK: records its set-up and logs it (the
// developer key never appears in a log line).
class AnalyticsStub {
 public:
  void SetDevKey(const Secret& key) { devKey_ = key; }
  void SetAppId(const std::string& appId) { appId_ = appId; }
  // Starts with the developer key and the name of the object that would receive callbacks.
  void Start(const Secret& devKey, const std::string& callbackObject);

  bool started() const { return started_; }
  const std::string& appId() const { return appId_; }
  const std::string& callbackObject() const { return callbackObject_; }
  bool startedWithSetKey() const { return started_ && startKey_.reveal() == devKey_.reveal(); }

 private:
  Secret devKey_, startKey_;
  std::string appId_, callbackObject_;
  bool started_ = false;
};

}  // namespace engine
