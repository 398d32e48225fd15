/*
 * Stores and logs each score upload in a coroutine whose body runs to its end without awaiting
 * anything.
 */
#include "foundation/RecordingRankClient.h"

#include <string>

#include "engine/core/Log.h"

engine::Routine RecordingRankClient::UpdateScore(GamEnum::eRankType rankType, int score) {
  uploads.push_back(Upload{rankType, score});
  engine::Log::Info("RankClient: no server, kept UpdateScore " + GamEnum::NameOf(rankType) + " " +
                    std::to_string(score));
  co_return;
}
