/*
 * Builds the rank server's JSON requests, sends them and keeps the boards that come back. Each
 * request goes through Body, Post and Finish in turn, and Finish fills a response whether or not
 * anything was sent. The uploads run as routines on this component while the caller waits for
 * them; GetRankData runs on the caller's side and passes its reply to Store, whose boards are read
 * through Board.
 */
#include "foundation/Net_Rank.h"

#include "engine/core/Log.h"
#include "engine/platform/NetJsonWriter.h"
#include "engine/platform/Platform.h"

Net_Rank::Net_Rank() = default;
Net_Rank::~Net_Rank() = default;

void Net_Rank::OnCreate() {
  MonoSingleton::OnCreate();
  if (!KeepAsTheOnlyOne()) return;
  if (engine::Platform::Started())
    _url = engine::HttpClient::JoinUrl(engine::Platform::Get().settings().rankServerUrl, "");
}

// Has no wait between the reset and TakeText, so requests that overlap in time cannot mix their
// members in the shared writer. `members` is called before this returns, which lets callers
// capture their locals by reference.
std::string Net_Rank::Body(const std::function<void(engine::NetJsonWriter&)>& members) {
  if (!_jw)
    _jw = std::make_unique<engine::NetJsonWriter>();
  else
    _jw->Reset();
  _jw->BeginObject();
  _jw->Member("app", _AppName);
  _jw->Member("device_id", engine::Platform::Started() ? engine::Platform::Get().device().deviceId() : "");
  members(*_jw);
  _jw->EndObject();
  return _jw->TakeText();
}

engine::HttpOperationPtr Net_Rank::Post(const char* path, std::string body) {
  // Callers need no separate path for the null: Finish turns it into a response of status 0.
  if (!engine::Platform::Started()) return nullptr;
  return engine::Platform::Get().http().PostRaw(_url.empty() ? "" : _url + path, std::move(body),
                                                {{"Content-Type", "application/json"}}, nullptr);
}

// Static and free of member access, so it can finish after the client is gone. `out` lives in the
// waiting routine's frame and must stay there until this ends.
engine::Routine Net_Rank::Finish(engine::HttpOperationPtr op, engine::HttpResponse& out) {
  if (op) {
    co_await op;
    out = op->response();
  } else {
    // Even with nothing sent the outcome comes a frame later, so a caller's callback does not run
    // inside its own request call.
    co_await engine::Wait::NextFrame();
    out = engine::HttpResponse{0, "", "no platform services"};
  }
  engine::GameLog::Info("Error: " + out.error);
  engine::GameLog::Info("Status Code: " + std::to_string(out.status));
  // Only the beginning of a reply is logged: a hostile server could send megabytes.
  engine::GameLog::Info("Status Text: " + engine::HttpClient::Excerpt(out.body));
}

engine::Routine Net_Rank::UpdateScore(GamEnum::eRankType rankType, int score) {
  // On this component, so the upload goes on whatever becomes of the caller.
  const engine::RoutineHandle upload =
      StartRoutine([this, rankName = GamEnum::NameOf(rankType), score] { return _UpdateScore(rankName, score); });
  co_await upload;
}

// The name is taken by value because the routine's frame must own it across the wait.
engine::Routine Net_Rank::_UpdateScore(std::string rankName, int score) {
  const std::string body = Body([&](engine::NetJsonWriter& w) {
    w.Member("rank_name", rankName);
    w.Member("score", score);
  });
  engine::GameLog::Info("rul:" + _url + _Api_UpdateScore);
  engine::GameLog::Info("UploadHandlerRaw:" + body);
  engine::HttpResponse response;
  const engine::HttpOperationPtr sent = Post(_Api_UpdateScore, body);
  co_await Finish(sent, response);
}

engine::Routine Net_Rank::GetRankData(GamEnum::eRankType rankType, OwnedCallback<bool> isError) {
  // This routine runs on the caller's component: the client is looked up again after the wait.
  const engine::Ref<Net_Rank> self(this);
  const std::string body = Body([&](engine::NetJsonWriter& w) { w.Member("rank_name", GamEnum::NameOf(rankType)); });
  engine::HttpResponse response;
  const engine::HttpOperationPtr sent = Post(_Api_GetRank, body);
  co_await Finish(sent, response);
  Net_Rank* client = self.Get();
  // False stands for every failure alike: the client gone, a status other than 200, an unreadable
  // reply or an unknown kind.
  const bool read = client && client->Store(rankType, response);
  // The call answers false both for an empty callback and for a lost owner; the second test limits
  // the log line to the lost owner.
  if (!isError(read) && !isError.empty())
    engine::Log::Info("Net_Rank: the board's reply came after its owner was gone; dropped");
}

bool Net_Rank::Store(GamEnum::eRankType rankType, const engine::HttpResponse& response) {
  if (response.status != 200) return false;
  std::string error;
  std::optional<RankData> data = RankData::FromJson(response.body, error);
  if (!data) {
    engine::Log::Warning("Net_Rank: " + engine::HttpClient::Excerpt(error));
    return false;
  }
  // Looked up only once the reply has been parsed, so a bad reply never touches the stored board.
  std::optional<RankData>* board = Field(rankType);
  if (!board) {
    engine::Log::Error("Net_Rank: no board of kind " + std::to_string(static_cast<int>(rankType)));
    return false;
  }
  *board = std::move(data);
  return true;
}

engine::Routine Net_Rank::SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) {
  const engine::RoutineHandle upload =
      StartRoutine([this, name = std::move(name), avatar, onOver = std::move(onOver)] {
        return _SetPlayerInfo(name, avatar, onOver);
      });
  co_await upload;
}

// `onOver` runs after a failed upload too: the response is logged by Finish but not examined here,
// so the callback means ended, not accepted.
engine::Routine Net_Rank::_SetPlayerInfo(std::string name, int avatar, OwnedCallback<> onOver) {
  const std::string body = Body([&](engine::NetJsonWriter& w) {
    w.Member("name", name);
    w.Member("avatar", avatar);
  });
  engine::HttpResponse response;
  const engine::HttpOperationPtr sent = Post(_Api_SetPlayerInfo, body);
  co_await Finish(sent, response);
  if (!onOver() && !onOver.empty())
    engine::Log::Info("Net_Rank: the name upload ended after its owner was gone; dropped");
}

const RankData* Net_Rank::Board(GamEnum::eRankType rankType) const {
  // The cast only lets this share Field's switch; nothing is written through the pointer.
  const std::optional<RankData>* board = const_cast<Net_Rank*>(this)->Field(rankType);
  // Null for an unknown kind and for a board not yet downloaded. Otherwise the pointer leads into
  // the stored board itself, so a later download of the same kind changes what its holder sees.
  return board && *board ? &**board : nullptr;
}

std::optional<RankData>* Net_Rank::Field(GamEnum::eRankType rankType) {
  switch (rankType) {
    case GamEnum::eRankType::Score:
      return &ScoreRank;
    case GamEnum::eRankType::Distance:
      return &DistanceRank;
    case GamEnum::eRankType::Arena:
      return &ArenaRank;
  }
  return nullptr;
}
