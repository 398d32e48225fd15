#pragma once

#include "engine/core/Routine.h"
#include "foundation/eRankType.h"

// What the game asks of the rank server after a level. The server's client implements it and
// installs itself; until one is installed a RecordingRankClient answers.
class RankClient {
 public:
  virtual ~RankClient() = default;

  // Uploads a score to a board: a routine the caller starts on one of its own components. The
  // caller neither waits for the answer nor changes anything on it.
  virtual engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) = 0;

  // The installed client, else a recording one kept for the process.
  static RankClient& Get();
  // Null puts the recording one back. The client must outlive its installation.
  static void Install(RankClient* client);

 private:
  static inline RankClient* installed_ = nullptr;
};
