#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/RankClient.h"
#include "foundation/RankData.h"

// A rank client for tests: sends nothing, keeps every call in order and logs it. A download
// succeeds in the next frame for a board given in `boards` (stored then) and fails for any
// other; while `hold` is set it waits and answers only once `hold` is cleared. Name uploads
// end in the next frame.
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
  std::map<GamEnum::eRankType, RankData> boards;
  bool hold = false;

  engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) override {
    uploads.push_back(Upload{rankType, score});
    engine::Log::Info("RankClient: no server, kept UpdateScore " + GamEnum::NameOf(rankType) + " " +
                      std::to_string(score));
    co_return;
  }
  engine::Routine GetRankData(GamEnum::eRankType rankType, OwnedCallback<bool> isError) override {
    downloads.push_back(rankType);
    do co_await engine::Wait::NextFrame();
    while (hold);
    const auto board = boards.find(rankType);
    if (board != boards.end()) stored_[rankType] = board->second;
    isError(board != boards.end());
  }
  engine::Routine SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) override {
    playerInfos.emplace_back(name, avatar);
    co_await engine::Wait::NextFrame();
    onOver();
  }
  const RankData* Board(GamEnum::eRankType rankType) const override {
    const auto board = stored_.find(rankType);
    return board == stored_.end() ? nullptr : &board->second;
  }

 private:
  std::map<GamEnum::eRankType, RankData> stored_;
};
