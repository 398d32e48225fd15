#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/EventClient.h"
#include "foundation/NotifiManager.h"

// An event client for tests: sends nothing, keeps every pass report in order, logs it and
// slides in the notice banner as the real report does.
class RecordingEventClient : public EventClient {
 public:
  struct Pass {
    std::string lvType;
    int levelIndex;
    bool isBoss;
    int scoreGet;
    bool operator==(const Pass&) const = default;
  };
  std::vector<Pass> passes;

  void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) override {
    passes.push_back(Pass{lvType, levelIndex, isBoss, scoreGet});
    engine::Log::Info("EventClient: no server, kept LevelPassEvent " + lvType);
    if (NotifiManager* banner = NotifiManager::instance.Get()) banner->ShowNotice();
  }
};
