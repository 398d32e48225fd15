#pragma once

#include <string>
#include <vector>

#include "foundation/EventClient.h"

// An event client that sends nothing: it keeps every pass report, in order, logs it and slides
// in the notice banner as the real report does.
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

  void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) override;
};
