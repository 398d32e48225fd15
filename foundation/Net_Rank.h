#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/HttpClient.h"
#include "foundation/MonoSingleton.h"
#include "foundation/RankClient.h"
#include "foundation/RankData.h"

namespace engine {
class NetJsonWriter;
}

// The rank server's client: one JSON POST per call to `_url` (the rankServerUrl setting, the
// "/rank_server" base path included) + the operation's path, the player named by the device's
// identifier. One client for the run, kept across scenes (a second one removes itself), so the
// boards it downloaded stay. Nothing is retried.
class Net_Rank : public MonoSingleton<Net_Rank>, public RankClient {
 public:
  static constexpr const char* _Api_UpdateScore = "/api/update_score/";
  static constexpr const char* _Api_GetRank = "/api/get_rank/";
  static constexpr const char* _Api_SetPlayerInfo = "/api/update_user_info/";

  // The last board downloaded of each kind; none until then.
  std::optional<RankData> DistanceRank;
  std::optional<RankData> ScoreRank;
  std::optional<RankData> ArenaRank;
  // Empty: offline (every call reports status 0 in a later frame).
  std::string _url;
  std::string _AppName = "Zarnok";

  Net_Rank();
  ~Net_Rank() override;
  Net_Rank(const Net_Rank&) = delete;
  Net_Rank& operator=(const Net_Rank&) = delete;

  void OnCreate() override;

  engine::Routine UpdateScore(GamEnum::eRankType rankType, int score) override;
  engine::Routine GetRankData(GamEnum::eRankType rankType, OwnedCallback<bool> isError) override;
  engine::Routine SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) override;
  const RankData* Board(GamEnum::eRankType rankType) const override;

  // The requests themselves, run on this component (the callers wait for them).
  engine::Routine _UpdateScore(std::string rankName, int score);
  engine::Routine _SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver);

 private:
  // One object: "app", "device_id", then the request's own members.
  std::string Body(const std::function<void(engine::NetJsonWriter&)>& members);
  // Sends the body to `_url` + `path`; null without the platform's services.
  engine::HttpOperationPtr Post(const char* path, std::string body);
  // Waits for the request (a frame when none went out) and gives its outcome, logged.
  static engine::Routine Finish(engine::HttpOperationPtr op, engine::HttpResponse& out);
  // A status-200 reply read as a board and stored; false (the board unchanged) otherwise.
  bool Store(GamEnum::eRankType rankType, const engine::HttpResponse& response);
  std::optional<RankData>* Field(GamEnum::eRankType rankType);

  // Made on first use and reset for every body; it holds the text it writes.
  std::unique_ptr<engine::NetJsonWriter> _jw;
};
