#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/RankClient.h"
#include "foundation/RankData.h"

// A rank client for tests: sends nothing, keeps every call in order and logs it. Downloads
// fail and name uploads end in the next frame.
class RecordingRankClient : public RankClient {
 public:
  struct Upload {
    GamEnum::eRankType rankType;
    int score;
    bool operator==(const Upload&) const = default;
  };
  std::vector<Upload> uploads;
  std::vector<GamEnum::eRankType> downloads;
  std::vector<std::pair<std::string, int>> playerInfos;

  engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) override {
    uploads.push_back(Upload{rankType, score});
    engine::Log::Info("RankClient: no server, kept UpdateScore " + GamEnum::NameOf(rankType) + " " +
                      std::to_string(score));
    co_return;
  }
  engine::Routine GetRankData(GamEnum::eRankType rankType, OwnedCallback<bool> isError) override {
    downloads.push_back(rankType);
    co_await engine::Wait::NextFrame();
    isError(false);
  }
  engine::Routine SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) override {
    playerInfos.emplace_back(name, avatar);
    co_await engine::Wait::NextFrame();
    onOver();
  }
  const RankData* Board(GamEnum::eRankType) const override { return nullptr; }
};
