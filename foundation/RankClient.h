#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "foundation/OwnedCallback.h"
#include "foundation/eRankType.h"

struct RankData;

// What the game asks of the rank server: Net_Rank, or a stand-in a test installs. Each operation
// is a routine the caller starts on one of its own components and may wait for; its callback
// runs once, in a later frame, while its owner lives.
class RankClient {
 public:
  virtual ~RankClient() = default;

  // Uploads a score to a board; a failed upload is only logged.
  virtual engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) = 0;
  // Downloads a board: `isError(true)` once it was read and stored (Board), `isError(false)` on
  // any failure, the stored board unchanged. True means success, despite the name.
  virtual engine::Routine GetRankData(GamEnum::eRankType rankType, OwnedCallback<bool> isError) = 0;
  // Uploads the player's name and avatar; `onOver()` whatever the outcome.
  virtual engine::Routine SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) = 0;
  // The last board of that kind read from the server; null until one was.
  virtual const RankData* Board(GamEnum::eRankType rankType) const = 0;

  // The installed client, else Net_Rank's instance (found or made); null while the game tears
  // down.
  static RankClient* Get();
  // Null puts Net_Rank back. The client must outlive its installation.
  static void Install(RankClient* client);

 private:
  static inline RankClient* installed_ = nullptr;
};
