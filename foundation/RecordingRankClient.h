#pragma once

#include <vector>

#include "foundation/RankClient.h"

// A rank client that sends nothing: it keeps every upload asked for, in order, and logs it.
class RecordingRankClient : public RankClient {
 public:
  struct Upload {
    GamEnum::eRankType rankType;
    int score;
    bool operator==(const Upload&) const = default;
  };
  std::vector<Upload> uploads;

  engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) override;
};
